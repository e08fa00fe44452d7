// A page that cannot load its game says so in words, and what to do: opened
// from a file (serve the folder over HTTP), or with its script or its WASM
// missing, truncated or damaged (rebuild the page).

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { openPage, pageUrl, stepTimeoutMs, webDir } from './harness.mjs';

const pageDir = webDir && path.join(webDir, 'page');
const pageFile = pageDir && path.join(pageDir, 'index.html');
const original = (name) => fs.readFileSync(path.join(pageDir, name));

// What the server gives instead of a file: nothing (404) or other bytes.
const missing = { status: 404, body: 'Not found' };
const truncated = (name) => ({ status: 200, body: original(name).subarray(0, original(name).length / 2) });
const damaged = (name) => {
    const bytes = Buffer.from(original(name));
    for (let i = 0; i < bytes.length; i += 97)
        bytes[i] ^= 0x5a;
    return { status: 200, body: bytes };
};

const serveHtml = /serve .*over HTTP/i;
const rebuild = /Rebuild the page .*serve its whole folder over HTTP/;

const cases = [
    { name: 'the script missing', file: 'xword11.js', answer: () => missing, says: [/xword11\.js is missing/, rebuild] },
    { name: 'the script truncated', file: 'xword11.js', answer: () => truncated('xword11.js'),
      says: [/xword11\.js is damaged/, rebuild] },
    { name: 'the script damaged', file: 'xword11.js', answer: () => damaged('xword11.js'),
      says: [/xword11\.js is damaged/, rebuild] },
    { name: 'the WASM missing', file: 'xword11.wasm', answer: () => missing,
      says: [/xword11\.wasm is missing or damaged/, rebuild] },
    { name: 'the WASM truncated', file: 'xword11.wasm', answer: () => truncated('xword11.wasm'),
      says: [/xword11\.wasm is missing or damaged/, rebuild] },
    { name: 'the WASM damaged', file: 'xword11.wasm', answer: () => damaged('xword11.wasm'),
      says: [/xword11\.wasm is missing or damaged/, rebuild] },
];

// The line the page shows about its loading, once shown.
async function loadFailure(page) {
    await page.waitForFunction(() => !document.getElementById('load-failed').hidden, null,
        { timeout: stepTimeoutMs });
    return page.evaluate(() => document.getElementById('load-failed').textContent);
}

for (const c of cases) {
    test(`the page says what went wrong with ${c.name}`, async () => {
        const browser = await openPage('about:blank', { ready: false });
        try {
            const { page } = browser;
            const { status, body } = c.answer();
            await page.route(`**/${c.file}`, (route) => route.fulfill({
                status, body, contentType: c.file.endsWith('.wasm') ? 'application/wasm' : 'text/javascript',
            }));
            await page.goto(pageUrl);
            const text = await loadFailure(page);
            for (const pattern of c.says)
                assert.match(text, pattern);
            assert.equal(await page.evaluate(() => window.xword && window.xword.ready), c.file === 'xword11.js'
                ? undefined : false, 'the game started');
        } finally {
            await browser.close();
        }
    });
}

test('the page opened from a file says to serve its folder over HTTP', async () => {
    assert.ok(pageFile, 'XWORD_WEB_DIR names no pages');
    const browser = await openPage('about:blank', { ready: false });
    try {
        const { page } = browser;
        await page.goto(pathToFileURL(pageFile).href);
        const text = await loadFailure(page);
        assert.match(text, /cannot start from a file/);
        assert.match(text, serveHtml);
    } finally {
        await browser.close();
    }
});

// The same page served whole says nothing of the kind.
test('the page served whole shows no line about its loading', async () => {
    const browser = await openPage();
    try {
        const { page } = browser;
        assert.equal(await page.evaluate(() => document.getElementById('load-failed').hidden), true);
    } finally {
        await browser.close();
    }
});
