// A game saved in the page is kept in the browser's store: reloaded right
// after the save was answered, the page's title leads to the Continue OR
// Renew prompt over the saved letters, and Continue puts back the letters
// and the cell, as the headless runner shows from the same save.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
    openPage, pageKeyOf, pageWithoutFsyncUrl, playAndCompare, pressKeys, reloadPage, runnerScreens, untilScreen,
} from './harness.mjs';

const saving = 'ENTER o RIGHT D RIGHT x ESC Y';
const resuming = 'ENTER C LEFT ESC N ENTER';

// Plays the saving keys and reloads the page as soon as the game has taken
// the Y.
async function saveAndReload(page, saved) {
    await untilScreen(page, 'save-0001-title', saved.screens[0]);
    const names = saving.split(' ');
    await pressKeys(page, names.slice(0, -1));
    await page.keyboard.press(pageKeyOf[names.at(-1)]);
    await page.waitForFunction((n) => window.xword.keysTaken >= n, names.length, { timeout: 20000, polling: 1 });
    await reloadPage(page);
    assert.equal(await page.evaluate(() => window.xword.keysTaken), 0, 'keys counted from the reload');
}

test('a save made in the page comes back after a reload', async () => {
    // The runner leaves the same save in its directory and starts from it.
    const saved = runnerScreens(`${saving} ENTER`);
    const resumed = runnerScreens(resuming, saved.dir);
    const browser = await openPage();
    try {
        const { page } = browser;
        await saveAndReload(page, saved);
        await untilScreen(page, 'save-reload-0001-title', resumed.screens[0]);
        try {
            await playAndCompare(page, resuming.split(' '), resumed, { label: 'save-reload' });
        } catch (error) {
            const state = await page.evaluate(() => window.xword.keysTaken);
            throw state <= 2
                ? new Error(`the save did not come back after the reload (no Continue OR Renew prompt, or no saved letters): ${error.message}`)
                : error;
        }
        assert.deepEqual(browser.errors, [], 'errors on the page');
    } finally {
        await browser.close();
    }
});

// The fsyncs of the save are what puts it in the browser's store: the same
// page built without them starts afresh after the reload.
test('without its fsyncs the same save is gone after a reload', async () => {
    assert.ok(pageWithoutFsyncUrl, 'the page without fsyncs is not served');
    const saved = runnerScreens(`${saving} ENTER`);
    const fresh = runnerScreens('ENTER ESC N ENTER');
    const browser = await openPage(pageWithoutFsyncUrl);
    try {
        const { page } = browser;
        await saveAndReload(page, saved);
        await untilScreen(page, 'unsynced-reload-0001-title', fresh.screens[0]);
        // Past the title: a fresh board, no Continue OR Renew prompt.
        await playAndCompare(page, ['ENTER'], fresh, { label: 'unsynced-reload' });
    } finally {
        await browser.close();
    }
});
