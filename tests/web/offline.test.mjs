// The page installs and plays offline: after one visit its service worker
// has kept the page's files, so a reload with no network still gives the
// title and a board that takes letters; a new build's files replace the old
// ones on the next visits, its cache replaces the old cache, and a game saved
// before the update is still offered; the manifest names the game and its
// icons are the sizes it says.

import assert from 'node:assert/strict';
import crypto from 'node:crypto';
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

// The next build's copies of the page's files, from a built page folder:
// its index.html's title says it is the next build, its script and its
// WASM (a custom section added at the end, which changes nothing the
// module does) differ from this build's; its worker names another version
// and each file's hash. `files` gives each file's bytes by name, `worker`
// the worker.
function nextBuild(folder) {
    const read = (name) => fs.readFileSync(path.join(folder, name));
    const index = read('index.html').toString('utf8').replace(/<title>([^<]*)<\/title>/, '<title>$1 (next)</title>');
    const name = Buffer.from('next build');
    const section = Buffer.concat([Buffer.from([0, name.length + 1, name.length]), name]);
    const files = {
        'index.html': Buffer.from(index),
        'xword11.js': Buffer.concat([read('xword11.js'), Buffer.from('\n// the next build\n')]),
        'xword11.wasm': Buffer.concat([read('xword11.wasm'), section]),
    };
    const before = read('sw.js').toString('utf8');
    let worker = before.replace(/const buildVersion = '([^']*)'/, "const buildVersion = '$1-next'");
    assert.notEqual(worker, before, 'no build version in the worker');
    for (const [file, bytes] of Object.entries(files)) {
        const hash = crypto.createHash('sha256').update(bytes).digest('hex');
        const stamped = worker.replace(new RegExp(`\\['${file.replace('.', '\\.')}', '[0-9a-f]{64}'\\]`), `['${file}', '${hash}']`);
        assert.notEqual(stamped, worker, `no hash of ${file} in the worker`);
        worker = stamped;
    }
    return { files, worker: Buffer.from(worker) };
}

// Puts the next build's files (all, or those named) into a served folder.
function deploy(folder, build, names = [...Object.keys(build.files), 'sw.js']) {
    for (const name of names)
        fs.writeFileSync(path.join(folder, name), name === 'sw.js' ? build.worker : build.files[name]);
}

// Has the page's worker registration look for a new worker now; resolves
// with what became of the one found ('activated', or 'redundant' when its
// install failed), or 'none' when the worker on the server is the same.
const updateWorker = (page) =>
    page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return new Promise((resolve) => {
            registration.addEventListener('updatefound', () => {
                const worker = registration.installing;
                worker.addEventListener('statechange', () => {
                    if (worker.state === 'activated' || worker.state === 'redundant')
                        resolve(worker.state);
                });
            });
            registration.update().then(() => {
                if (!registration.installing)
                    setTimeout(() => resolve('none'), 2000);
            }, (error) => resolve(`update failed: ${error}`));
        });
    });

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

        deploy(path.join(root, 'page'), nextBuild(path.join(root, 'page')));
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

// A new build uploaded file by file: while the server holds the new
// worker and WASM but the old script, the worker does not take the new
// build in (its install fails, no cache of it is kept) and the old build's
// cache keeps the page playing; once the whole new build is there it comes
// in, and the save stays.
test('a deploy half done leaves the old build playing until the new one is whole', async () => {
    const saving = 'ENTER o RIGHT D ESC Y';
    const saved = runnerScreens(`${saving} ENTER`);
    const resumed = runnerScreens('ENTER C ESC N ENTER', saved.dir);
    const root = fs.mkdtempSync(path.join(os.tmpdir(), 'xword11-served-'));
    const folder = path.join(root, 'page');
    fs.cpSync(path.join(webDir, 'page'), folder, { recursive: true });
    const server = await serveFolder(root);
    const scope = `${server.url}/page/`;
    const browser = await openPage(`${scope}index.html`);
    try {
        const { page } = browser;
        await untilControlled(page);
        const title = await page.title();
        const [oldName] = (await cacheNames(page)).filter((name) => name.includes(scope));
        await untilScreen(page, 'half-deploy-0001-title', saved.screens[0]);
        await pressKeys(page, saving.split(' '));

        const next = nextBuild(folder);
        deploy(folder, next, ['index.html', 'xword11.wasm', 'sw.js']);
        assert.equal(await updateWorker(page), 'redundant', 'the worker of the half-done build');
        assert.deepEqual((await cacheNames(page)).filter((name) => name.includes(scope)), [oldName],
            'the caches while the deploy is half done');
        for (let visit = 1; visit <= 2; ++visit) {
            await reloadPage(page);
            assert.equal(await page.title(), title, `visit ${visit} while the deploy is half done`);
            await untilScreen(page, `half-deploy-visit-${visit}-title`, resumed.screens[0]);
        }

        deploy(folder, next, ['xword11.js']);
        assert.equal(await updateWorker(page), 'activated', 'the worker of the whole new build');
        await reloadPage(page);
        assert.equal(await page.title(), `${title} (next)`, 'the new build\'s page once it is whole');
        const cached = await page.evaluate(async (url) => (await (await caches.match(url)).text()).endsWith('// the next build\n'),
            `${scope}xword11.js`);
        assert.ok(cached, 'the new build\'s script is the one kept');
        await untilScreen(page, 'half-deploy-whole-0001-title', resumed.screens[0]);
        await playAndCompare(page, ['ENTER', 'C'], resumed, { label: 'half-deploy-whole' });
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
