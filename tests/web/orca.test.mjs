// A real screen reader plays the page by itself: Orca, as it starts with no
// settings (browse mode on web pages), on a desktop of the test's own
// (tests/support/screen_reader_desktop.sh), with Chromium showing the page.
// Keys typed on the X server, as a player's, pass through Orca; no key
// switches its mode. Since the game area is an application region holding
// the focus, Orca hands it the keys: Enter on the title starts the game,
// arrows move the cursor and letters fill the grid, the canvas showing at
// each step the headless runner's screen for the same keys; and Orca says
// the page's narration for each of them, the sentences the runner's
// narration gives for the same keys, as the speech service hears them.

import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import readline from 'node:readline';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import {
    expectScreen, failuresDir, pageProbeSource, pageUrl, runnerScreens, stepTimeoutMs, untilReady, untilWaitingAfter,
} from './harness.mjs';

const desktopScript = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'support',
    'screen_reader_desktop.sh');

// Starts the desktop on the url; resolves once it is ready, with what it
// says of itself (DISPLAY, CDP, RECORD, WORK) and stop().
function startDesktop(url) {
    const child = spawn('bash', [desktopScript, url], { stdio: ['pipe', 'pipe', 'pipe'] });
    let errors = '';
    child.stderr.on('data', (data) => { errors += data; });
    const ended = new Promise((resolve) => child.on('close', resolve));
    const stop = async () => {
        child.stdin.end();
        await ended;
    };
    return new Promise((resolve, reject) => {
        const told = {};
        const lines = readline.createInterface({ input: child.stdout });
        const timer = setTimeout(() => {
            stop().then(() => reject(new Error(`the desktop did not start within 90 s: ${errors}`)));
        }, 90000);
        lines.on('line', (line) => {
            if (line === 'ready') {
                clearTimeout(timer);
                resolve({ ...told, stop });
            } else {
                const at = line.indexOf('=');
                told[line.slice(0, at)] = line.slice(at + 1);
            }
        });
        ended.then((code) => {
            clearTimeout(timer);
            reject(new Error(`the desktop ended (${code}) before it was ready: ${errors}`));
        });
    });
}

// What the speech service was asked to say, in order: Orca's SSML read as
// its text (its marks and its tags left out), spaces made single.
function spokenTexts(record) {
    return fs.readFileSync(record, 'utf8').split('\n').filter((line) => line.startsWith('SPEAK '))
        .map((line) => line.slice('SPEAK '.length).replace(/<[^>]*>/g, '').replace(/&lt;/g, '<')
            .replace(/&gt;/g, '>').replace(/&amp;/g, '&').replace(/\s+/g, ' ').trim());
}

// Waits until the speech service has been asked to say `sentence` after the
// first `from` texts; returns how many texts there were up to it.
async function untilSaid(record, sentence, from, label) {
    const want = sentence.replace(/\s+/g, ' ').trim();
    const deadline = Date.now() + stepTimeoutMs;
    for (;;) {
        const said = spokenTexts(record);
        const at = said.indexOf(want, from);
        if (at >= 0)
            return at + 1;
        if (Date.now() > deadline)
            assert.fail(`${label}: Orca did not say "${want}"; after text ${from} it said:\n  ` +
                said.slice(from).join('\n  '));
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}

// The keys, as the runner's script and as the X server's key names.
const keys = [['ENTER', 'Return'], ['RIGHT', 'Right'], ['d', 'd'], ['LEFT', 'Left'], ['o', 'o'], ['DOWN', 'Down']];

test('Orca in its default mode hands the game area its keys and says its narration', { timeout: 240000 }, async () => {
    // (The runner's script goes one key further, so that the screen and the
    // words after the last key are those before another.)
    const run = runnerScreens([...keys.map(([name]) => name), 'UP'].join(' '));
    const desktop = await startDesktop(pageUrl);
    let browser = null;
    try {
        const onDisplay = { ...process.env, DISPLAY: desktop.DISPLAY };
        browser = await chromium.connectOverCDP(desktop.CDP);
        const page = browser.contexts()[0].pages().find((candidate) => candidate.url().startsWith(pageUrl));
        assert.ok(page, `Chromium does not show ${pageUrl}`);
        await untilReady(page);
        // The probe that compares the canvas with the runner's screens (the
        // page was opened before it could be given as an init script).
        await page.evaluate(`(() => {\n${pageProbeSource}\n})()`);
        // The title page said in full; then the keys go to Chromium's window.
        let said = await untilSaid(desktop.RECORD, run.words[0], 0, 'the title page');
        const window = execFileSync('xdotool', ['search', '--sync', '--onlyvisible', '--class', 'chromium'],
            { env: onDisplay, encoding: 'utf8', timeout: stepTimeoutMs }).split('\n')[0];
        execFileSync('xdotool', ['windowfocus', '--sync', window], { env: onDisplay, timeout: stepTimeoutMs });
        for (const [i, [name, xKey]] of keys.entries()) {
            execFileSync('xdotool', ['key', xKey], { env: onDisplay, timeout: stepTimeoutMs });
            await untilWaitingAfter(page, i + 1);
            await expectScreen(page, `orca-${String(i + 2).padStart(4, '0')}-after-${name}`, run.screens[i + 1]);
            said = await untilSaid(desktop.RECORD, run.words[i + 1], said, `after key ${i + 1}, ${name}`);
        }
    } catch (error) {
        // What the desktop's parts said, kept for the failure.
        const kept = path.join(failuresDir, 'desktop');
        fs.mkdirSync(kept, { recursive: true });
        for (const name of fs.readdirSync(desktop.WORK).filter((file) => /\.(log|txt)$|^record$/.test(file)))
            fs.copyFileSync(path.join(desktop.WORK, name), path.join(kept, name));
        error.message += `\n(the desktop's logs, Orca's and the speech service's record are under ${kept})`;
        throw error;
    } finally {
        if (browser)
            await browser.close().catch(() => {});
        await desktop.stop();
    }
});
