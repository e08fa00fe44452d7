// What each class of key gives the game: the host key the page hands over
// (window.xword.hostInputs), whether the page keeps the key from the browser,
// and what the game then shows, against the headless runner typing the
// same keys. The keypad is read by its position, so the game's own emulated
// Num Lock (off at start, toggled by NumLock) decides arrow or digit.
// Ctrl, Alt and Meta combinations and F5, F11 and F12 give the game nothing
// and keep the browser's default; so do Tab and Shift+Tab, which move the
// focus. The page's record of the keys the game took stays small, however
// long the play.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { altGraphCase } from './engine_cases.mjs';
import { expectScreen, openPage, runnerScreens, untilScreen, untilWaitingAfter } from './harness.mjs';

const ch = (c, shift = false) => ({ code: 'Character', character: c.charCodeAt(0), shift });
const named = (code) => ({ code, character: 0, shift: false });

// press: the key pressed in the page; gives: the host key, or null for none;
// runner: the runner's name of the same key.
const table = [
    { press: 'o', gives: ch('o'), runner: 'o' },
    { press: 'Shift+KeyD', gives: ch('D', true), runner: 'D' },
    { press: 'Digit5', gives: ch('5'), runner: '5' },
    { press: 'Space', gives: ch(' '), runner: 'SPACE' },
    { press: 'ArrowRight', gives: named('Right'), runner: 'RIGHT' },
    { press: 'ArrowDown', gives: named('Down'), runner: 'DOWN' },
    { press: 'ArrowLeft', gives: named('Left'), runner: 'LEFT' },
    { press: 'ArrowUp', gives: named('Up'), runner: 'UP' },
    { press: 'Home', gives: named('Home'), runner: 'HOME' },
    { press: 'End', gives: named('End'), runner: 'END' },
    { press: 'PageUp', gives: named('PageUp'), runner: 'PGUP' },
    { press: 'PageDown', gives: named('PageDown'), runner: 'PGDN' },
    { press: 'Insert', gives: named('Insert'), runner: 'INS' },
    { press: 'Delete', gives: named('Delete'), runner: 'DEL' },
    { press: 'Backspace', gives: named('Backspace'), runner: 'BACKSPACE' },
    { press: 'F1', gives: named('F1'), runner: 'F1' },
    { press: 'F10', gives: named('F10'), runner: 'F10' },
    // The game's Num Lock is off: the keypad moves the cursor.
    { press: 'Numpad6', gives: named('Keypad6'), runner: 'KP6' },
    { press: 'Numpad2', gives: named('Keypad2'), runner: 'KP2' },
    { press: 'NumpadDecimal', gives: named('KeypadPeriod'), runner: 'KPPERIOD' },
    { press: 'NumLock', gives: named('NumLock'), runner: 'NUMLOCK' },
    // Now on: the keypad gives digits.
    { press: 'Numpad6', gives: named('Keypad6'), runner: 'KP6' },
    { press: 'Numpad3', gives: named('Keypad3'), runner: 'KP3' },
    { press: 'NumpadDecimal', gives: named('KeypadPeriod'), runner: 'KPPERIOD' },
    { press: 'NumpadAdd', gives: named('KeypadPlus'), runner: 'KPPLUS' },
    { press: 'NumpadSubtract', gives: named('KeypadMinus'), runner: 'KPMINUS' },
    { press: 'NumpadMultiply', gives: named('KeypadMultiply'), runner: 'KPMULTIPLY' },
    { press: 'NumpadDivide', gives: named('KeypadDivide'), runner: 'KPDIVIDE' },
    { press: 'NumpadEnter', gives: named('KeypadEnter'), runner: 'KPENTER' },
    { press: 'NumLock', gives: named('NumLock'), runner: 'NUMLOCK' },
    { press: 'Numpad4', gives: named('Keypad4'), runner: 'KP4' },
    { press: 'CapsLock', gives: named('CapsLock'), runner: 'CAPSLOCK' },
    { press: 'b', gives: ch('b'), runner: 'b' },
    { press: 'CapsLock', gives: named('CapsLock'), runner: 'CAPSLOCK' },
    // The browser's own.
    { press: 'Control+KeyA', gives: null },
    { press: 'Alt+KeyE', gives: null },
    { press: 'Meta+KeyS', gives: null },
    { press: 'Control+ArrowRight', gives: null },
    { press: 'Alt+Numpad6', gives: null },
    { press: 'Shift+Control+KeyK', gives: null },
    { press: 'F11', gives: null },
    { press: 'F12', gives: null },
    { press: 'F5', gives: null },
    // The page's: the focus to the "Keys" toggle and back to the game area.
    { press: 'Tab', gives: null },
    { press: 'Shift+Tab', gives: null },
    { press: 'z', gives: ch('z'), runner: 'z' },
    { press: 'Escape', gives: named('Escape'), runner: 'ESC' },
    { press: 'n', gives: ch('n'), runner: 'n' },
    { press: 'Enter', gives: named('Enter'), runner: 'ENTER' },
];

// The modifiers a press name holds, as the keydown must show them.
function modifiersOf(press) {
    const parts = press.split('+');
    return { ctrl: parts.includes('Control'), alt: parts.includes('Alt'), meta: parts.includes('Meta') };
}

test('each key class gives the game its host key, the keypad under the game\'s Num Lock', async () => {
    const taken = table.filter((row) => row.gives);
    const run = runnerScreens(['ENTER', ...taken.map((row) => row.runner)].join(' '));
    assert.equal(run.screens.length, taken.length + 1, 'the runner took every key');
    const browser = await openPage();
    try {
        const { page } = browser;
        await untilScreen(page, 'keys-0001-title', run.screens[0]);
        await page.keyboard.press('Enter');
        await untilWaitingAfter(page, 1);
        let count = 1;
        const problems = [];
        for (const row of table) {
            const seen = await page.evaluate(() => window.__xwordProbe.keydowns.length);
            await page.keyboard.press(row.press);
            const keydowns = await page.evaluate((from) => window.__xwordProbe.keydowns.slice(from), seen);
            const last = keydowns[keydowns.length - 1];
            if (!last) {
                problems.push(`${row.press}: no keydown reached the page (did the browser act on it?)`);
                continue;
            }
            const wanted = modifiersOf(row.press);
            assert.deepEqual({ ctrl: last.ctrl, alt: last.alt, meta: last.meta }, wanted,
                `${row.press}: the browser sent other modifiers`);
            if (last.prevented !== (row.gives !== null))
                problems.push(`${row.press}: default ${last.prevented ? '' : 'not '}prevented`);
            if (!row.gives)
                continue;
            ++count;
            await untilWaitingAfter(page, count);
            // The game has taken one key more: the last host key noted.
            const hostInputs = await page.evaluate(() => window.xword.hostInputs);
            const got = hostInputs[hostInputs.length - 1];
            const gotKey = { code: got.code, character: got.code === 'Character' ? got.character : 0, shift: got.shift };
            if (JSON.stringify(gotKey) !== JSON.stringify(row.gives))
                problems.push(`${row.press}: gave ${JSON.stringify(got)}, not ${JSON.stringify(row.gives)}`);
            const screen = run.screens[count] || run.final;
            const tag = `keys-${String(count).padStart(2, '0')}-${row.press.replace(/\W/g, '_')}`;
            if (!run.screens[count])
                await page.waitForFunction(() => window.xword.ended, null, { timeout: 20000 });
            await expectScreen(page, tag, screen);
        }
        assert.deepEqual(problems, []);
        assert.deepEqual(browser.errors, [], 'errors on the page');
    } finally {
        await browser.close();
    }
});

// AltGr as Windows reports it, Ctrl+Alt with or without the AltGraph state
// (engine_cases.mjs): AltGr+ß on a German keyboard shows the solution as `\`
// does; Ctrl+Alt that types nothing stays with the browser.
test('AltGr+ß on a German layout shows the solution; Ctrl+Alt without AltGr gives nothing', async () => {
    const browser = await openPage();
    try {
        await altGraphCase(browser.page);
        assert.deepEqual(browser.errors, [], 'errors on the page');
    } finally {
        await browser.close();
    }
});

// 500 keys, dispatched on the page as fast as the game takes them: the page
// keeps the last few it handed over, not all of them.
test('the page keeps a bounded record of the keys the game took', async () => {
    const browser = await openPage();
    try {
        const { page } = browser;
        await page.keyboard.press('Enter');
        await untilWaitingAfter(page, 1);
        const keys = 500;
        const record = await page.evaluate(async (n) => {
            const hop = () => new Promise((resolve) => setTimeout(resolve, 0));
            for (let i = 0; i < n; ++i) {
                const target = window.xword.keysTaken + 1;
                const key = i % 3 === 2 ? 'ArrowLeft' : 'ArrowRight';
                document.dispatchEvent(new KeyboardEvent('keydown', { key, code: key, bubbles: true, cancelable: true }));
                const deadline = performance.now() + 10000;
                while (!(window.xword.keysTaken === target && window.xword.waiting)) {
                    if (performance.now() > deadline)
                        throw new Error(`the game did not take key ${i}`);
                    await hop();
                }
            }
            return window.xword.hostInputs.map((input) => input.code);
        }, keys);
        assert.ok(record.length >= 3 && record.length <= 100, `the page keeps ${record.length} host keys`);
        // The last ones, in order: keys 496 to 499 (from 0), every third a Left.
        assert.deepEqual(record.slice(-4), ['Right', 'Left', 'Right', 'Right']);
        assert.deepEqual(browser.errors, [], 'errors on the page');
    } finally {
        await browser.close();
    }
});
