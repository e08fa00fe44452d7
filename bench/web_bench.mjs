// The web page's figures, printed as a table (not a test):
//   - the first frame after navigation, in a fresh browser profile each time
//   - as a phone (390x844 at 3x, touch, the CPU throttled 4x): the first
//     frame, a tap on a key of the pad until its frame is drawn (from the
//     press's time stamp and from the page's handling of it, beside the
//     browser's delivery of a press to a page of one button), and the
//     main thread's busy share on the title and on the board
//   - the main thread's busy share while idle on the title and on the board
//     (CDP Performance.getMetrics TaskDuration over a few seconds)
//   - the sizes of the WASM and the JS, plain and gzipped, and what the
//     service worker and the manifest add
//   - the cost of one key in the page (its own work, until the browser's
//     next task, and the main thread's time at a player's pace) against the
//     native headless runner's
//   - in Firefox and WebKit (WebKitGTK's MiniBrowser on a private virtual X
//     server): the first frame after navigation, and the CPU of the page's
//     content process and of the whole browser while idle on the title and
//     on the board (at a whole multiple, and between whole multiples), and on an empty page and one of a blinking character
//     for the browser's own (their processes' times in /proc over a few
//     seconds)
//   - the picture drawn whole (scaled by the game between whole multiples,
//     the frame itself at a whole multiple) and a key, on the board, at a
//     scale between whole multiples (a phone, 390x844 at 3x: 1170x877
//     device pixels; a laptop, 1366x768 at 1x: 1024x768) and at 3x (1280x720 at 2 device pixels a CSS pixel:
//     1920x1440), at 1x and with the CPU throttled 4x: the page's drawing,
//     and the main thread's time in all with the browser's painting and
//     composing; and between whole multiples again as on a device with a
//     GPU (Chromium composing with this machine's software GPU, whose name
//     is hidden from the page so that the GPU draws the picture)
//   - with the CPU throttled 4x, the page's putting into the canvas of a
//     frame that changes the whole picture (the board after the title, the
//     closing screen, the credits, the title again), with the picture at a
//     fractional scale (1366x768: 1024x768, 1.6x) and at 3x (1280x720 at 2
//     device pixels a CSS pixel: 1920x1440); the game's scaling of it is
//     in the picture drawn whole, above
//
// Run (after tools/build-web.sh, the headless runner built, and `npm ci` in tests/web):
//   node bench/web_bench.mjs [BUILD_GCC_DIR] [--engines-only]
// The page is read from build/web/page (or the folder XWORD_PAGE_DIR names)
// and served on a free loopback port; Chromium is found on PATH or named by
// CHROMIUM, Firefox and WebKit as tests/web/engines.mjs says.

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { findFirefox, openEngine, startPrivateXvfb } from '../tests/web/engines.mjs';
import { chromiumArgs as args, findChromium, gpuChromiumArgs as gpuArgs, unnamedGpu } from '../tests/web/harness.mjs';
import { servePage } from '../tools/page-server.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(path.join(repo, 'tests/web/package.json'));
const { chromium } = require('playwright-core');

const pageDir = process.env.XWORD_PAGE_DIR ? path.resolve(process.env.XWORD_PAGE_DIR) : path.join(repo, 'build/web/page');
const engineRowsOnly = process.argv.includes('--engines-only');
const buildDir = process.argv.slice(2).find((arg) => !arg.startsWith('--'));
const runner = path.join(path.resolve(buildDir || path.join(repo, 'build/gcc')), 'xword11-headless');

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Runs in the page before its own scripts: notes the times of the first and
// of the last frame drawn (putImageData, or the GPU's drawArrays) and of the
// last press.
function noteFrames() {
    const noted = (prototype, name) => {
        const drawing = prototype[name];
        prototype[name] = function (...rest) {
            const result = drawing.apply(this, rest);
            window.__lastFrameMs = performance.now();
            if (window.__firstFrameMs === undefined)
                window.__firstFrameMs = window.__lastFrameMs;
            return result;
        };
    };
    noted(CanvasRenderingContext2D.prototype, 'putImageData');
    noted(WebGL2RenderingContext.prototype, 'drawArrays');
    // The press's time stamp (when the browser made the event) and when the
    // page first handles it, before the page's own listeners.
    window.addEventListener('pointerdown', (event) => {
        window.__pressMs = event.timeStamp;
        window.__handledMs = performance.now();
    }, true);
}

// A browser on a fresh profile, its frames noted.
async function open(url) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'xword11-bench-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: findChromium(), headless: true, args, viewport: { width: 1280, height: 960 },
    });
    await context.addInitScript(noteFrames);
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(url);
    await page.waitForFunction(() => window.__firstFrameMs !== undefined, null, { timeout: 20000 });
    return {
        page,
        context,
        async close() {
            await context.close();
            fs.rmSync(profile, { recursive: true, force: true });
        },
    };
}

// A phone: a fresh context at 390x844, 3x, touch, its CPU throttled 4x
// from before the page loads, its frames and presses noted.
async function openPhone(browser, url) {
    const context = await browser.newContext({
        viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    });
    await context.addInitScript(noteFrames);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.goto(url);
    await page.waitForFunction(() => window.__firstFrameMs !== undefined, null, { timeout: 20000 });
    return { page, context };
}

// Milliseconds from a tap's press on a key of the pad to the frame it drew:
// from the press's time stamp (`whole`), and from when the page handles it
// (`page`); the rest is the browser's delivery of the press, which an empty
// page waits for as well (inputDelivery).
async function tapToFrame(page, key) {
    const box = await page.locator(`#pad button[data-key="${key}"]`).boundingBox();
    const target = (await page.evaluate(() => window.xword.keysTaken)) + 1;
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForFunction((t) => window.xword.keysTaken === t && window.xword.waiting, target, { polling: 5 });
    return page.evaluate(() => ({
        whole: window.__lastFrameMs - window.__pressMs, page: window.__lastFrameMs - window.__handledMs,
    }));
}

// Milliseconds from a tap's time stamp to its handler on a page of one
// button that does nothing else, as a phone with the CPU throttled 4x: the
// browser's delivery of a press alone (median and largest of `count`).
async function inputDelivery(browser, count) {
    const context = await browser.newContext({
        viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    });
    try {
        const page = await context.newPage();
        const cdp = await context.newCDPSession(page);
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
        await page.setContent('<meta name="viewport" content="width=device-width">' +
            '<button id="b" style="width: 200px; height: 100px">b</button>');
        await page.evaluate(() => {
            window.__presses = [];
            document.getElementById('b').addEventListener('pointerdown', (event) => {
                window.__presses.push(performance.now() - event.timeStamp);
            });
        });
        const box = await page.locator('#b').boundingBox();
        for (let i = 1; i <= count; ++i) {
            await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
            await page.waitForFunction((n) => window.__presses.length === n, i, { polling: 5 });
        }
        const delays = await page.evaluate(() => window.__presses);
        return { median: median(delays), most: Math.max(...delays) };
    } finally {
        await context.close();
    }
}

// Times each call of the page's frame drawing (xwordPage.drawFrame, or
// xwordPage.drawOnGpu where the GPU draws the picture, which the game calls
// with each frame) whose rectangles cover the whole picture.
function timeWholeFrames() {
    const draw = xwordPage.drawFrame;
    const drawOnGpu = xwordPage.drawOnGpu;
    window.__wholeFrameMs = [];
    const timed = (drawing, whole, self, rest) => {
        const start = performance.now();
        const result = drawing.apply(self, rest);
        if (whole)
            window.__wholeFrameMs.push(performance.now() - start);
        return result;
    };
    const covered = (rects) => {
        let area = 0;
        for (let i = 0; i < rects.length; i += 4)
            area += rects[i + 2] * rects[i + 3];
        return area;
    };
    xwordPage.drawFrame = function (rgba, widthPx, heightPx, rects, ...rest) {
        return timed(draw, rects.length === 0 || covered(rects) >= widthPx * heightPx, this,
            [rgba, widthPx, heightPx, rects, ...rest]);
    };
    xwordPage.drawOnGpu = function (indices, frameWidth, frameHeight, canvasWidth, canvasHeight, area, uploads, draws) {
        return timed(drawOnGpu, draws.length === 0 || covered(draws) >= canvasWidth * canvasHeight, this,
            [indices, frameWidth, frameHeight, canvasWidth, canvasHeight, area, uploads, draws]);
    };
}

// Milliseconds of the page's drawing of whole frames, CPU 4x slower, on a
// page of these options: the median and the largest over `rounds` rounds
// of the title, the board, the closing screen, the credits.
async function wholeFrameCost(browser, url, options, rounds, initScripts) {
    const context = await browser.newContext(options);
    for (const script of initScripts)
        await context.addInitScript(script);
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.xword && window.xword.ready && window.xword.frames > 0);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.evaluate(timeWholeFrames);
    const picture = await page.evaluate(() => {
        const box = document.getElementById('screen').getBoundingClientRect();
        return `${Math.round(box.width * window.devicePixelRatio)}x${Math.round(box.height * window.devicePixelRatio)}`;
    });
    let taken = 0;
    const press = async (key) => {
        ++taken;
        await page.keyboard.press(key);
        // (The title blinks: it never waits for a key alone.)
        await page.waitForFunction((t) => window.xword.keysTaken === t &&
            (window.xword.waiting || window.xword.shown.scene === 'title'), taken, { polling: 5 });
    };
    for (let i = 0; i < rounds; ++i) {
        for (const key of ['Enter', 'Escape', 'n', 'Enter', 'Enter'])
            await press(key);
    }
    const times = await page.evaluate(() => window.__wholeFrameMs);
    const gpu = await page.evaluate(() => window.xword.gpu);
    await context.close();
    return { picture, gpu, count: times.length, median: median(times), most: Math.max(...times) };
}

async function wholeFrameFigures(url) {
    const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args });
    const gpuBrowser = await chromium.launch({ executablePath: findChromium(), headless: true, args: gpuArgs });
    try {
        const laptop = { viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1 };
        for (const [name, options, on, initScripts] of [
            ['a fractional scale', laptop, browser, []],
            ['a fractional scale, with a GPU', laptop, gpuBrowser, [unnamedGpu]],
            ['3x', { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 2 }, browser, []],
        ]) {
            const cost = await wholeFrameCost(on, url, options, 5, initScripts);
            row(`CPU 4x slower: a whole frame put into the canvas at ${name} (${cost.picture}${cost.gpu ? ', by the GPU' : ''}; median, max of ${cost.count})`,
                `${cost.median.toFixed(2)} ms, ${cost.most.toFixed(2)} ms`, '< 2 ms');
        }
    } finally {
        await browser.close();
        await gpuBrowser.close();
    }
}

async function phoneFigures(url) {
    const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args });
    try {
        const firstFrames = [];
        for (let i = 0; i < 5; ++i) {
            const { page, context } = await openPhone(browser, url);
            firstFrames.push(await page.evaluate(() => window.__firstFrameMs));
            await context.close();
        }
        row('phone, CPU 4x slower: first frame after navigation (median of 5)',
            `${median(firstFrames).toFixed(0)} ms (${firstFrames.map((v) => v.toFixed(0)).join(', ')})`, '< 500 ms');
        const { page, context } = await openPhone(browser, url);
        row('phone, CPU 4x slower: main thread busy on the title (10 s)', `${(await busyShare(page, 10)).toFixed(2)} %`,
            '< 0.2 %');
        await tapToFrame(page, 'a');
        const taps = [];
        for (let i = 0; i < 40; ++i)
            taps.push(await tapToFrame(page, i % 2 ? 'ArrowLeft' : 'ArrowRight'));
        for (let i = 0; i < 20; ++i)
            taps.push(await tapToFrame(page, 'q'));
        const figure = (values) => `${median(values).toFixed(1)} ms, ${Math.max(...values).toFixed(1)} ms`;
        row('phone, CPU 4x slower: tap on a pad key to its frame, from the press\'s time stamp (median, max of 60)',
            figure(taps.map((tap) => tap.whole)), '< 16 ms');
        row('phone, CPU 4x slower: tap on a pad key to its frame, from the page\'s handling of the press (median, max of 60)',
            figure(taps.map((tap) => tap.page)), '< 16 ms');
        const delivery = await inputDelivery(browser, 60);
        row('phone, CPU 4x slower: a tap\'s delivery alone, its time stamp to its handler on a page of one button (median, max of 60)',
            `${delivery.median.toFixed(1)} ms, ${delivery.most.toFixed(1)} ms`);
        row('phone, CPU 4x slower: main thread busy on the board (10 s)', `${(await busyShare(page, 10)).toFixed(2)} %`,
            '< 0.2 %');
        await context.close();
    } finally {
        await browser.close();
    }
}

// The main thread's time spent in tasks so far, in seconds (CDP
// Performance.getMetrics TaskDuration), read through a session of its own.
async function taskClock(page) {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Performance.enable');
    return {
        read: async () =>
            (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value,
        close: () => cdp.detach(),
    };
}

// The share of the main thread's time spent in tasks over `seconds`, once
// the page has settled for two seconds (the start-up's or the last key's
// work done).
async function busyShare(page, seconds) {
    // (The garbage of the figures before collected first: a collection
    // they leave for later is no work of the page's while it waits.)
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('HeapProfiler.collectGarbage');
    await cdp.detach();
    await sleep(2000);
    const clock = await taskClock(page);
    const before = await clock.read();
    const start = performance.now();
    await sleep(seconds * 1000);
    const busy = (await clock.read()) - before;
    const elapsed = (performance.now() - start) / 1000;
    await clock.close();
    return (100 * busy) / elapsed;
}

// Milliseconds per key in the page, from the key's dispatch on the document
// until the game has taken it and waits again, measured on the page (its
// callers press 200 keys first, so that the browser runs the game's
// optimised code, as it does a moment into play): the mean over `count`
// keys of
//   - its own work: the key's event and what the game does with it, which
//     all runs in the task of the event (the game resumes in its promise's
//     continuation), timed without leaving that task;
//   - until the browser's next task can run: its own work and what the
//     browser does at the end of the task (a low-latency canvas is presented
//     there, copied whole).
async function pageKeyCost(page, count) {
    return page.evaluate(async (n) => {
        const hop = () => new Promise((resolve) => {
            const channel = new MessageChannel();
            channel.port1.onmessage = resolve;
            channel.port2.postMessage(0);
        });
        const press = (i) => document.dispatchEvent(new KeyboardEvent('keydown',
            { key: i % 2 ? 'ArrowLeft' : 'ArrowRight', code: i % 2 ? 'ArrowLeft' : 'ArrowRight', bubbles: true,
                cancelable: true }));
        let ownMs = 0;
        for (let i = 0; i < n; ++i) {
            const target = window.xword.keysTaken + 1;
            const start = performance.now();
            press(i);
            let turns = 0;
            while (!(window.xword.keysTaken === target && window.xword.waiting)) {
                if (++turns > 100000)
                    throw new Error('the game did not take the key in the task of its event');
                await Promise.resolve();
            }
            ownMs += performance.now() - start;
            await hop();
        }
        const start = performance.now();
        for (let i = 0; i < n; ++i) {
            const target = window.xword.keysTaken + 1;
            press(i);
            while (!(window.xword.keysTaken === target && window.xword.waiting))
                await hop();
        }
        return { own: ownMs / n, task: (performance.now() - start) / n };
    }, count);
}

// The main thread's time per key at a player's pace (a key every 50 ms),
// all of it: the key's own work and the page's and canvas's drawing of it.
async function pacedKeyCost(page, count) {
    await sleep(1000);
    const clock = await taskClock(page);
    const idleStart = await clock.read();
    await sleep(2000);
    const idlePerMs = ((await clock.read()) - idleStart) / 2000;
    const before = await clock.read();
    const start = performance.now();
    await page.evaluate(async (n) => {
        for (let i = 0; i < n; ++i) {
            document.dispatchEvent(new KeyboardEvent('keydown',
                { key: i % 2 ? 'ArrowLeft' : 'ArrowRight', code: i % 2 ? 'ArrowLeft' : 'ArrowRight', bubbles: true,
                    cancelable: true }));
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
    }, count);
    await sleep(500);
    const busy = (await clock.read()) - before - idlePerMs * (performance.now() - start);
    await clock.close();
    return (1000 * busy) / count;
}

// The same through the browser's input, as a player's key: press, then poll.
async function pressedKeyCost(page, count) {
    const start = performance.now();
    for (let i = 0; i < count; ++i) {
        const target = (await page.evaluate(() => window.xword.keysTaken)) + 1;
        await page.keyboard.press('ArrowRight');
        await page.waitForFunction((t) => window.xword.keysTaken === t && window.xword.waiting, target, { polling: 1 });
    }
    return (performance.now() - start) / count;
}

// Milliseconds to draw the whole picture again (the median of `count`): from
// the layout's word that the picture's size changed, as it says it after a
// resize, until the picture is in the canvas; the game waits on the board
// meanwhile, and wakes to draw it. Null for a page that draws nothing then
// (one that leaves the scaling to the browser).
async function wholePictureMs(page, count) {
    return page.evaluate(async (n) => {
        const hop = () => new Promise((resolve) => {
            const channel = new MessageChannel();
            channel.port1.onmessage = resolve;
            channel.port2.postMessage(0);
        });
        // The canvas's drawing, or the GPU's: the time it returns, and the
        // time the GPU has done what it was given.
        const draw = xwordPage.drawFrame;
        const drawOnGpu = xwordPage.drawOnGpu;
        xwordPage.drawFrame = function (...rest) {
            draw.apply(this, rest);
            window.__drawnMs = window.__finishedMs = performance.now();
        };
        xwordPage.drawOnGpu = function (...rest) {
            const result = drawOnGpu.apply(this, rest);
            window.__drawnMs = performance.now();
            document.getElementById('screen-gpu').getContext('webgl2').finish();
            window.__finishedMs = performance.now();
            return result;
        };
        const canvas = document.getElementById('screen');
        const times = [];
        const finished = [];
        try {
            for (let i = 0; i < n; ++i) {
                const frames = window.xword.frames;
                const start = performance.now();
                canvas.dispatchEvent(new Event('picturesize'));
                while (window.xword.frames === frames) {
                    if (performance.now() - start > 1000)
                        return null;
                    await hop();
                }
                times.push(window.__drawnMs - start);
                finished.push(window.__finishedMs - start);
            }
        } finally {
            xwordPage.drawFrame = draw;
            xwordPage.drawOnGpu = drawOnGpu;
        }
        const middle = (values) => values.sort((a, b) => a - b)[Math.floor(n / 2)];
        return { ms: middle(times), finishedMs: middle(finished), gpu: window.xword.gpu };
    }, count);
}

// The main thread's time per whole picture, all of it (the page's drawing,
// and the browser's painting and composing of the page after it), over
// `count` pictures 80 ms apart, less as many calls into the page that do
// nothing (the way the pictures are asked for).
async function wholePictureTaskMs(page, count) {
    const clock = await taskClock(page);
    const spent = async (body) => {
        const before = await clock.read();
        for (let i = 0; i < count; ++i) {
            await page.evaluate(body);
            await sleep(80);
        }
        return (await clock.read()) - before;
    };
    await sleep(500);
    const idle = await spent(() => 0);
    const drawn = await spent(() => document.getElementById('screen').dispatchEvent(new Event('picturesize')));
    await clock.close();
    return ((drawn - idle) * 1000) / count;
}

// The picture drawn whole and a key on the board, in a context of these
// options, at 1x and with the CPU throttled 4x.
async function pictureFigures(browser, url, what, options, initScripts = []) {
    const context = await browser.newContext(options);
    for (const script of initScripts)
        await context.addInitScript(script);
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.xword && window.xword.ready, null,
        { timeout: 20000 });
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.xword.keysTaken === 1 && window.xword.waiting);
    const canvas = await page.evaluate(() => {
        const element = document.getElementById('screen');
        return `canvas ${element.width}x${element.height}, picture ${element.dataset.deviceWidth}x${element.dataset.deviceHeight}`;
    });
    const cdp = await context.newCDPSession(page);
    for (const rate of [1, 4]) {
        await cdp.send('Emulation.setCPUThrottlingRate', { rate });
        const cpu = rate === 1 ? '' : ', CPU 4x slower';
        await wholePictureMs(page, 5);
        const whole = await wholePictureMs(page, 31);
        row(`${what}${cpu}: the picture drawn whole (median of 31; ${canvas}${whole?.gpu ? ', by the GPU' : ''})`,
            whole === null ? 'not drawn by the page' : `${whole.ms.toFixed(2)} ms`, rate === 4 ? '< 2 ms' : '');
        // (The GPU here is a software one, in a process of its own that the
        // throttling leaves alone.)
        if (whole?.gpu)
            row(`${what}${cpu}: the picture drawn whole, until this machine's software GPU has drawn it`,
                `${whole.finishedMs.toFixed(2)} ms`);
        row(`${what}${cpu}: the picture drawn whole, the main thread's time in all (the page's painting and composing too; 31)`,
            `${(await wholePictureTaskMs(page, 31)).toFixed(2)} ms`);
        await pageKeyCost(page, 200);
        const key = await pageKeyCost(page, 200);
        // (The key's target is the page's at full speed; throttled, the
        // figure is there to compare.)
        row(`${what}${cpu}: one arrow key in the page, its own work (dispatch to waiting again)`,
            `${key.own.toFixed(3)} ms`, rate === 1 ? '< 0.2 ms' : '');
        row(`${what}${cpu}: one arrow key in the page, until the browser's next task`, `${key.task.toFixed(3)} ms`);
    }
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    row(`${what}: the main thread's time per arrow key at a key every 50 ms`,
        `${(await pacedKeyCost(page, 100)).toFixed(2)} ms`);
    row(`${what}: main thread busy on the board (5 s)`, `${(await busyShare(page, 5)).toFixed(2)} %`, '0 %');
    await context.close();
}

function nativeRunMs(keys) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'xword11-bench-run-'));
    const start = process.hrtime.bigint();
    execFileSync(runner, ['--dir', dir, '--keys', keys]);
    const ms = Number(process.hrtime.bigint() - start) / 1e6;
    fs.rmSync(dir, { recursive: true, force: true });
    return ms;
}

function nativeKeyCost(count) {
    const moves = Array(count).fill('RIGHT').join(' ');
    const best = (keys) => Math.min(...Array.from({ length: 5 }, () => nativeRunMs(keys)));
    return (best(`ENTER ${moves} ESC N ENTER`) - best('ENTER ESC N ENTER')) / count;
}

// The processes descending from `pid` (itself included), with their names.
function processTree(pid) {
    const parents = new Map();
    for (const entry of fs.readdirSync('/proc')) {
        if (!/^[0-9]+$/.test(entry))
            continue;
        try {
            const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
            parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
        } catch {
            // gone meanwhile
        }
    }
    const tree = [pid];
    for (let i = 0; i < tree.length; ++i) {
        for (const [child, parent] of parents) {
            if (parent === tree[i])
                tree.push(child);
        }
    }
    return tree.map((p) => {
        try {
            return { pid: p, name: fs.readFileSync(`/proc/${p}/comm`, 'utf8').trim() };
        } catch {
            return null;
        }
    }).filter(Boolean);
}

// A process's user and system time so far, in clock ticks (0 once gone).
function cpuTicks(pid) {
    try {
        const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
        const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        return Number(fields[11]) + Number(fields[12]);
    } catch {
        return 0;
    }
}

const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK']).toString().trim());

// The page's content processes (Firefox's web content, WebKit's web process).
const isContentProcess = (name) => /^(Isolated Web Co|Web Content|WebKitWebProces)/.test(name);

// Per cent of one core used over `seconds`, once the page has settled for
// five seconds (Firefox's page process still works for some seconds after
// the page started, and after the first key): by the content processes, and
// by every process of the browser.
async function processShares(rootPid, seconds) {
    await sleep(5000);
    const tree = processTree(rootPid);
    const ticks = () => tree.map((p) => cpuTicks(p.pid));
    const before = ticks();
    const start = performance.now();
    await sleep(seconds * 1000);
    const after = ticks();
    const elapsed = (performance.now() - start) / 1000;
    const share = (keep) => (100 * tree.reduce((sum, p, i) => sum + (keep(p) ? after[i] - before[i] : 0), 0)) /
        ticksPerSecond / elapsed;
    return { content: share((p) => isContentProcess(p.name)), all: share(() => true) };
}

const shares = ({ content, all }) => `${content.toFixed(1)} % content, ${all.toFixed(1)} % all`;

const blinkingPage = 'data:text/html,' + encodeURIComponent(
    '<!DOCTYPE html><body style="background:#000;color:#fff"><p id="c">_</p><script>' +
    'setInterval(() => { const c = document.getElementById("c"); c.textContent = c.textContent === "_" ? " " : "_"; },' +
    ' 375);</script>');

// The first frame and the idle CPU of the page in Firefox or WebKit.
async function engineFigures(engine, url, display) {
    const name = engine === 'firefox' ? 'Firefox' : 'WebKit';
    const firstFrames = [];
    for (let i = 0; i < 5; ++i) {
        const browser = await openEngine(engine, url, { display });
        try {
            await browser.first.waitForFunction(() => window.xword.firstFrameMs !== null, null, {});
            firstFrames.push(await browser.first.evaluate(() => window.xword.firstFrameMs));
        } finally {
            await browser.close();
        }
    }
    row(`${name}: first frame after navigation (median of 5, fresh profile)`,
        `${median(firstFrames).toFixed(0)} ms (${firstFrames.map((v) => v.toFixed(0)).join(', ')})`, '< 500 ms');
    // The browser's own, against which the page's figures stand: an empty
    // page, and one whose only change is a character that blinks as often
    // as the title changes (every 375 ms), opened the same way.
    for (const [what, url] of [['an empty page', 'about:blank'], ['a page of one blinking character', blinkingPage]]) {
        const other = await openEngine(engine, url, { display, ready: false });
        try {
            row(`${name}: CPU of one core on ${what} (5 s; the browser's own)`,
                shares(await processShares(other.rootPid, 5)));
        } finally {
            await other.close();
        }
    }
    // At twice the screen (the browser enlarges the canvas), and between
    // whole multiples (the GPU or the scaler draws the picture).
    for (const [where, size] of [['', undefined], [' between whole multiples', { width: 1000, height: 900 }]]) {
        const browser = await openEngine(engine, url, { display, size });
        try {
            const tab = browser.first;
            const title = await processShares(browser.rootPid, 5);
            const drawer = await tab.evaluate(() => {
                const screen = document.getElementById('screen');
                return `picture ${screen.dataset.deviceWidth}x${screen.dataset.deviceHeight}` +
                    (window.xword.gpu ? ', by the GPU' : '');
            });
            row(`${name}${where}: CPU of one core idle on the title (5 s; ${drawer})`, shares(title),
                'near Chromium\'s');
            await tab.keyboard.press('Enter');
            await tab.waitForFunction(() => window.xword.keysTaken === 1 && window.xword.waiting, null, {});
            row(`${name}${where}: CPU of one core idle on the board (5 s)`,
                shares(await processShares(browser.rootPid, 5)), '0 %');
        } finally {
            await browser.close();
        }
    }
}

async function allEngineFigures(url) {
    await engineFigures('firefox', url);
    const xvfb = await startPrivateXvfb();
    try {
        await engineFigures('webkit', url, xvfb.display);
    } finally {
        await xvfb.stop();
    }
}

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

const rows = [];
const row = (what, value, target = '') => rows.push([what, value, target]);

for (const name of ['xword11.wasm', 'xword11.js', 'index.html', 'page.css', 'loading.js', 'layout.js', 'words.js']) {
    const data = fs.readFileSync(path.join(pageDir, name));
    const gzipped = zlib.gzipSync(data, { level: 9 }).length;
    row(`${name} size (plain / gzip -9)`, `${kb(data.length)} / ${kb(gzipped)}`,
        name.endsWith('.wasm') ? '< 300 KB' : '');
}
// What the page's offline copy adds: the service worker and the manifest,
// each gzipped as a server sends it (the icons are PNGs, fetched once).
const offlineFiles = ['sw.js', 'manifest.webmanifest'].map((name) => fs.readFileSync(path.join(pageDir, name)));
row('sw.js + manifest.webmanifest size (plain / gzip -9)',
    `${kb(offlineFiles.reduce((sum, data) => sum + data.length, 0))} / ` +
    `${kb(offlineFiles.reduce((sum, data) => sum + zlib.gzipSync(data, { level: 9 }).length, 0))}`,
    '< 15 KB with the key pad and clue text');

// Chromium's figures: the first frame, the main thread's idle share, the
// cost of a key, and the phone's.
async function chromiumFigures(server) {
    const firstFrames = [];
    for (let i = 0; i < 5; ++i) {
        const browser = await open(server.url);
        firstFrames.push(await browser.page.evaluate(() => window.__firstFrameMs));
        await browser.close();
    }
    row('first frame after navigation (median of 5, fresh profile)',
        `${median(firstFrames).toFixed(0)} ms (${firstFrames.map((v) => v.toFixed(0)).join(', ')})`, '< 500 ms');

    const browser = await open(server.url);
    const { page } = browser;
    row('main thread busy on the title (5 s)', `${(await busyShare(page, 5)).toFixed(2)} %`, '< 2 %');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.xword.keysTaken === 1 && window.xword.waiting);
    row('main thread busy on the board (5 s)', `${(await busyShare(page, 5)).toFixed(2)} %`, '< 2 %');

    const keys = 300;
    await pageKeyCost(page, 200);
    const inPage = await pageKeyCost(page, keys);
    const pressed = await pressedKeyCost(page, 100);
    const paced = await pacedKeyCost(page, 100);
    await browser.close();
    const native = nativeKeyCost(keys);
    row('one arrow key in the page, its own work (dispatch to waiting again)', `${inPage.own.toFixed(3)} ms`,
        '< 0.2 ms');
    row('one arrow key in the page, until the browser\'s next task', `${inPage.task.toFixed(3)} ms`);
    row('the main thread\'s time per arrow key at a key every 50 ms', `${paced.toFixed(2)} ms`);
    row('one arrow key pressed through the browser (CDP round trips)', `${pressed.toFixed(3)} ms`);
    row('one arrow key in the native headless runner', `${native.toFixed(3)} ms`);
    row('page / native per key (its own work)', `${(inPage.own / native).toFixed(1)}x`);
    await phoneFigures(server.url);
    const pictureBrowser = await chromium.launch({ executablePath: findChromium(), headless: true, args });
    try {
        await pictureFigures(pictureBrowser, server.url, 'phone 390x844 at 3x, between whole multiples',
            { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
        await pictureFigures(pictureBrowser, server.url, 'laptop 1366x768 at 1x, between whole multiples',
            { viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1 });
        await pictureFigures(pictureBrowser, server.url, 'page 1280x720 at 2 device pixels a CSS pixel, 3x',
            { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 2 });
    } finally {
        await pictureBrowser.close();
    }
    // As on a device with a GPU: Chromium composes the page with its GPU,
    // this machine's software one (SwiftShader), whose name is hidden from
    // the page, which would otherwise leave the picture to the scaler.
    const gpuBrowser = await chromium.launch({ executablePath: findChromium(), headless: true, args: gpuArgs });
    try {
        await pictureFigures(gpuBrowser, server.url, 'with a GPU: phone 390x844 at 3x, between whole multiples',
            { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
            [unnamedGpu]);
        await pictureFigures(gpuBrowser, server.url, 'with a GPU: laptop 1366x768 at 1x, between whole multiples',
            { viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1 }, [unnamedGpu]);
    } finally {
        await gpuBrowser.close();
    }
    await wholeFrameFigures(server.url);
}

const server = await servePage(pageDir);
try {
    if (!engineRowsOnly)
        await chromiumFigures(server);
    await allEngineFigures(server.url);
} finally {
    server.stop();
}

const width = Math.max(...rows.map((r) => r[0].length));
const valueWidth = Math.max(...rows.map((r) => r[1].length));
const versionOf = (program) => execFileSync(program, ['--version'], { stdio: ['ignore', 'pipe', 'ignore'] }).toString().trim();
console.log(`Chromium: ${versionOf(findChromium())}; Firefox: ${versionOf(findFirefox())}`);
for (const [what, value, target] of rows)
    console.log(`${what.padEnd(width)}  ${value.padEnd(valueWidth)}  ${target ? `target ${target}` : ''}`);
