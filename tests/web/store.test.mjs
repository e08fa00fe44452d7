// The browser's store failing in every way a player's browser can fail it:
// the game's save says "Save Failed" as the headless runner does when its
// saves fail (pixel for pixel), the game takes the next key, and after a
// reload the save made before is still offered. A page whose browser keeps
// no store for it still plays, and says so in a line of text.
//
// The faults come from an init script that breaks indexedDB as the tab's
// sessionStorage names (so they last across reloads and start at once),
// and from the browser itself through CDP (a tiny quota, the site's data
// cleared).

import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
    expectScreen, openPage, pageKeyOf, pageUrl, pressKeys, reloadPage, runnerScreens, shownNotices, untilReady,
    untilScreen,
} from './harness.mjs';

// Runs in the page before its own scripts: the fault named in
// sessionStorage 'xword-fault', checked at each call.
function storeFaults() {
    const fault = () => sessionStorage.getItem('xword-fault');
    if (fault() === 'no-indexeddb')
        Object.defineProperty(window, 'indexedDB', { value: undefined });
    const open = IDBFactory.prototype.open;
    IDBFactory.prototype.open = function (name, version) {
        if (fault() === 'open-throws')
            throw new DOMException('The store cannot be opened.', 'UnknownError');
        // An older version than the database has: an error event.
        if (fault() === 'open-fails')
            return open.call(this, name, 1);
        if (fault() === 'open-never-answers')
            return {};
        return open.call(this, name, version);
    };
    const transaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (names, mode) {
        if (mode === 'readwrite' && fault() === 'transaction-throws')
            throw new DOMException('The store is gone.', 'InvalidStateError');
        const tx = transaction.call(this, names, mode);
        // Requests for ever: the transaction neither commits nor fails.
        if (mode === 'readwrite' && fault() === 'transaction-never-answers') {
            const store = tx.objectStore(Array.isArray(names) ? names[0] : names);
            const spin = () => {
                store.get('spin').onsuccess = spin;
            };
            spin();
        }
        return tx;
    };
    // The rename's transaction, which starts with a get, held open for
    // ever, as when the page is closed in the middle of the save.
    const get = IDBObjectStore.prototype.get;
    IDBObjectStore.prototype.get = function (key) {
        const request = get.call(this, key);
        if (fault() === 'rename-never-answers' && key !== 'spin') {
            window.renameStarted = true;
            const spin = () => {
                get.call(this, 'spin').onsuccess = spin;
            };
            spin();
        }
        return request;
    };
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
        if (fault() === 'put-throws')
            throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        const request = put.apply(this, args);
        if (fault() === 'transaction-aborts')
            this.transaction.abort();
        return request;
    };
}

const setFault = (page, fault) => page.evaluate((f) => sessionStorage.setItem('xword-fault', f), fault);
const mendFault = (page) => page.evaluate(() => sessionStorage.removeItem('xword-fault'));
const originOf = (page) => new URL(page.url()).origin;
// Sets the origin's quota in bytes (the browser's own when undefined).
const quota = (bytes) => (page, cdp) =>
    cdp.send('Storage.overrideQuotaForOrigin', { origin: originOf(page), quotaSize: bytes });

// Each case breaks the store at the start of a page (`atStart`, a fresh
// game without the save) or during play before the Y (continuing the save,
// unless there is none: `noEarlierSave`); `gone`: the store's data with it.
const cases = [
    { name: 'indexedDB missing', fault: 'no-indexeddb', atStart: true },
    { name: 'indexedDB.open throwing', fault: 'open-throws', atStart: true },
    { name: 'indexedDB.open failing', fault: 'open-fails', atStart: true },
    { name: 'indexedDB.open never answering', fault: 'open-never-answers', atStart: true },
    { name: 'a transaction throwing', fault: 'transaction-throws' },
    { name: 'a put throwing QuotaExceededError', fault: 'put-throws' },
    { name: 'the transaction aborted', fault: 'transaction-aborts' },
    { name: 'the transaction never answering', fault: 'transaction-never-answers' },
    {
        name: 'the site\'s data cleared during play',
        async breakStore(page, cdp) {
            await cdp.send('Storage.clearDataForOrigin', { origin: originOf(page), storageTypes: 'indexeddb' });
        },
        gone: true,
    },
    // (With a save already there, Chromium lets a save of the same size
    // through whatever the quota.)
    ...[[1, '1 byte'], [1000, '1,000 bytes']].map(([bytes, size]) => ({
        name: `a quota of ${size} before the first save`, breakStore: quota(bytes), mend: quota(undefined),
        noEarlierSave: true,
    })),
];

const firstSave = 'ENTER o RIGHT D ESC Y ENTER';

for (const c of cases) {
    test(`a save with ${c.name} says "Save Failed", takes the next key and keeps what was saved before`, async () => {
        // The runner: the earlier save; a game that fails to save (from it,
        // or fresh when the page cannot read the store), with one key after
        // the notice and one more, so that the screen after that key is one
        // before a key; and the earlier save still there afterwards.
        const earlier = c.noEarlierSave ? null : runnerScreens(firstSave);
        const fresh = c.atStart || !earlier;
        const failedKeys = fresh ? 'ENTER b ESC Y ENTER ENTER' : 'ENTER C b ESC Y ENTER ENTER';
        const failed = runnerScreens(failedKeys, fresh ? undefined : earlier.dir, ['--failing-saves']);
        const after = c.gone || !earlier ? runnerScreens('ENTER ESC') : runnerScreens('ENTER C', earlier.dir);
        const names = failedKeys.split(' ');
        const y = names.indexOf('Y');

        const browser = await openPage(undefined, { initScripts: [storeFaults] });
        try {
            const { page, context } = browser;
            const cdp = await context.newCDPSession(page);
            if (earlier)
                await pressKeys(page, firstSave.split(' ').slice(0, -1));
            if (c.atStart)
                await setFault(page, c.fault);
            await reloadPage(page);

            await untilScreen(page, 'store-title', failed.screens[0]);
            await pressKeys(page, names.slice(0, y));
            await expectScreen(page, 'store-before-y', failed.screens[y]);
            if (c.fault && !c.atStart)
                await setFault(page, c.fault);
            if (c.breakStore)
                await c.breakStore(page, cdp);
            await pressKeys(page, ['Y'], y);
            await expectScreen(page, 'store-save-failed', failed.screens[y + 1]);
            // No freeze: the game takes the next key.
            await pressKeys(page, ['ENTER'], y + 1);
            await expectScreen(page, 'store-after-save-failed', failed.screens[y + 2]);
            if (c.atStart || c.gone) {
                const notices = await shownNotices(page);
                assert.match(notices['no-store'] ?? '', /^Saves cannot be kept/, 'the page says saves cannot be kept');
            }

            await mendFault(page);
            if (c.mend)
                await c.mend(page, cdp);
            await reloadPage(page);
            await untilScreen(page, 'store-reload-title', after.screens[0]);
            await pressKeys(page, ['ENTER']);
            // The earlier save's Continue OR Renew prompt (a fresh board
            // when there was none, or once the site's data was cleared).
            await expectScreen(page, 'store-reload-offered', after.screens[1]);
            assert.deepEqual(await shownNotices(page), {}, 'lines shown on the mended page');
            assert.deepEqual(browser.errors, [], 'errors on the page');
        } finally {
            await browser.close();
        }
    });
}

// A page without a store plays from the start, and says so in one line.
test('a browser that keeps no store for the page still plays and says so in one line', async () => {
    const fresh = runnerScreens('ENTER ESC');
    const browser = await openPage(undefined, {
        initScripts: [() => sessionStorage.setItem('xword-fault', 'no-indexeddb'), storeFaults],
    });
    try {
        const { page } = browser;
        await untilScreen(page, 'no-store-title', fresh.screens[0]);
        await pressKeys(page, ['ENTER']);
        await expectScreen(page, 'no-store-board', fresh.screens[1]);
        const notices = await shownNotices(page);
        assert.deepEqual(Object.keys(notices), ['no-store']);
        assert.match(notices['no-store'], /^Saves cannot be kept in this browser/);
        const height = await page.evaluate(() => document.getElementById('no-store').getBoundingClientRect().height);
        assert.ok(height > 0 && height < 45, `the line is ${height} px high`);
    } finally {
        await browser.close();
    }
});

// The keys of the page's store, read from a page of the same origin.
const storedKeys = (page) =>
    page.evaluate(() => new Promise((resolve, reject) => {
        const request = indexedDB.open('/xword11');
        request.onerror = () => reject(request.error);
        request.onsuccess = () => {
            const db = request.result;
            const keys = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
            keys.onsuccess = () => {
                db.close();
                resolve(keys.result.map(String).sort());
            };
        };
    }));

test('a save cut short by closing the page leaves no temporary file after the next start', async () => {
    const earlier = runnerScreens(firstSave);
    const after = runnerScreens('ENTER C', earlier.dir);
    const browser = await openPage(undefined, { initScripts: [storeFaults] });
    try {
        const { page, context } = browser;
        await pressKeys(page, firstSave.split(' ').slice(0, -1));
        await reloadPage(page);
        await pressKeys(page, ['ENTER', 'C', 'b', 'ESC']);
        await setFault(page, 'rename-never-answers');
        await page.keyboard.press(pageKeyOf.Y);
        // The new save is in the store under its temporary name, the
        // rename under way: the page is closed now.
        await page.waitForFunction(() => window.renameStarted, null, { timeout: 20000, polling: 1 });
        await page.close();

        const next = await context.newPage();
        await next.goto(new URL('no-game-here', pageUrl).href);
        const left = await storedKeys(next);
        assert.deepEqual(left.map((key) => key.replace(/tmp-.*/, 'tmp-')),
            ['/xword11/xword11.sav', '/xword11/xword11.sav.tmp-'], 'what the closed page left in the store');
        await next.goto(pageUrl);
        await untilReady(next);
        assert.deepEqual(await storedKeys(next), ['/xword11/xword11.sav'], 'the store after the next start');
        await untilScreen(next, 'interrupted-title', after.screens[0]);
        await pressKeys(next, ['ENTER']);
        await expectScreen(next, 'interrupted-offered', after.screens[1]);
    } finally {
        await browser.close();
    }
});

// Puts records into the page's store as they stand, from a page of the same
// origin: [key, value] pairs, each value built in the page by its kind.
const plantRecords = (page, records) =>
    page.evaluate((planted) => new Promise((resolve, reject) => {
        const file = (contents) => ({ timestamp: new Date(), mode: 33188, contents });
        const values = {
            null: () => null,
            'no contents': () => ({ timestamp: new Date(), mode: 33188 }),
            'null contents': () => file(null),
            'ArrayBuffer contents': () => file(new ArrayBuffer(4)),
            'array contents': () => file([65, 13, 10]),
            'a file': () => file(new Uint8Array([65, 13, 10])),
        };
        const request = indexedDB.open('/xword11');
        request.onerror = () => reject(request.error);
        request.onsuccess = () => {
            const db = request.result;
            const tx = db.transaction('FILE_DATA', 'readwrite');
            for (const [key, kind] of planted)
                tx.objectStore('FILE_DATA').put(values[kind](), key);
            tx.oncomplete = () => {
                db.close();
                resolve();
            };
            tx.onerror = () => reject(tx.error);
        };
    }), records);

// Records that are no file of the game's, most sorting before its save: the
// page reads the good save, offers it, saves over it, and says once that
// something was left unread; the damaged records stay as they were.
test('damaged records in the store leave the good save offered and saved, and are said once', async () => {
    const earlier = runnerScreens(firstSave);
    const resumed = runnerScreens('ENTER C b ESC Y ENTER', earlier.dir);
    const after = runnerScreens('ENTER C', resumed.dir);
    const damaged = [
        ['/xword11/a-null', 'null'],
        ['/xword11/b-no-contents', 'no contents'],
        ['/xword11/c-null-contents', 'null contents'],
        ['/xword11/d-buffer', 'ArrayBuffer contents'],
        ['/xword11/e-array', 'array contents'],
        ['/xword11/../etc/x', 'a file'],
        ['/xword11/f', 'a file'],
        ['/xword11/f/g', 'a file'],
        ['/elsewhere', 'a file'],
        ['/xword11/zz-after', 'null'],
    ];
    const browser = await openPage();
    try {
        const { page } = browser;
        await pressKeys(page, firstSave.split(' ').slice(0, -1));
        await plantRecords(page, damaged);
        const before = await storedKeys(page);
        await reloadPage(page);
        await untilScreen(page, 'damaged-title', resumed.screens[0]);
        const names = 'ENTER C b ESC Y ENTER'.split(' ');
        await pressKeys(page, names.slice(0, 2));
        await expectScreen(page, 'damaged-offered', resumed.screens[2]);
        await pressKeys(page, names.slice(2), 2);
        await expectScreen(page, 'damaged-saved', resumed.final);
        const notices = await shownNotices(page);
        assert.deepEqual(Object.keys(notices), ['store-damaged'], 'the lines shown');
        assert.match(notices['store-damaged'], /could not be read; it was left as it is/);

        await reloadPage(page);
        await untilScreen(page, 'damaged-reload-title', after.screens[0]);
        await pressKeys(page, ['ENTER']);
        await expectScreen(page, 'damaged-reload-offered', after.screens[1]);
        assert.deepEqual(await storedKeys(page), before, 'the records in the store');
        assert.deepEqual(browser.errors, [], 'errors on the page');
    } finally {
        await browser.close();
    }
});

// The page's memory failing the rename after the store made it: the store
// holds the new save, so the game says it saved (not "Save Failed"), and
// the next start offers that save.
test('a rename the store made is a save, whatever the page\'s memory did', async () => {
    const earlier = runnerScreens(firstSave);
    const saving = 'ENTER C b ESC Y ENTER';
    const saved = runnerScreens(saving, earlier.dir);
    const after = runnerScreens('ENTER C', saved.dir);
    const browser = await openPage();
    try {
        const { page } = browser;
        await pressKeys(page, firstSave.split(' ').slice(0, -1));
        await reloadPage(page);
        const names = saving.split(' ');
        const y = names.indexOf('Y');
        await pressKeys(page, names.slice(0, y));
        await page.evaluate(() => {
            const rename = FS.rename;
            FS.rename = function (from, to) {
                if (to === 'xword11.sav' || to.endsWith('/xword11.sav')) {
                    FS.rename = rename;
                    throw new FS.ErrnoError(5);
                }
                return rename.call(this, from, to);
            };
        });
        await pressKeys(page, ['Y'], y);
        await expectScreen(page, 'memory-rename-saved', saved.screens[y + 1]);
        await reloadPage(page);
        await untilScreen(page, 'memory-rename-title', after.screens[0]);
        await pressKeys(page, ['ENTER']);
        await expectScreen(page, 'memory-rename-offered', after.screens[1]);
    } finally {
        await browser.close();
    }
});
