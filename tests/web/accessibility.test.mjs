// What a screen reader gets, read from Chromium's accessibility tree: the
// canvas as an image labelled with the screen it shows and described by the
// keys, the screen's texts in full, a polite live region saying what changed,
// the key pad's buttons named by what they type or do; a whole game played
// by the keyboard alone, the live region saying at each step what the
// game's narration says for the same keys in the headless runner; and the
// game area an application region, named and holding the focus, so that a
// screen reader hands it the keys, with Tab and Shift+Tab moving between it
// and the page's buttons.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { PNG } from 'pngjs';
import { centreOf, openContext, pageKeyOf, runnerScreens, untilWaitingAfter } from './harness.mjs';

async function accessibilityTree(page) {
    const cdp = await page.context().newCDPSession(page);
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    await cdp.detach();
    return nodes.filter((node) => !node.ignored).map((node) => ({
        role: node.role && node.role.value,
        name: node.name && node.name.value,
        description: node.description && node.description.value,
        live: (node.properties || []).find((property) => property.name === 'live')?.value.value,
        children: node.childIds || [],
    }));
}

const spoken = (page) => page.evaluate(() => document.getElementById('spoken').textContent);

async function untilSpoken(page, text, label = '') {
    try {
        await page.waitForFunction((t) => document.getElementById('spoken').textContent === t, text, { timeout: 20000 });
    } catch {
        assert.equal(await spoken(page), text, label);
    }
}

// The paragraphs a screen reader finds, with their text.
const paragraphs = (page) =>
    page.evaluate(() => Array.from(document.querySelectorAll('p'))
        .filter((p) => !p.closest('[hidden]'))
        .map((p) => ({ id: p.id, text: p.textContent.trim() })));

test('the accessibility tree: the canvas, the screen in words, the live region and the buttons', async () => {
    const run = runnerScreens('a ESC');
    const session = await openContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
    try {
        const { page } = session;
        await untilSpoken(page, run.words[0]);
        let tree = await accessibilityTree(page);
        assert.ok(tree.some((node) => node.role === 'image' && node.name === 'The title page'),
            'no image labelled as the title page');
        assert.ok(tree.some((node) => node.live === 'polite'), 'no polite live region');
        assert.ok(tree.some((node) => node.role === 'StaticText' && node.name === run.words[0]), 'the live region says nothing');
        // The title page in full, each of its lines a paragraph; none empty.
        const texts = new Set(tree.filter((node) => node.role === 'StaticText').map((node) => node.name));
        for (const line of ['QUORBELLA Crossword.', 'Copyright (C) 1995 by Verrand Osk.', 'Only $30.00 (Cdn Funds) Each Or Both for $50.00.',
            'E-Mail Node 1:234/567.', 'Press Any Key...'])
            assert.ok(texts.has(line), `the title's "${line}" is not in the tree`);
        const empty = (await paragraphs(page)).filter((p) => p.text === '');
        assert.deepEqual(empty, [], 'empty paragraphs on the title');
        const buttons = new Set(tree.filter((node) => node.role === 'button').map((node) => node.name));
        for (const name of ['A', 'M', 'Z', 'Space', 'Up', 'Down', 'Left', 'Right', 'Solution', 'Esc', 'Keys'])
            assert.ok(buttons.has(name), `no button named ${name}: ${[...buttons].join(', ')}`);

        const key = await centreOf(page, '#pad button[data-key="a"]');
        await page.touchscreen.tap(key.x, key.y);
        await untilWaitingAfter(page, 1);
        await untilSpoken(page, run.words[1]);
        tree = await accessibilityTree(page);
        const board = tree.find((node) => node.role === 'image' && node.name === 'The board, row 1, column 3');
        assert.ok(board, 'no image labelled as the board on cell 1');
        assert.equal(board.description, 'Keys: Use ArrowKeys left up down right To Move Cursor. Type/Over-type Any ' +
            'Character. Spacebar To Erase Character. \\ or / To See Solution. Esc To Quit.', 'the board\'s keys');
        assert.ok(tree.some((node) => node.role === 'StaticText' && node.name === 'This Advertising Spot Is For Rent Only $120.00 (Cdn).'),
            'the advertising panel is not in the tree');
        const boardSaid = /^Keys: .* Row 1, column 3: blank\. 1 Across, Scent, /;
        assert.ok(tree.some((node) => node.role === 'StaticText' && boardSaid.test(node.name)),
            'the live region does not say the board');
    } finally {
        await session.close();
    }
});

// A game by the keyboard, and after the credits its second start from the
// save it left: the runner's narration for the same keys is the oracle. The
// runner's program ends on its credits; there the page's last key of the
// first run starts its game again at its title: the second run's first
// words. The second run's last key only ends it.
const firstKeys = 'ENTER o RIGHT d LEFT SPACE BACKSLASH x DOWN RIGHT RIGHT ESC Y ENTER ENTER'.split(' ');
const secondKeys = 'ENTER c UP ESC'.split(' ');

test('a game by the keyboard alone: the live region says at each step what the narration says', async () => {
    const first = runnerScreens(firstKeys.join(' '));
    const second = runnerScreens(secondKeys.join(' '), first.dir);
    // The oracle says what changed, not everything.
    assert.equal(first.words[3], 'Row 1, column 4: blank. Letter 2 of 4 across. 2 Down, Mr. Halliday, 3 letters: ' +
        'blank blank blank, on letter 1.');
    assert.equal(first.words[4], 'D.');
    const session = await openContext({ viewport: { width: 1280, height: 800 } });
    try {
        const { page } = session;
        await untilSpoken(page, first.words[0], 'the title');
        // Each key, what is said after it, and whether the game then waits
        // for a key (the blinking title waits for its time instead).
        const steps = [
            ...firstKeys.slice(0, -1).map((key, i) => [key, first.words[i + 1] ?? first.finalWords, true]),
            [firstKeys.at(-1), second.words[0], false],
            ...secondKeys.slice(0, -1).map((key, i) => [key, second.words[i + 1], true]),
        ];
        for (const [i, [key, said, waits]] of steps.entries()) {
            await page.keyboard.press(pageKeyOf[key]);
            if (waits)
                await untilWaitingAfter(page, i + 1);
            await untilSpoken(page, said, `after key ${i + 1}, ${key}`);
        }
        assert.deepEqual(session.errors, [], 'errors on the page');
    } finally {
        await session.close();
    }
});

// The accessibility tree's node of the given role and name with its
// properties, and whether the image labelled `imageName` lies inside it.
async function regionOf(page, role, name, imageName) {
    const cdp = await page.context().newCDPSession(page);
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    await cdp.detach();
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const region = nodes.find((node) => !node.ignored && node.role?.value === role && node.name?.value === name);
    if (!region)
        return null;
    const properties = Object.fromEntries((region.properties || []).map((p) => [p.name, p.value.value]));
    const within = [];
    const visit = (node) => {
        for (const id of node.childIds || []) {
            const child = byId.get(id);
            if (child) {
                within.push(child);
                visit(child);
            }
        }
    };
    visit(region);
    const holdsImage = within.some((node) => node.role?.value === 'image' && node.name?.value === imageName);
    return { properties, holdsImage };
}

const focusState = (page) =>
    page.evaluate(() => {
        const active = document.activeElement;
        const ring = getComputedStyle(document.getElementById('play'), '::after');
        const outline = getComputedStyle(active);
        return {
            active: active.id, keysTaken: window.xword.keysTaken, padShown: !document.getElementById('pad').hidden,
            playRing: ring.content !== 'none' && ring.borderTopStyle !== 'none' ? ring.borderTopWidth : 'none',
            outline: outline.outlineStyle !== 'none' ? outline.outlineWidth : 'none',
        };
    });

test('the game area is a named application region holding the focus; Tab reaches the buttons and back', async () => {
    const session = await openContext({ viewport: { width: 1280, height: 800 } });
    try {
        const { page } = session;
        // The title page said in full, to its last line.
        await page.waitForFunction(() => document.getElementById('spoken').textContent.endsWith('Press Any Key...'),
            null, { timeout: 20000 });
        const region = await regionOf(page, 'application', 'QUORBELLA Crossword, Puzzle #11', 'The title page');
        assert.ok(region, 'no application region named for the game');
        assert.equal(region.properties.focused, true, 'the application region does not hold the focus');
        assert.ok(region.holdsImage, 'the picture is not inside the application region');
        assert.deepEqual(await focusState(page), { active: 'play', keysTaken: 0, padShown: false, playRing: 'none',
            outline: 'none' });

        // Tab: the "Keys" toggle, ringed; the game takes nothing, and the
        // toggle takes Enter as its own.
        await page.keyboard.press('Tab');
        assert.deepEqual(await focusState(page), { active: 'keys-toggle', keysTaken: 0, padShown: false,
            playRing: 'none', outline: '3px' });
        await page.keyboard.press('Enter');
        assert.deepEqual(await focusState(page), { active: 'keys-toggle', keysTaken: 0, padShown: true,
            playRing: 'none', outline: '3px' });
        // Shift+Tab: back to the game area, ringed over the picture's edge.
        await page.keyboard.press('Shift+Tab');
        assert.deepEqual(await focusState(page), { active: 'play', keysTaken: 0, padShown: true, playRing: '3px',
            outline: 'none' });
        const box = await page.locator('#screen').boundingBox();
        const corner = PNG.sync.read(await page.screenshot({ clip: { x: box.x + 1, y: box.y + 1, width: 1, height: 1 } }));
        assert.deepEqual([...corner.data.subarray(0, 3)], [0xff, 0xff, 0x55], 'no yellow ring over the picture');
        // The game's keys are the game's again; the ring goes with the first.
        await page.keyboard.press('Enter');
        await untilWaitingAfter(page, 1);
        assert.deepEqual(await focusState(page), { active: 'play', keysTaken: 1, padShown: true, playRing: 'none',
            outline: 'none' });
        await page.keyboard.press('ArrowRight');
        await untilWaitingAfter(page, 2);
        assert.deepEqual(session.errors, [], 'errors on the page');
    } finally {
        await session.close();
    }
});
