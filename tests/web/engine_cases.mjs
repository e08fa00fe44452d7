// The page's cases that every engine must pass, for the engine test files
// (firefox.test.mjs, webkit.test.mjs): a whole run screen for screen against
// the headless runner; the keys browsers keep for themselves (quick find,
// scrolling, back, focus) given to the game with nothing else happening; a
// save, a reload and Continue; the second tab; play offline after one visit;
// the key pad by touch and by click; the clue lines marking the square
// under the cursor; the canvas's pixels on the screen at two device pixels
// a CSS pixel; each screen pixel on its own device pixels at a whole
// multiple, in the graphics and the text mode; AltGr reported as Ctrl+Alt.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { PNG } from 'pngjs';
import { openEngine, startPrivateXvfb, untilStarted } from './engines.mjs';
import {
    expectScreen, padKeyOf, pageKeyOf, pageUrl, pixelsUnlikeNearest, playAndCompare, pressKeys, readPng, runnerScreens,
    serveFolder, shownNotices, stepTimeoutMs, untilOfferedToPlayHere, untilScreen, untilWaitingAfter, webDir,
} from './harness.mjs';

// The centre of the element `selector` in the tab's viewport.
async function centreOf(tab, selector) {
    const centre = await tab.evaluate((s) => {
        const element = document.querySelector(s);
        if (!element)
            return null;
        const r = element.getBoundingClientRect();
        return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    }, selector);
    if (!centre)
        throw new Error(`${selector} is not on the page`);
    return centre;
}

const hostInputsOf = (tab) => tab.evaluate(() => window.xword.hostInputs);

// AltGr as Windows reports it, Ctrl+Alt with or without the AltGraph state:
// the character it types is the game's, so AltGr+ß on a German keyboard
// shows the solution as `\` does; Ctrl+Alt that types nothing, or types the
// key's own letter, stays with the browser. The events are dispatched as the
// browser does for a layout this machine lacks. `page` is a Chromium page or
// an engine's tab on the page's title.
export async function altGraphCase(page) {
    const run = runnerScreens('ENTER BACKSLASH ENTER BACKSLASH ENTER');
    await untilScreen(page, 'altgr-title', run.screens[0]);
    await pressKeys(page, ['ENTER']);
    // A keydown, and its character event when `typed` is given; whether
    // each was prevented.
    const press = (init, typed) => page.evaluate(([options, character]) => {
        const keydown = new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...options });
        document.body.dispatchEvent(keydown);
        if (character === null)
            return [keydown.defaultPrevented];
        const keypress = new KeyboardEvent('keypress', {
            bubbles: true, cancelable: true, ...options, key: character, charCode: character.charCodeAt(0),
        });
        document.body.dispatchEvent(keypress);
        return [keydown.defaultPrevented, keypress.defaultPrevented];
    }, [init, typed ?? null]);
    const ctrlAlt = { ctrlKey: true, altKey: true };
    assert.deepEqual(await press({ key: 't', code: 'KeyT', ...ctrlAlt }), [false], 'Ctrl+Alt+T prevented');
    assert.deepEqual(await press({ key: 't', code: 'KeyT', ...ctrlAlt }, 't'), [false, false],
        'Ctrl+Alt+T with its own letter prevented');
    assert.deepEqual(await press({ key: 'Dead', code: 'BracketRight', ...ctrlAlt, modifierAltGraph: true }), [false],
        'AltGr on a dead key prevented');
    await expectScreen(page, 'altgr-board', run.screens[1]);
    // An engine whose events take no AltGraph state from their init (WebKit)
    // has only the character event to go by.
    if (await page.evaluate(() => new KeyboardEvent('keydown', { modifierAltGraph: true }).getModifierState('AltGraph')))
        assert.deepEqual(await press({ key: '\\', code: 'Minus', ...ctrlAlt, modifierAltGraph: true }), [true],
            'AltGr+ß with the AltGraph state not prevented');
    else
        assert.deepEqual(await press({ key: '\\', code: 'Minus', ...ctrlAlt }, '\\'), [false, true],
            'AltGr+ß as Ctrl+Alt: keydown and character event');
    await untilWaitingAfter(page, 2);
    await expectScreen(page, 'altgr-solution', run.screens[2]);
    await pressKeys(page, ['ENTER'], 2);
    // No AltGraph state: the keydown stays with the browser, its character
    // event is the game's.
    assert.deepEqual(await press({ key: '\\', code: 'Minus', ...ctrlAlt }, '\\'), [false, true],
        'AltGr+ß as Ctrl+Alt: keydown and character event');
    await untilWaitingAfter(page, 4);
    await expectScreen(page, 'altgr-solution-again', run.screens[4]);
    const hostInputs = await hostInputsOf(page);
    assert.deepEqual(hostInputs.map((key) => [key.code, key.character]),
        [['Enter', 0], ['Character', 92], ['Enter', 0], ['Character', 92]]);
}

// The red of the clue line's mark under the current square.
const isMarkRed = (r, g, b) => r > 200 && g < 140 && b < 140;

// Columns (CSS pixels, rounded) of the page's screenshot, inside `box`,
// that hold a pixel of the mark's red.
function redColumns(screenshot, box) {
    const png = PNG.sync.read(screenshot);
    const columns = new Set();
    for (let y = Math.floor(box.top); y < Math.ceil(box.bottom) && y < png.height; ++y) {
        for (let x = Math.floor(box.left); x < Math.ceil(box.right) && x < png.width; ++x) {
            const at = 4 * (y * png.width + x);
            if (isMarkRed(png.data[at], png.data[at + 1], png.data[at + 2]))
                columns.add(x);
        }
    }
    return columns;
}

// Checks that the across clue line shows `letter` ('_' for an empty square)
// in square `square` (from 0) and marks it in red, and no other square, in
// the tab's own pixels.
async function expectMarked(tab, what, square, letter) {
    const boxes = await tab.evaluate(() => {
        const box = (element) => {
            const r = element.getBoundingClientRect();
            return { left: r.left, right: r.right, top: r.top, bottom: r.bottom };
        };
        const line = document.getElementById('clue-across');
        const squares = Array.from(line.querySelectorAll('.letters > span'));
        return {
            line: box(line), squares: squares.map(box), letters: squares.map((s) => s.textContent),
            ratio: window.devicePixelRatio,
        };
    });
    assert.equal(boxes.ratio, 1, 'the screenshot is not in CSS pixels');
    assert.equal(boxes.letters[square], letter, `${what}: the clue line's letters ${boxes.letters.join(' ')}`);
    const red = redColumns(await tab.screenshot(), boxes.line);
    boxes.squares.forEach((box, index) => {
        const inside = [...red].filter((x) => x >= Math.floor(box.left) && x < Math.ceil(box.right)).length;
        if (index === square)
            assert.ok(inside >= Math.floor(box.right - box.left) - 2,
                `${what}: the current square ${index + 1} has ${inside} red columns`);
        else
            assert.equal(inside, 0, `${what}: square ${index + 1} is marked too`);
    });
}

// Registers the cases for the engine ('firefox' or 'webkit'); WebKit gets a
// virtual X server of its own for the file's tests.
export function engineTests(engine) {
    let xvfb = null;
    before(async () => {
        if (engine === 'webkit')
            xvfb = await startPrivateXvfb();
    });
    after(async () => {
        if (xvfb)
            await xvfb.stop();
    });
    const open = (url = pageUrl, options = {}) => openEngine(engine, url, { display: xvfb?.display, ...options });
    // Runs `body(browser)` on a browser of the engine on the page, closed after.
    const withBrowser = async (body, url, options) => {
        const browser = await open(url, options);
        try {
            await body(browser);
        } finally {
            await browser.close();
        }
    };
    const timeout = 10 * stepTimeoutMs;

    test(`${engine}: a whole run shows the runner's screens for the same keys`, { timeout }, () => withBrowser(async (browser) => {
        const keys = 'ENTER o RIGHT D DOWN KP6 KP2 t SPACE SLASH q ESC Y ENTER';
        const run = runnerScreens(keys);
        const tab = browser.first;
        await untilScreen(tab, `${engine}-run-0001-title`, run.screens[0]);
        assert.equal(await tab.title(), 'QUORBELLA Crossword - Puzzle #11', 'the page\'s title');
        await playAndCompare(tab, keys.split(' '), run, { label: `${engine}-run` });
        // The ended program's last screen: a key starts again from the title.
        await tab.keyboard.press('x');
        await untilScreen(tab, `${engine}-run-restart-title`, run.screens[0]);
        assert.deepEqual(tab.errors, [], 'errors on the page');
    }));

    test(`${engine}: the keys the browser keeps for itself reach the game and do nothing else`, { timeout }, () =>
        withBrowser(async (browser) => {
            // Quick find (/ and '), scrolling (Space, Backspace, the arrows),
            // back (Backspace); then a letter, which a find bar would have
            // taken. (Tab is the page's: it moves the focus from the game
            // area to the page's buttons, and nothing else; checked below.)
            const names = ['ENTER', 'SLASH', 'x', 'SPACE', 'BACKSPACE', 'DOWN', 'RIGHT', 'UP', 'LEFT', 'o'];
            // One key more, so that each key's screen is one the runner shows
            // before its next key.
            const run = runnerScreens(`${names.join(' ')} ESC`);
            const tab = browser.first;
            await untilScreen(tab, `${engine}-own-title`, run.screens[0]);
            const place = () => tab.evaluate(() => ({
                href: location.href, history: history.length, loaded: window.__xwordStayed === true,
                scroll: [window.scrollX, window.scrollY, document.scrollingElement.scrollTop,
                    document.scrollingElement.scrollLeft],
            }));
            await tab.evaluate(() => {
                window.__xwordStayed = true;
            });
            const start = await place();
            assert.equal(start.loaded, true);
            const problems = [];
            const check = async (press, taken) => {
                const seen = await tab.evaluate(() => window.__xwordProbe.keydowns.length);
                await tab.keyboard.press(press);
                await untilWaitingAfter(tab, taken);
                const keydowns = await tab.evaluate((from) => window.__xwordProbe.keydowns.slice(from), seen);
                if (keydowns.length !== 1 || !keydowns[0].prevented)
                    problems.push(`${press}: keydowns ${JSON.stringify(keydowns)}`);
                const now = await place();
                if (JSON.stringify(now) !== JSON.stringify(start))
                    problems.push(`${press}: the page moved: ${JSON.stringify(now)}`);
            };
            for (const [i, name] of names.entries()) {
                await check(pageKeyOf[name], i + 1);
                await expectScreen(tab, `${engine}-own-${String(i + 2).padStart(2, '0')}-after-${name}`,
                    run.screens[i + 1]);
            }
            // The apostrophe, Firefox's quick find of links, is typed too.
            await check("'", names.length + 1);
            // Tab takes the focus to the page's first button, the page stays
            // where it is, and the game takes no key.
            await tab.keyboard.press(pageKeyOf.TAB);
            const afterTab = await tab.evaluate(() => ({ active: document.activeElement.id,
                keysTaken: window.xword.keysTaken }));
            assert.deepEqual(afterTab, { active: 'keys-toggle', keysTaken: names.length + 1 }, 'Tab');
            if (JSON.stringify(await place()) !== JSON.stringify(start))
                problems.push('Tab: the page moved');
            const last = (await hostInputsOf(tab)).at(-1);
            assert.deepEqual([last.code, last.character], ['Character', 39], 'the apostrophe');
            assert.deepEqual(problems, []);
        }));

    test(`${engine}: a saved game is offered after a reload, and Continue brings it back`, { timeout }, () =>
        withBrowser(async (browser) => {
            const saving = 'ENTER o RIGHT D ESC Y';
            const saved = runnerScreens(`${saving} ENTER`);
            const resumed = runnerScreens('ENTER C ESC N ENTER', saved.dir);
            const tab = browser.first;
            await untilScreen(tab, `${engine}-save-title`, saved.screens[0]);
            await playAndCompare(tab, saving.split(' '), saved, { label: `${engine}-save` });
            await tab.reload();
            await untilStarted(tab);
            await untilScreen(tab, `${engine}-resume-title`, resumed.screens[0]);
            await playAndCompare(tab, ['ENTER', 'C'], resumed, { label: `${engine}-resume` });
        }));

    test(`${engine}: a second tab offers to play here, which stops the first tab`, { timeout }, () =>
        withBrowser(async (browser) => {
            const firstKeys = 'ENTER o RIGHT D ESC Y';
            const first = runnerScreens(`${firstKeys} ENTER`);
            const second = runnerScreens('ENTER C ESC', first.dir);
            const tabA = browser.first;
            await untilScreen(tabA, `${engine}-tabs-a-title`, first.screens[0]);
            await pressKeys(tabA, firstKeys.split(' '));
            await expectScreen(tabA, `${engine}-tabs-a-closing`, first.screens[6]);

            const tabB = await browser.newTab();
            await tabB.goto(pageUrl);
            await untilOfferedToPlayHere(tabB);
            // The button takes the keyboard's Enter.
            await tabB.evaluate(() => document.getElementById('play-here').focus());
            await tabB.keyboard.press('Enter');
            await untilStarted(tabB);
            await untilScreen(tabB, `${engine}-tabs-b-title`, second.screens[0]);
            await playAndCompare(tabB, ['ENTER', 'C'], second, { label: `${engine}-tabs-b` });
            assert.match((await shownNotices(tabA))['moved-away'] ?? '', /played in another tab/);
            assert.equal(await tabA.evaluate(() => window.xword.tab), 'stopped');
        }));

    test(`${engine}: after one visit the page opens and plays with no network`, { timeout }, async () => {
        const run = runnerScreens('ENTER o ESC N ENTER');
        // A server of the test's own, so that it can go away.
        const server = await serveFolder(webDir);
        let closed = false;
        try {
            await withBrowser(async (browser) => {
                const tab = browser.first;
                await tab.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                    { timeout: stepTimeoutMs });
                await server.close();
                closed = true;
                await tab.reload();
                await untilStarted(tab);
                await untilScreen(tab, `${engine}-offline-title`, run.screens[0]);
                await playAndCompare(tab, ['ENTER', 'o'], run, { label: `${engine}-offline` });
            }, `${server.url}/page/index.html`);
        } finally {
            if (!closed)
                await server.close();
        }
    });

    test(`${engine}: the key pad answers ${engine === 'firefox' ? 'taps and clicks' : 'clicks'}`, { timeout }, () =>
        withBrowser(async (browser) => {
            const names = ['q', 'o', 'RIGHT', 'd', 'BACKSLASH', 'x', 'SPACE', 'ESC'];
            const run = runnerScreens(`${names.join(' ')} N`);
            const tab = browser.first;
            await untilScreen(tab, `${engine}-pad-title`, run.screens[0]);
            const toggle = await centreOf(tab, '#keys-toggle');
            await tab.click(toggle.x, toggle.y);
            await tab.waitForFunction(() => !document.getElementById('pad').hidden, null, { timeout: stepTimeoutMs });
            for (const [i, name] of names.entries()) {
                const key = await centreOf(tab, padKeyOf(name));
                // Firefox both ways, a finger for the first half; WebKitGTK's
                // driver has no touch.
                if (tab.tap && i < names.length / 2)
                    await tab.tap(key.x, key.y);
                else
                    await tab.click(key.x, key.y);
                await untilWaitingAfter(tab, i + 1);
                await expectScreen(tab, `${engine}-pad-${String(i + 2).padStart(2, '0')}-after-${name}`,
                    run.screens[i + 1]);
            }
        }));

    test(`${engine}: the clue line marks the square under the cursor, empty or with a letter`, { timeout }, () =>
        withBrowser(async (browser) => {
            // A letter typed leaves the cursor on its square (1 Across is ODOR).
            const tab = browser.first;
            await pressKeys(tab, ['ENTER']);
            await expectMarked(tab, 'an empty square', 0, '_');
            await pressKeys(tab, ['o'], 1);
            await expectMarked(tab, 'a square with a letter', 0, 'O');
            await pressKeys(tab, ['RIGHT', 'd'], 2);
            await expectMarked(tab, 'the next square with a letter', 1, 'D');
        }));

    // Two device pixels a CSS pixel, on a page that puts the picture
    // (between whole multiples, drawn by the game at its size) on half CSS
    // pixels: the screen shows the canvas's own pixels one for one, in the
    // game area's place.
    test(`${engine}: at 2 device pixels a CSS pixel the screen shows the canvas's pixels in place`, { timeout }, () =>
        withBrowser(async (browser) => {
            const tab = browser.first;
            await pressKeys(tab, ['ENTER']);
            const drawn = await tab.evaluate(() => {
                const box = document.getElementById('play').getBoundingClientRect();
                return { grab: window.__xwordProbe.grab(), ratio: window.devicePixelRatio,
                         box: [box.left, box.top, box.width, box.height] };
            });
            assert.equal(drawn.ratio, 2, 'device pixels a CSS pixel');
            assert.ok(drawn.box.some((edge) => !Number.isInteger(edge)), `no half CSS pixel in ${drawn.box}`);
            const picture = { width: drawn.grab.width, height: drawn.grab.height,
                              data: Buffer.from(drawn.grab.base64, 'base64') };
            assert.deepEqual([picture.width, picture.height], [2 * drawn.box[2], 2 * drawn.box[3]],
                'the canvas is not the picture\'s size in device pixels');
            const shot = PNG.sync.read(await tab.screenshot());
            const left = 2 * drawn.box[0], top = 2 * drawn.box[1];
            let differing = 0;
            for (let y = 0; y < picture.height; ++y) {
                for (let x = 0; x < picture.width; ++x) {
                    const from = 4 * (y * picture.width + x), at = 4 * ((top + y) * shot.width + left + x);
                    if ([0, 1, 2].some((c) => picture.data[from + c] !== shot.data[at + c]))
                        ++differing;
                }
            }
            assert.equal(differing, 0, `pixels of the picture on the screen not the canvas's, of ${picture.width}x` +
                `${picture.height} at ${left},${top} in a screenshot of ${shot.width}x${shot.height}`);
        }, pageUrl, { scale: 2, size: { width: 660, height: 540 } }));

    // The picture at twice the screen (the clue lines under it): the browser
    // enlarges the canvas, each of the graphics mode's pixels a square of
    // 2x2 device pixels, and each of the text mode's 400 rows the device
    // rows whose middles fall in it.
    test(`${engine}: at a whole multiple every screen pixel stands on its own device pixels, in both modes`, { timeout },
        () => withBrowser(async (browser) => {
            const run = runnerScreens('ENTER ESC n ENTER');
            const tab = browser.first;
            const expectNearest = async (what, file) => {
                const screen = readPng(file);
                const box = await tab.evaluate(() => {
                    const r = document.getElementById('play').getBoundingClientRect();
                    return [r.left, r.top, r.width, r.height];
                });
                assert.deepEqual(box.slice(2), [1280, 960], `${what}: the picture's size`);
                const shot = PNG.sync.read(await tab.screenshot());
                const differing = pixelsUnlikeNearest(shot, box[0], box[1], 1280, 960, screen);
                assert.equal(differing, 0, `${what}: device pixels not their screen pixel's colour`);
            };
            await untilScreen(tab, `${engine}-whole-title`, run.screens[0]);
            await pressKeys(tab, ['ENTER']);
            await expectScreen(tab, `${engine}-whole-board`, run.screens[1]);
            await expectNearest('the board', run.screens[1]);
            await pressKeys(tab, ['ESC', 'n', 'ENTER'], 1);
            await tab.waitForFunction(() => window.xword.ended, null, { timeout: stepTimeoutMs });
            await expectScreen(tab, `${engine}-whole-credits`, run.final);
            await expectNearest('the credits', run.final);
        }, pageUrl, { size: { width: 1280, height: 1100 } }));

    test(`${engine}: AltGr reported as Ctrl+Alt types its character`, { timeout }, () =>
        withBrowser((browser) => altGraphCase(browser.first)));
}
