// The page under a strict Content-Security-Policy sent as a header, as a
// careful host serves it: only the page's own scripts, styles and WASM,
// nothing inline. The page plays, its worker registers, no directive is
// violated, and a page with its WASM or its script missing still says what
// went wrong. The page is served by the tests' own server, with the header,
// leaving out the files a case names.

import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import {
    expectScreen, openPage, runnerScreens, serveFolder, stepTimeoutMs, untilScreen, untilWaitingAfter, webDir,
} from './harness.mjs';

const policy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; object-src 'none'; " +
    "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

// Serves the built page's folder on a free loopback port with the policy,
// answering 404 for the files in `missing`.
async function servePolicy(missing = []) {
    const server = await serveFolder(path.join(webDir, 'page'),
        { headers: { 'Content-Security-Policy': policy, 'Cache-Control': 'no-store' }, missing });
    return { url: `${server.url}/index.html`, close: server.close };
}

// Runs in the page before its own scripts: notes every violation of the policy.
function noteViolations() {
    window.__violations = [];
    document.addEventListener('securitypolicyviolation', (event) => {
        window.__violations.push(`${event.violatedDirective} ${event.blockedURI} ${event.sourceFile}:${event.lineNumber}`);
    });
}

test('under the strict policy sent as a header the page plays and its worker registers', async () => {
    const server = await servePolicy();
    const run = runnerScreens('ENTER RIGHT ESC');
    const browser = await openPage(server.url, { initScripts: [noteViolations] });
    try {
        const { page } = browser;
        const answer = await fetch(server.url);
        assert.equal(answer.headers.get('content-security-policy'), policy, 'the server sent no policy');
        await untilScreen(page, 'policy-title', run.screens[0]);
        await page.keyboard.press('Enter');
        await untilWaitingAfter(page, 1);
        await expectScreen(page, 'policy-board', run.screens[1]);
        await page.keyboard.press('ArrowRight');
        await untilWaitingAfter(page, 2);
        await expectScreen(page, 'policy-right', run.screens[2]);
        const worker = await page.evaluate(() => navigator.serviceWorker.ready.then((registration) =>
            Boolean(registration.active)));
        assert.equal(worker, true, 'the worker did not register');
        // The page's style applies: the body is black, the clue line yellow.
        assert.deepEqual(await page.evaluate(() => [getComputedStyle(document.body).backgroundColor,
            getComputedStyle(document.getElementById('clue-across')).color]), ['rgb(0, 0, 0)', 'rgb(255, 255, 85)']);
        assert.deepEqual(await page.evaluate(() => window.__violations), [], 'the policy was violated');
        assert.deepEqual(browser.errors, [], 'errors on the page');
    } finally {
        await browser.close();
        server.close();
    }
});

for (const c of [
    { file: 'xword11.wasm', says: /xword11\.wasm is missing or damaged/ },
    { file: 'xword11.js', says: /its script xword11\.js is missing/ },
]) {
    test(`under the strict policy the page with ${c.file} missing says so`, async () => {
        const server = await servePolicy([c.file]);
        const browser = await openPage(server.url, { initScripts: [noteViolations], ready: false });
        try {
            const { page } = browser;
            await page.waitForFunction(() => !document.getElementById('load-failed').hidden, null,
                { timeout: stepTimeoutMs });
            assert.match(await page.evaluate(() => document.getElementById('load-failed').textContent), c.says);
            assert.deepEqual(await page.evaluate(() => window.__violations), [], 'the policy was violated');
        } finally {
            await browser.close();
            server.close();
        }
    });
}
