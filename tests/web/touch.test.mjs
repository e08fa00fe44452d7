// A whole game by the page's own key pad, at the shapes of a phone held
// upright and sideways, of a tablet, and of a desktop (where the "Keys"
// toggle shows the pad): the title, letters, Space, the arrows, a tap on a
// square, the solution and back, Esc, Y, the closing screens and the restart;
// then a reload, C, and the letters back. Every screen is the headless
// runner's for the same keys, pixel for pixel; after every step the clue
// lines under the picture say what the runner's clue boxes show, read from
// its character cells, and the spoken line what the game's narration said
// in the runner for the same keys. And on every screen that waits for any
// key, a tap (or a click) on the picture is that key.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
    centreOf, clueBoxesOf, expectScreen, openContext, padKeyOf, pagePointOf, reloadPage, runnerScreens, untilScreen,
    untilWaitingAfter,
} from './harness.mjs';

const shapes = [
    { name: 'phone-portrait', options: { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 } },
    { name: 'phone-landscape', options: { viewport: { width: 844, height: 390 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 } },
    { name: 'tablet', options: { viewport: { width: 820, height: 1180 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 } },
    { name: 'desktop', options: { viewport: { width: 1280, height: 800 } } },
];

// Cell 63, the middle square, in the runner's screen pixels.
const cellTap = 'CLICK:167,209';
const firstRun = `SPACE o RIGHT d SPACE d LEFT ${cellTap} t DOWN BACKSLASH x ESC Y a`;
// RIGHT only so that the board after C is a screen before a key.
const secondRun = 'a c RIGHT';

// The letters of the clue lines at some steps, as typed: after key n, the
// square under the cursor in brackets (a letter typed leaves the cursor
// where it is; after LEFT it is back on the first square of 1 Across).
const lettersAfter = {
    2: { across: '[O] _ _ _', down: '[O] _ _ _ _ _' },
    4: { across: 'O [D] _ _', down: '[D] _ _' },
    5: { across: 'O [_] _ _', down: '[_] _ _' },
    7: { across: '[O] D _ _', down: '[O] _ _ _ _ _' },
};

// A tap, or a click, on this point of the page.
async function pressAt(page, touch, { x, y }) {
    if (touch)
        await page.touchscreen.tap(x, y);
    else
        await page.mouse.click(x, y);
}

async function press(page, touch, selector) {
    await pressAt(page, touch, await centreOf(page, selector));
}

// A press of a key of the pad, or of screen pixel (x, y) of the picture
// for CLICK:x,y.
async function pressStep(page, touch, name) {
    const click = /^CLICK:(\d+),(\d+)$/.exec(name);
    if (click)
        await pressAt(page, touch, await pagePointOf(page, Number(click[1]), Number(click[2])));
    else
        await press(page, touch, padKeyOf(name));
}

const pageWords = (page) =>
    page.evaluate(() => {
        const line = (id) => {
            const element = document.getElementById(id);
            const clue = element.querySelector('.clue');
            const letters = element.querySelector('.letters');
            const squares = letters && !letters.hidden ? Array.from(letters.children) : [];
            return {
                clue: clue ? clue.textContent : element.textContent,
                letters: squares.map((square) =>
                    (square.classList.contains('current') ? `[${square.textContent}]` : square.textContent)).join(' '),
            };
        };
        return {
            scene: window.xword.shown && window.xword.shown.scene,
            across: line('clue-across'), down: line('clue-down'),
            spoken: document.getElementById('spoken').textContent,
        };
    });

// The page's words for a screen of the runner's with clue boxes.
function expectWordsOfBoxes(words, file, label) {
    const boxes = clueBoxesOf(file);
    const clueLine = (box, name) => (box.number === 0 ? `No ${name.toLowerCase()} word here` : `${box.number} ${name}: ${box.text}`);
    assert.equal(words.across.clue, clueLine(boxes.across, 'Across'), `${label}: the across line`);
    assert.equal(words.down.clue, clueLine(boxes.down, 'Down'), `${label}: the down line`);
}

// Presses the runner's keys on the pad one by one; after each, the canvas
// shows the runner's next screen and the words say what it shows.
async function playAndCheck(page, touch, names, run, { first, label }) {
    for (let i = 0; i < names.length; ++i) {
        const n = first + i + 1;
        await pressStep(page, touch, names[i]);
        await untilWaitingAfter(page, n);
        const next = run.screens[n] ?? run.final;
        const tag = `${label}-${String(n + 1).padStart(2, '0')}-after-${names[i].replace(/[:,]/g, '_')}`;
        await expectScreen(page, tag, next);
        const words = await pageWords(page);
        assert.equal(words.spoken, run.words[n] ?? run.finalWords, `${tag}: the spoken line`);
        if (['board', 'solution', 'save-prompt', 'continue-prompt'].includes(words.scene))
            expectWordsOfBoxes(words, next, tag);
        const letters = label.endsWith('first') ? lettersAfter[n] : undefined;
        if (letters) {
            assert.equal(words.across.letters, letters.across, `${tag}: the across letters`);
            assert.equal(words.down.letters, letters.down, `${tag}: the down letters`);
        }
    }
}

for (const shape of shapes) {
    test(`a whole game by the key pad alone: ${shape.name}`, async () => {
        const first = runnerScreens(firstRun);
        const names = firstRun.split(' ');
        assert.equal(first.screens.length, names.length, 'the runner took every key');
        const second = runnerScreens(secondRun, first.dir);
        const touch = Boolean(shape.options.hasTouch);
        const session = await openContext(shape.options);
        try {
            const { page } = session;
            await untilScreen(page, `${shape.name}-title`, first.screens[0]);
            if (!touch) {
                assert.equal(await page.locator('#pad').isVisible(), false, 'the pad shows without a touch screen');
                const before = await page.locator('#screen').boundingBox();
                await press(page, false, '#keys-toggle');
                // The pad goes under the clue lines in the column beside the
                // picture (1280 - 320 wide), which stays as it was.
                assert.deepEqual(await page.locator('#screen').boundingBox(), before);
                assert.equal(before.width, 1280 - 320);
            }
            assert.equal(await page.locator('#pad').isVisible(), true, 'no key pad');
            assert.equal((await pageWords(page)).spoken, first.words[0]);
            await playAndCheck(page, touch, names, first, { first: 0, label: `${shape.name}-first` });
            // A key on the last screen starts the game again.
            await press(page, touch, padKeyOf('a'));
            await untilScreen(page, `${shape.name}-restart`, first.screens[0]);

            await reloadPage(page);
            await untilScreen(page, `${shape.name}-reloaded`, second.screens[0]);
            if (!touch)
                await press(page, false, '#keys-toggle');
            await playAndCheck(page, touch, ['a', 'c'], second, { first: 0, label: `${shape.name}-second` });
            const words = await pageWords(page);
            assert.equal(words.scene, 'board');
            assert.match(words.spoken, /^Continued\. Keys: .* Row /);
            assert.deepEqual(session.errors, [], 'errors on the page');
        } finally {
            await session.close();
        }
    });
}

// On every screen that waits for any key a tap or a click on the picture is
// that key (the runner's ENTER): the title, the solution, "Save Failed" (a
// store whose writes fail, as the runner's failing saves), the closing
// screen and the credits, after which the game starts again.
const anyKeyRun = 'ENTER BACKSLASH ENTER a ESC Y ENTER ESC N ENTER';
// Where each press falls: the picture's pixel, or the key pressed.
const anyKeySteps = [
    { press: [320, 240] }, { key: 'Backslash' }, { press: [500, 200] }, { key: 'a' }, { key: 'Escape' }, { key: 'y' },
    { press: [320, 120] }, { key: 'Escape' }, { key: 'n' }, { press: [100, 400] },
];

// Runs in the page before its own scripts: the store refuses every write.
function failingWrites() {
    const transaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (names, mode) {
        if (mode === 'readwrite' && window.xword && window.xword.keysTaken > 0)
            throw new DOMException('The store is gone.', 'InvalidStateError');
        return transaction.call(this, names, mode);
    };
}

for (const shape of [shapes[0], shapes[3]]) {
    test(`a ${shape.options.hasTouch ? 'tap' : 'click'} on the picture is the key each screen waits for: ${shape.name}`,
        async () => {
            const run = runnerScreens(anyKeyRun, undefined, ['--failing-saves']);
            const names = anyKeyRun.split(' ');
            assert.equal(run.screens.length, names.length, 'the runner took every key');
            const touch = Boolean(shape.options.hasTouch);
            const session = await openContext(shape.options, undefined, failingWrites);
            try {
                const { page } = session;
                await untilScreen(page, `anykey-${shape.name}-title`, run.screens[0]);
                for (const [i, step] of anyKeySteps.entries()) {
                    if (step.press)
                        await pressAt(page, touch, await pagePointOf(page, ...step.press));
                    else
                        await page.keyboard.press(step.key);
                    await untilWaitingAfter(page, i + 1);
                    const tag = `anykey-${shape.name}-${String(i + 2).padStart(2, '0')}-after-${names[i]}`;
                    await expectScreen(page, tag, run.screens[i + 1] ?? run.final);
                }
                // The credits, and a press on them: the title again.
                await pressAt(page, touch, await pagePointOf(page, 320, 200));
                await untilScreen(page, `anykey-${shape.name}-restart`, run.screens[0]);
                assert.deepEqual(session.errors, [], 'errors on the page');
            } finally {
                await session.close();
            }
        });
}
