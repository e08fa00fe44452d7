// The page installs and plays offline: after one visit its service worker
// has kept the page's files, so a reload with no network still gives the
// title and a board that takes letters; a new build's files replace the old
// ones on the next visits, its cache replaces the old cache, and a game saved
// before the update is still offered; the manifest names the game and its
// icons are the sizes it says.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { PNG } from 'pngjs';
import {
    expectScreen, openPage, pageUrl, playAndCompare, pressKeys, reloadPage, runnerScreens, serveFolder, stepTimeoutMs,
    untilReady, untilScreen, webDir,
} from './harness.mjs';

// Waits until the page's service worker controls it: by then the worker has
// kept every file of the page.
async function untilControlled(page) {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
        { timeout: stepTimeoutMs, polling: 20 });
}

// The names of the page's origin's caches.
const cacheNames = (page) => page.evaluate(() => caches.keys());

// Polls the caches until `done(names)` holds; returns the names.
async function untilCaches(page, done, what) {
    const deadline = Date.now() + stepTimeoutMs;
    for (;;) {
        const names = await cacheNames(page);
        if (done(names))
            return names;
        if (Date.now() > deadline)
            throw new Error(`${what}: the caches are ${JSON.stringify(names)}`);
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}

test('after one visit the page opens and plays with no network', async () => {
    const run = runnerScreens('ENTER o ESC N ENTER');
    const browser = await openPage();
    try {
        const { page } = browser;
        await untilControlled(page);
        await page.context().setOffline(true);
        await reloadPage(page);
        await untilScreen(page, 'offline-0001-title', run.screens[0]);
        await playAndCompare(page, ['ENTER', 'o'], run, { label: 'offline' });
        // The folder, as an installed page opens it, and a query string.
        for (const [label, address] of [['folder', './'], ['query', 'index.html?source=home']]) {
            await page.goto(new URL(address, pageUrl).href);
            await untilReady(page);
            await untilScreen(page, `offline-${label}-title`, run.screens[0]);
        }
        assert.deepEqual(browser.errors, [], 'errors on the page');
    } finally {
        await browser.close();
    }
});

// Makes the served copy of a page folder into the next build's: the worker
// names another version, and the page's title says it is the next build.
function nextBuild(folder) {
    const worker = path.join(folder, 'sw.js');
    const before = fs.readFileSync(worker, 'utf8');
    const after = before.replace(/const buildVersion = '([^']*)'/, "const buildVersion = '$1-next'");
    assert.notEqual(after, before, 'no build version in the worker');
    fs.writeFileSync(worker, after);
    const index = path.join(folder, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace(/<title>([^<]*)<\/title>/, '<title>$1 (next)</title>'));
}

test('a new build replaces the old files and cache on its next visits, and the save stays', async () => {
    const saving = 'ENTER o RIGHT D ESC Y';
    const saved = runnerScreens(`${saving} ENTER`);
    const resumed = runnerScreens('ENTER C ESC N ENTER', saved.dir);
    const root = fs.mkdtempSync(path.join(os.tmpdir(), 'xword11-served-'));
    for (const folder of ['page', 'page-without-fsync'])
        fs.cpSync(path.join(webDir, folder), path.join(root, folder), { recursive: true });
    const server = await serveFolder(root);
    const scope = `${server.url}/page/`;
    const otherScope = `${server.url}/page-without-fsync/`;
    const browser = await openPage(`${scope}index.html`);
    try {
        const { page } = browser;
        await untilControlled(page);
        const title = await page.title();
        // The other page on the same site keeps a cache of its own.
        const other = await page.context().newPage();
        await other.goto(otherScope);
        await untilControlled(other);
        await other.close();
        const [oldName, ...rest] = (await cacheNames(page)).filter((name) => name.includes(scope));
        assert.deepEqual(rest, [], 'one cache for the page');
        const otherNames = (await cacheNames(page)).filter((name) => name.includes(otherScope));
        assert.equal(otherNames.length, 1, 'one cache for the other page');

        // A game saved in the first build.
        await untilScreen(page, 'update-0001-title', saved.screens[0]);
        const names = saving.split(' ');
        await pressKeys(page, names);
        await expectScreen(page, 'update-after-save', saved.screens[names.length]);

        nextBuild(path.join(root, 'page'));
        // The next visit is still served the old files, and brings the new
        // build's worker, which replaces the old cache.
        await reloadPage(page);
        assert.equal(await page.title(), title, 'the first visit after the update comes from the cache');
        const newNames = await untilCaches(page, (all) => !all.includes(oldName) &&
            all.some((name) => name.includes(scope) && name.endsWith('-next')), 'the new build did not replace the old cache');
        assert.deepEqual(newNames.filter((name) => name.includes(otherScope)), otherNames,
            'the other page\'s cache stays');

        // The visit after it gets the new files, and the save is offered.
        await reloadPage(page);
        assert.equal(await page.title(), `${title} (next)`, 'the new build\'s page');
        await untilScreen(page, 'update-reload-0001-title', resumed.screens[0]);
        await playAndCompare(page, ['ENTER', 'C'], resumed, { label: 'update-reload' });
        assert.deepEqual(browser.errors, [], 'errors on the page');
    } finally {
        await browser.close();
        await server.close();
        fs.rmSync(root, { recursive: true, force: true });
    }
});

// The red of the game's palette (colour 4), where the X is.
const isRed = (png, x, y) => {
    const i = 4 * (y * png.width + x);
    return png.data[i] === 0xaa && png.data[i + 1] === 0 && png.data[i + 2] === 0 && png.data[i + 3] === 255;
};

test('the manifest names the game and its icons are the sizes it says', async () => {
    const manifestUrl = new URL('manifest.webmanifest', pageUrl);
    const manifest = JSON.parse(await (await fetch(manifestUrl)).text());
    assert.equal(manifest.name, 'QUORBELLA Crossword - Puzzle #11');
    assert.ok(manifest.short_name && manifest.short_name.length <= 15, 'a short name');
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.start_url, './');
    assert.equal(manifest.scope, './');
    assert.equal(manifest.background_color.toLowerCase(), '#000000');
    assert.equal(manifest.theme_color.toLowerCase(), '#000000');

    const claimed = [];
    for (const icon of manifest.icons) {
        const png = PNG.sync.read(Buffer.from(await (await fetch(new URL(icon.src, manifestUrl))).arrayBuffer()));
        assert.equal(`${png.width}x${png.height}`, icon.sizes, `${icon.src} is the size it says`);
        assert.equal(icon.type, 'image/png');
        assert.ok(isRed(png, png.width >> 1, png.height >> 1), `${icon.src}: the X's red at its centre`);
        claimed.push(`${icon.purpose} ${icon.sizes}`);
        if (icon.purpose !== 'maskable')
            continue;
        // Opaque everywhere, black outside the circle a launcher may cut it
        // to (40 % of the side around the centre): the X is inside it.
        const centre = png.width / 2, radius = 0.4 * png.width;
        for (let y = 0; y < png.height; ++y) {
            for (let x = 0; x < png.width; ++x) {
                const i = 4 * (y * png.width + x);
                assert.equal(png.data[i + 3], 255, `${icon.src} opaque at ${x},${y}`);
                if (Math.hypot(x + 0.5 - centre, y + 0.5 - centre) > radius)
                    assert.ok(png.data[i] === 0 && png.data[i + 1] === 0 && png.data[i + 2] === 0,
                        `${icon.src} black outside the safe zone at ${x},${y}`);
            }
        }
    }
    assert.deepEqual(claimed.sort(), ['any 192x192', 'any 512x512', 'maskable 512x512']);

    // The page links the manifest, Chromium reads it without a complaint,
    // and would offer to install the page once its worker is running.
    const browser = await openPage();
    try {
        const { page } = browser;
        const cdp = await page.context().newCDPSession(page);
        const read = await cdp.send('Page.getAppManifest');
        assert.equal(read.url, manifestUrl.href, 'the page links the manifest');
        assert.deepEqual(read.errors, [], 'Chromium\'s complaints about the manifest');
        await untilControlled(page);
        assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, [],
            'why Chromium would not install the page');
    } finally {
        await browser.close();
    }
});
