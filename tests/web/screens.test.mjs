// A whole run in the page shows, screen for screen and pixel for pixel, what
// the headless runner shows for the same keys: the title, the board with
// letters typed, moved over and erased, the keypad's arrows, the solution
// panel, the save prompt, the closing screens and the text screen the
// program ends on; a key there starts the game again from the title.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openPage, playAndCompare, runnerScreens, untilScreen, untilWaitingAfter } from './harness.mjs';

const keys = 'ENTER o RIGHT D DOWN KP6 KP2 t SPACE SLASH q ESC Y ENTER';

test('a whole run shows the runner\'s screens for the same keys', async () => {
    const run = runnerScreens(keys);
    const names = keys.split(' ');
    assert.equal(run.screens.length, names.length, 'the runner took every key');
    const browser = await openPage();
    try {
        const { page } = browser;
        // The title blinks; it shows the runner's picture most of its cycle,
        // and the game is busy blinking, not waiting.
        await untilScreen(page, 'run-0001-title', run.screens[0]);
        assert.equal(await page.evaluate(() => window.xword.waiting), false, 'waiting while the title blinks');
        assert.equal(await page.title(), 'QUORBELLA Crossword - Puzzle #11', 'the page\'s title');
        await playAndCompare(page, names, run, { label: 'run' });
        // The ended program's last screen: a key starts again from the title.
        await page.keyboard.press('x');
        await untilScreen(page, 'run-restart-title', run.screens[0]);
        assert.equal(await page.evaluate(() => window.xword.ended), false, 'still ended after the title came back');
        await page.keyboard.press('Enter');
        await untilWaitingAfter(page, names.length + 2);
        assert.deepEqual(browser.errors, [], 'errors on the page');
    } finally {
        await browser.close();
    }
});
