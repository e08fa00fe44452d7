// The saved game carried between the page and anywhere else, with real
// files: "Download save" gives the bytes the headless runner (as the window)
// saves for the same keys; "Open save" (or a file dropped on the page)
// takes a save the runner made and the page offers it from the title as
// the runner does from that file, Continue OR Renew; a file that is no save
// is refused with a line that says so, and the saved game stays as it was.
// Both buttons work from the keyboard and are named for screen readers.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import {
    expectScreen, openPage, pressKeys, reloadPage, runnerScreens, shownNotices, untilScreen,
} from './harness.mjs';

const firstSave = 'ENTER o RIGHT D ESC Y ENTER';
const otherSave = 'ENTER q DOWN u DOWN i ESC Y ENTER';

const carried = async (page) => (await shownNotices(page)).carried ?? '';

async function untilCarried(page, pattern) {
    try {
        await page.waitForFunction((source) => new RegExp(source).test(document.getElementById('carried').textContent),
            pattern.source, { timeout: 20000 });
    } catch {
        assert.match(await carried(page), pattern);
    }
}

// Presses "Download save" from the keyboard and gives the downloaded bytes.
async function downloadByKeyboard(page) {
    await page.locator('#save-download').focus();
    const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Enter')]);
    assert.equal(download.suggestedFilename(), 'xword11.sav');
    return fs.readFileSync(await download.path());
}

// Opens the file through "Open save", reached from "Download save" by Tab
// and pressed with Enter: the press asks the page's file input for a file
// (the browser's chooser), which is then given the file. (The input's click
// is watched rather than the chooser's dialog: a dialog the test's browser
// is not yet set to catch when it opens would be lost.)
async function openByKeyboard(page, file) {
    await page.locator('#save-download').focus();
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'save-open', 'Tab after Download save');
    await page.evaluate(() => {
        const input = document.getElementById('save-file');
        input.asked = false;
        input.addEventListener('click', () => { input.asked = true; }, { once: true });
    });
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('save-file').asked, null, { timeout: 20000 });
    await page.locator('#save-file').setInputFiles(file);
}

const buttonNames = async (page) => {
    const cdp = await page.context().newCDPSession(page);
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    await cdp.detach();
    return nodes.filter((node) => !node.ignored && node.role?.value === 'button').map((node) => node.name?.value);
};

test('Download save gives the bytes the window saves, by keyboard, named for screen readers', async () => {
    const saved = runnerScreens(firstSave);
    const browser = await openPage();
    try {
        const { page } = browser;
        const names = await buttonNames(page);
        for (const name of ['Download save', 'Open save', 'Keys'])
            assert.ok(names.includes(name), `no button named ${name}: ${names.join(', ')}`);
        await page.locator('#save-download').focus();
        await page.keyboard.press('Enter');
        await untilCarried(page, /^There is no saved game to download yet/);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'play', 'the focus after the press');

        await pressKeys(page, firstSave.split(' ').slice(0, -1));
        const bytes = await downloadByKeyboard(page);
        assert.deepEqual(bytes, fs.readFileSync(path.join(saved.dir, 'xword11.sav')), 'the downloaded save');
        assert.equal(await page.evaluate(() => window.xword.keysTaken), firstSave.split(' ').length - 1,
            'keys the game took from the buttons');
        assert.deepEqual(browser.errors, [], 'errors on the page');
    } finally {
        await browser.close();
    }
});

test('a save made elsewhere, opened or dropped on the page, is offered from the title as the window offers it', async () => {
    const made = runnerScreens(otherSave);
    const offered = runnerScreens('ENTER C ESC', made.dir);
    const dropped = runnerScreens(firstSave);
    const droppedOffered = runnerScreens('ENTER C ESC', dropped.dir);
    const browser = await openPage();
    try {
        const { page } = browser;
        await untilScreen(page, 'opened-title', offered.screens[0]);
        // A click of the buttons is no key for the title.
        await page.click('#save-download');
        await untilCarried(page, /^There is no saved game to download yet/);
        assert.equal(await page.evaluate(() => window.xword.keysTaken), 0, 'keys taken on the title');
        await openByKeyboard(page, path.join(made.dir, 'xword11.sav'));
        await untilCarried(page, /^xword11\.sav is the saved game now/);
        // At once from the title: the next key leads to Continue OR Renew.
        await pressKeys(page, ['ENTER', 'C']);
        await expectScreen(page, 'opened-offered', offered.screens[2]);
        assert.deepEqual(await downloadByKeyboard(page), fs.readFileSync(path.join(made.dir, 'xword11.sav')),
            'the opened save, downloaded again');

        // Dropped on the page, with a name of its own; after a reload.
        const bytes = fs.readFileSync(path.join(dropped.dir, 'xword11.sav'));
        const transfer = await page.evaluateHandle((list) => {
            const data = new DataTransfer();
            data.items.add(new File([new Uint8Array(list)], 'from-my-laptop.sav'));
            return data;
        }, [...bytes]);
        await page.dispatchEvent('#game', 'drop', { dataTransfer: transfer });
        await untilCarried(page, /^from-my-laptop\.sav is the saved game now/);
        await reloadPage(page);
        await untilScreen(page, 'dropped-title', droppedOffered.screens[0]);
        await pressKeys(page, ['ENTER', 'C']);
        await expectScreen(page, 'dropped-offered', droppedOffered.screens[2]);
        assert.deepEqual(browser.errors, [], 'errors on the page');
    } finally {
        await browser.close();
    }
});

test('a file that is no save is refused with a line, and the saved game stays as it was', async () => {
    const saved = runnerScreens(firstSave);
    const offered = runnerScreens('ENTER C ESC', saved.dir);
    const save = fs.readFileSync(path.join(saved.dir, 'xword11.sav'));
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'xword11-carried-'));
    const files = [
        ['too-large.sav', Buffer.concat([save, Buffer.alloc(64 * 1024 + 1 - save.length, 0x20)]),
            /^too-large\.sav is not a saved game of this crossword: it is larger than a save can be\. The saved game is as it was\.$/],
        ['picture.png', Buffer.from([0x89, 0x50, 0x4e, 0x47, 13, 10, 0x1a, 10, 0, 0, 0, 13]),
            /^picture\.png is not a saved game of this crossword \(an xword11\.sav\)\. The saved game is as it was\.$/],
        ['empty.sav', Buffer.alloc(0), /^empty\.sav is not a saved game of this crossword/],
        ['letter.txt', Buffer.from('Dear Ann,\r\n 1 \r\n'), /^letter\.txt is not a saved game of this crossword/],
    ];
    const browser = await openPage();
    try {
        const { page } = browser;
        await pressKeys(page, firstSave.split(' ').slice(0, -1));
        for (const [name, bytes, said] of files) {
            const file = path.join(folder, name);
            fs.writeFileSync(file, bytes);
            await page.evaluate(() => { document.getElementById('carried').textContent = ''; });
            await openByKeyboard(page, file);
            await untilCarried(page, said);
        }
        assert.deepEqual(await downloadByKeyboard(page), save, 'the saved game after the refusals');
        await reloadPage(page);
        await untilScreen(page, 'refused-title', offered.screens[0]);
        await pressKeys(page, ['ENTER', 'C']);
        await expectScreen(page, 'refused-offered', offered.screens[2]);
        assert.deepEqual(browser.errors, [], 'errors on the page');
    } finally {
        await browser.close();
        fs.rmSync(folder, { recursive: true, force: true });
    }
});
