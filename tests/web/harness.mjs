// What the page's browser tests share: a headless Chromium with a profile of
// its own, the page's window.xword state, the canvas's pixels, and the
// headless runner's screens for the same keys.
//
// Environment (set by tests/web_browser_test.sh):
//   XWORD_PAGE_URL    the page, served over http
//   XWORD_WEB_DIR     the built pages' folder (page/, page-without-fsync/)
//   XWORD_HEADLESS    the headless runner (the reference screens)
//   XWORD_FAILURES    where differing screens are written (expected/actual PNGs)
//   CHROMIUM          the browser (else chromium or chromium-browser on PATH)

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { PNG } from 'pngjs';
import { chromium } from 'playwright-core';

export const pageUrl = process.env.XWORD_PAGE_URL;
// The same page built with the save's fsyncs left out.
export const pageWithoutFsyncUrl = process.env.XWORD_PAGE_WITHOUT_FSYNC_URL;
export const webDir = process.env.XWORD_WEB_DIR;
export const runner = process.env.XWORD_HEADLESS;
export const failuresDir = process.env.XWORD_FAILURES || path.join(process.cwd(), 'web-failures');

// How long the game may take for one step (a key's work, a reload, a start).
export const stepTimeoutMs = 20000;

export function findChromium() {
    if (process.env.CHROMIUM)
        return process.env.CHROMIUM;
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
        for (const name of ['chromium', 'chromium-browser']) {
            const candidate = path.join(dir, name);
            if (fs.existsSync(candidate))
                return candidate;
        }
    }
    throw new Error('no Chromium: put chromium on PATH or name it in CHROMIUM');
}

export const chromiumArgs = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync',
];

// Chromium composing the page with its GPU: this machine's is SwiftShader,
// a software one.
export const gpuChromiumArgs = chromiumArgs.filter((arg) => arg !== '--disable-gpu')
    .concat(['--use-angle=swiftshader', '--enable-unsafe-swiftshader']);

// Runs in a page before its own scripts: the GPU does not say its name, as
// a device's may not, so that this machine's software GPU stands for a
// device's (a GPU that names itself a software one is left alone).
export function unnamedGpu() {
    const getExtension = WebGL2RenderingContext.prototype.getExtension;
    WebGL2RenderingContext.prototype.getExtension = function (name, ...rest) {
        return name === 'WEBGL_debug_renderer_info' ? null : getExtension.call(this, name, ...rest);
    };
}

// The runner's screen ({ width, height, rgb }) as the page's canvas holds it
// for a picture of width x height device pixels, written from the
// definition, apart from the game's scaler (and run in the page by the
// probe too, so it uses nothing around it). At a whole multiple of 640x480
// the canvas holds the screen itself. At any other size, the screen in the
// largest 4:3 area, black around it: the screen made k times as large along
// each axis by repeating each pixel (k = ceil(area / screen), 1 for an area
// smaller than the screen), then each output pixel the mean of the pixels
// of the large screen it covers, each by the part of it that lies there,
// rounded to the nearest level, halves up.
export function scaledScreen(screen, width, height) {
    if (width >= 640 && width % 640 === 0 && height % 480 === 0)
        return screen;
    let areaWidth = width;
    let areaHeight = Math.floor((width * 3) / 4);
    if (areaHeight > height) {
        areaHeight = height;
        areaWidth = Math.floor((height * 4) / 3);
    }
    const left = Math.floor((width - areaWidth) / 2);
    const top = Math.floor((height - areaHeight) / 2);
    // Along an axis: for each output position, the screen positions it
    // covers, each with the length of it there (in 1/outputLength of a pixel
    // of the large screen); and the large screen's length.
    const along = (screenLength, outputLength) => {
        const k = Math.max(1, Math.ceil(outputLength / screenLength));
        const large = k * screenLength;
        const taps = [];
        for (let i = 0; i < outputLength; ++i) {
            const begin = i * large;
            const end = (i + 1) * large;
            const covered = new Map();
            for (let j = Math.floor(begin / outputLength); j * outputLength < end; ++j) {
                const position = Math.floor(j / k);
                const length = Math.min(end, (j + 1) * outputLength) - Math.max(begin, j * outputLength);
                covered.set(position, (covered.get(position) || 0) + length);
            }
            taps.push([...covered]);
        }
        return { taps, large };
    };
    const columns = along(screen.width, areaWidth);
    const rows = along(screen.height, areaHeight);
    const total = columns.large * rows.large;
    const rgb = new Uint8Array(width * height * 3);
    for (let y = 0; y < areaHeight; ++y) {
        for (let x = 0; x < areaWidth; ++x) {
            const at = 3 * ((top + y) * width + left + x);
            for (let channel = 0; channel < 3; ++channel) {
                let sum = 0;
                for (const [row, rowLength] of rows.taps[y]) {
                    for (const [column, columnLength] of columns.taps[x])
                        sum += rowLength * columnLength * screen.rgb[3 * (row * screen.width + column) + channel];
                }
                rgb[at + channel] = Math.floor((2 * sum + total) / (2 * total));
            }
        }
    }
    return { width, height, rgb };
}

// The pixels of `shot` (RGBA) in the `width` x `height` area from (left,
// top) that are not the colour of `screen`'s pixel (RGB) under their
// middles: the screen enlarged nearest-neighbour to the area.
export function pixelsUnlikeNearest(shot, left, top, width, height, screen) {
    let differing = 0;
    for (let y = 0; y < height; ++y) {
        const row = Math.floor(((y + 0.5) * screen.height) / height);
        for (let x = 0; x < width; ++x) {
            const from = 3 * (row * screen.width + Math.floor(((x + 0.5) * screen.width) / width));
            const at = 4 * ((top + y) * shot.width + left + x);
            if ([0, 1, 2].some((channel) => shot.data[at + channel] !== screen.rgb[from + channel]))
                ++differing;
        }
    }
    return differing;
}

// The pixels of the game area on the page's screen (a Chromium page or an
// engine's tab) that are not those of the runner's `screen` as the page
// shows it there: scaled as the canvas holds it (scaledScreen), and at a
// whole multiple, where the canvas holds the screen itself, enlarged by the
// browser nearest-neighbour; with the area, in device pixels.
export async function areaPixelsUnlike(page, screen) {
    const area = await page.evaluate(() => {
        const box = document.getElementById('play').getBoundingClientRect();
        const ratio = window.devicePixelRatio;
        return { left: Math.round(box.left * ratio), top: Math.round(box.top * ratio),
                 width: Math.round(box.width * ratio), height: Math.round(box.height * ratio) };
    });
    const shot = PNG.sync.read(await page.screenshot());
    if (area.width % 640 === 0 && area.height % 480 === 0)
        return { differing: pixelsUnlikeNearest(shot, area.left, area.top, area.width, area.height, screen), area };
    const want = scaledScreen(screen, area.width, area.height);
    let differing = 0;
    for (let y = 0; y < area.height; ++y) {
        for (let x = 0; x < area.width; ++x) {
            const at = 4 * ((area.top + y) * shot.width + area.left + x), from = 3 * (y * want.width + x);
            if ([0, 1, 2].some((c) => shot.data[at + c] !== want.rgb[from + c]))
                ++differing;
        }
    }
    return { differing, area };
}

// Runs in the page before its own scripts, at every load: reads the canvas
// and compares it with screens handed over from the test, scaled as the
// canvas holds them at its size (scaledScreen), and notes each keydown as it
// leaves the document (so whether the page prevented its default).
function pageProbe() {
    const expected = new Map();
    const keydowns = [];
    window.addEventListener('keydown', (event) => {
        keydowns.push({
            key: event.key, code: event.code, shift: event.shiftKey, ctrl: event.ctrlKey, alt: event.altKey,
            meta: event.metaKey, prevented: event.defaultPrevented,
        });
    });
    // The shown canvas's rows that the game area shows: the canvas stands
    // in the area from its top, as wide, and the area cuts off what is below
    // it. Where the GPU's canvas is shown over the game's, its pixels as the
    // page shows them (copied into a canvas of the probe's own).
    const canvasPixels = () => {
        const gpu = document.getElementById('screen-gpu');
        const canvas = gpu && !gpu.hidden ? gpu : document.getElementById('screen');
        if (!canvas)
            return null;
        const area = document.getElementById('play').getBoundingClientRect();
        const box = canvas.getBoundingClientRect();
        const width = Math.min(canvas.width, Math.round((canvas.width * area.width) / box.width));
        const height = Math.min(canvas.height, Math.round((canvas.height * area.height) / box.height));
        if (canvas === gpu) {
            const copy = document.createElement('canvas');
            copy.width = width;
            copy.height = height;
            const context = copy.getContext('2d', { willReadFrequently: true });
            context.drawImage(gpu, 0, 0);
            return { width, height, data: context.getImageData(0, 0, width, height).data };
        }
        return { width, height, data: canvas.getContext('2d').getImageData(0, 0, width, height).data };
    };
    window.__xwordProbe = {
        keydowns,
        // An RGB screen, base64, kept under a name for matches().
        setExpected(name, width, height, base64) {
            const text = atob(base64);
            const rgb = new Uint8Array(text.length);
            for (let i = 0; i < text.length; ++i)
                rgb[i] = text.charCodeAt(i);
            expected.set(name, { width, height, rgb });
        },
        // True when the canvas shows the named screen exactly, as it holds
        // it at its size, every pixel opaque.
        matches(name) {
            const got = canvasPixels();
            if (!got)
                return false;
            const want = this.scaled(name, got.width, got.height);
            if (got.width !== want.width || got.height !== want.height)
                return false;
            const n = want.width * want.height;
            for (let i = 0; i < n; ++i) {
                const d = got.data;
                if (d[4 * i] !== want.rgb[3 * i] || d[4 * i + 1] !== want.rgb[3 * i + 1] ||
                    d[4 * i + 2] !== want.rgb[3 * i + 2] || d[4 * i + 3] !== 255)
                    return false;
            }
            return true;
        },
        // The named screen as the canvas holds it at this size, kept.
        scaled(name, width, height) {
            const screen = expected.get(name);
            if (screen.width === width && screen.height === height)
                return screen;
            const key = `${width}x${height}`;
            if (!screen.scaledTo || screen.scaledTo.key !== key)
                screen.scaledTo = { key, screen: scaledScreen(screen, width, height) };
            return screen.scaledTo.screen;
        },
        // The canvas as RGBA, base64.
        grab() {
            const got = canvasPixels();
            if (!got)
                return null;
            let text = '';
            for (let i = 0; i < got.data.length; i += 0x8000)
                text += String.fromCharCode.apply(null, got.data.subarray(i, i + 0x8000));
            return { width: got.width, height: got.height, base64: btoa(text) };
        },
    };
}

// The probe as a script to run in a page before its own, with the reference
// scaler it compares scaled screens with.
export const pageProbeSource = `${scaledScreen}\n(${pageProbe})();`;

// Waits until the page's game has started.
export async function untilReady(page) {
    await page.waitForFunction(() => window.xword && window.xword.ready, null, { timeout: stepTimeoutMs });
}

// The page at `url` in the context's first tab (a new one when it has none),
// the page probe and `initScripts` run in every page before its own scripts,
// with the errors the page throws; with `ready`, once its game has started.
async function loadPage(context, url, initScripts, ready) {
    await context.addInitScript({ content: pageProbeSource });
    for (const script of initScripts)
        await context.addInitScript(script);
    const page = context.pages()[0] || (await context.newPage());
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.goto(url);
    if (ready)
        await untilReady(page);
    return { page, errors };
}

// A browser with a fresh profile of its own (kept across reloads), on the
// page; `initScripts` run in every page before its own scripts, and with
// `ready` false the page's game need not start.
export async function openPage(url = pageUrl, { initScripts = [], ready = true } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'xword11-profile-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: findChromium(),
        headless: true,
        args: chromiumArgs,
        viewport: { width: 1280, height: 960 },
    });
    const { page, errors } = await loadPage(context, url, initScripts, ready);
    return {
        page,
        context,
        errors,
        async close() {
            await context.close();
            fs.rmSync(profile, { recursive: true, force: true });
        },
    };
}

export const xwordState = (page) =>
    page.evaluate(() => ({
        keysTaken: window.xword.keysTaken, waiting: window.xword.waiting, ended: window.xword.ended,
        frames: window.xword.frames, ready: window.xword.ready,
    }));

// Waits until the game has taken `count` keys and waits for the next one.
export async function untilWaitingAfter(page, count) {
    try {
        await page.waitForFunction((n) => window.xword.keysTaken === n && window.xword.waiting, count,
            { timeout: stepTimeoutMs, polling: 5 });
    } catch (error) {
        const state = await xwordState(page);
        throw new Error(`the game did not come to wait after key ${count}: ${JSON.stringify(state)}`);
    }
}

export function readPng(file) {
    const png = PNG.sync.read(fs.readFileSync(file));
    const rgb = Buffer.alloc(png.width * png.height * 3);
    for (let i = 0; i < png.width * png.height; ++i) {
        rgb[3 * i] = png.data[4 * i];
        rgb[3 * i + 1] = png.data[4 * i + 1];
        rgb[3 * i + 2] = png.data[4 * i + 2];
    }
    return { width: png.width, height: png.height, rgb };
}

function writeRgbaPng(file, width, height, rgba) {
    const png = new PNG({ width, height });
    rgba.copy(png.data);
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, PNG.sync.write(png));
}

function writeRgbPng(file, width, height, rgb) {
    const rgba = Buffer.alloc(width * height * 4, 255);
    for (let i = 0; i < width * height; ++i)
        rgba.set(rgb.subarray(3 * i, 3 * i + 3), 4 * i);
    writeRgbaPng(file, width, height, rgba);
}

// The headless runner's screens for the keys, in a directory of its own
// (a fresh one, or `dir` as left by an earlier run), with the runner's
// `options` (--failing-saves): the screen before key n as screens[n - 1]
// (n from 1), the last one as final; what the game's narration had said at
// each of them (what the page's live region then holds) as words[n - 1], and
// at the last one as finalWords.
export function runnerScreens(keys, dir = fs.mkdtempSync(path.join(os.tmpdir(), 'xword11-runner-')), options = []) {
    if (!runner)
        throw new Error('XWORD_HEADLESS names no headless runner');
    const out = fs.mkdtempSync(path.join(os.tmpdir(), 'xword11-screens-'));
    execFileSync(runner, ['--dir', dir, '--out', out, '--words', ...options, '--keys', keys]);
    const screens = [];
    for (let n = 1; fs.existsSync(path.join(out, `${String(n).padStart(4, '0')}.png`)); ++n)
        screens.push(path.join(out, `${String(n).padStart(4, '0')}.png`));
    const words = fs.readFileSync(path.join(out, 'words.txt'), 'latin1').split('\n').slice(0, screens.length + 1);
    return {
        dir, screens, final: path.join(out, 'final.png'),
        words: words.slice(0, screens.length), finalWords: words[screens.length],
    };
}

// Hands a runner screen to the page under a name.
export async function handOver(page, name, file) {
    const { width, height, rgb } = readPng(file);
    await page.evaluate(([n, w, h, b]) => window.__xwordProbe.setExpected(n, w, h, b),
        [name, width, height, rgb.toString('base64')]);
}

// Checks the canvas shows the runner's screen `file`; else writes both under
// the failures directory as LABEL-expected.png and LABEL-actual.png and
// throws naming them.
export async function expectScreen(page, label, file) {
    await handOver(page, label, file);
    if (await page.evaluate((n) => window.__xwordProbe.matches(n), label))
        return;
    throw new Error(await screenDiffers(page, label, file));
}

// Polls until the canvas shows the runner's screen `file` (a blinking screen
// shows it only part of the time).
export async function untilScreen(page, label, file) {
    await handOver(page, label, file);
    try {
        await page.waitForFunction((n) => window.__xwordProbe.matches(n), label,
            { timeout: stepTimeoutMs, polling: 10 });
    } catch {
        throw new Error(await screenDiffers(page, label, file));
    }
}

async function screenDiffers(page, label, file) {
    const grabbed = await page.evaluate(() => window.__xwordProbe.grab());
    const expected = path.join(failuresDir, `${label}-expected.png`);
    const actual = path.join(failuresDir, `${label}-actual.png`);
    fs.mkdirSync(failuresDir, { recursive: true });
    fs.copyFileSync(file, expected);
    if (!grabbed)
        return `${label}: the page has no canvas#screen; expected ${expected}`;
    const rgba = Buffer.from(grabbed.base64, 'base64');
    writeRgbaPng(actual, grabbed.width, grabbed.height, rgba);
    const runnerScreen = readPng(file);
    const want = scaledScreen(runnerScreen, grabbed.width, grabbed.height);
    if (want !== runnerScreen)
        writeRgbPng(expected, want.width, want.height, want.rgb);
    let differing = 0;
    if (want.width === grabbed.width && want.height === grabbed.height) {
        for (let i = 0; i < want.width * want.height; ++i) {
            if (rgba[4 * i] !== want.rgb[3 * i] || rgba[4 * i + 1] !== want.rgb[3 * i + 1] ||
                rgba[4 * i + 2] !== want.rgb[3 * i + 2] || rgba[4 * i + 3] !== 255)
                ++differing;
        }
    }
    const size = want.width === grabbed.width && want.height === grabbed.height
        ? `${differing} pixels differ`
        : `canvas ${grabbed.width}x${grabbed.height}, expected ${want.width}x${want.height}`;
    return `${label}: the canvas is not the runner's screen (${size}; state ${JSON.stringify(await xwordState(page))}):\n` +
        `  expected ${expected}\n  actual   ${actual}`;
}

const contentTypes = {
    '.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
    '.webmanifest': 'application/manifest+json',
};

// A static server of a folder on a free loopback port, as any web host
// serves the page's folder: with `headers` on every answer, and 404 for the
// files named in `missing`.
export async function serveFolder(root, { headers = {}, missing = [] } = {}) {
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        const file = path.join(root, name.endsWith('/') ? `${name}index.html` : name);
        if (!file.startsWith(root + path.sep) || missing.includes(path.basename(file)) || !fs.existsSync(file) ||
            !fs.statSync(file).isFile()) {
            response.writeHead(404, headers).end();
            return;
        }
        response.writeHead(200,
            { ...headers, 'Content-Type': contentTypes[path.extname(file)] || 'application/octet-stream' });
        response.end(fs.readFileSync(file));
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    // Closed, it drops the connections kept alive too: the page then has no
    // network at all.
    const close = () => new Promise((resolve) => {
        server.close(resolve);
        server.closeAllConnections();
    });
    return { url: `http://127.0.0.1:${server.address().port}`, close };
}

// The key the page is given for each key name of the runner's scripts.
export const pageKeyOf = {
    ENTER: 'Enter', ESC: 'Escape', SPACE: 'Space', SLASH: '/', BACKSLASH: 'Backslash', TAB: 'Tab',
    BACKSPACE: 'Backspace', UP: 'ArrowUp', DOWN: 'ArrowDown', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight',
    HOME: 'Home', END: 'End', PGUP: 'PageUp', PGDN: 'PageDown', INS: 'Insert', DEL: 'Delete',
    NUMLOCK: 'NumLock', CAPSLOCK: 'CapsLock', KPPERIOD: 'NumpadDecimal', KPENTER: 'NumpadEnter',
    KPPLUS: 'NumpadAdd', KPMINUS: 'NumpadSubtract', KPMULTIPLY: 'NumpadMultiply', KPDIVIDE: 'NumpadDivide',
};
for (let d = 0; d <= 9; ++d) {
    pageKeyOf[`KP${d}`] = `Numpad${d}`;
    pageKeyOf[String(d)] = `Digit${d}`;
}
for (let f = 1; f <= 10; ++f)
    pageKeyOf[`F${f}`] = `F${f}`;
for (const letter of 'abcdefghijklmnopqrstuvwxyz') {
    pageKeyOf[letter] = letter;
    pageKeyOf[letter.toUpperCase()] = `Shift+Key${letter.toUpperCase()}`;
}

// Presses the runner's keys in the page one by one from the board on: after
// each, waits until the game has taken it and waits again, and checks the
// canvas shows the runner's screen before the next key (the final screen once
// the program has ended). `first` is how many keys were taken before.
export async function playAndCompare(page, names, run, { first = 0, label = 'screen' } = {}) {
    for (let i = 0; i < names.length; ++i) {
        const n = first + i + 1;
        await pressKeys(page, [names[i]], n - 1);
        const next = run.screens[n];
        const tag = `${label}-${String(n + 1).padStart(4, '0')}-after-${names[i]}`;
        if (next) {
            await expectScreen(page, tag, next);
        } else {
            await page.waitForFunction(() => window.xword.ended, null, { timeout: stepTimeoutMs });
            await expectScreen(page, `${label}-final-after-${names[i]}`, run.final);
        }
    }
}

// Presses the runner's keys in the page, each once the game has taken the
// one before; `first` is how many keys the game has taken before.
export async function pressKeys(page, names, first = 0) {
    for (const [i, name] of names.entries()) {
        const pageKey = pageKeyOf[name];
        if (!pageKey)
            throw new Error(`no page key for the runner's ${name}`);
        await page.keyboard.press(pageKey);
        await untilWaitingAfter(page, first + i + 1);
    }
}

// Where screen pixel (x, y) of 640x480 stands on the page, through the
// canvas's box (also given).
export async function pagePointOf(page, x, y) {
    const box = await page.evaluate(() => {
        const r = document.getElementById('screen').getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    return { x: box.left + ((x + 0.5) * box.width) / 640, y: box.top + ((y + 0.5) * box.height) / 480, box };
}

// The centre of the element `selector` on the page.
export async function centreOf(page, selector) {
    const box = await page.locator(selector).boundingBox();
    if (!box)
        throw new Error(`${selector} is not on the page`);
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

// Reloads the page and waits until its game has started.
export async function reloadPage(page) {
    await page.reload();
    await untilReady(page);
}

// The page's text lines that are shown, by id (hidden ones left out).
export const shownNotices = (page) =>
    page.evaluate(() => {
        const shown = {};
        for (const line of document.querySelectorAll('#notices p')) {
            if (!line.hidden && getComputedStyle(line).display !== 'none')
                shown[line.id] = line.textContent.trim();
        }
        return shown;
    });

// Waits until a second tab of the page says that the game is open in
// another tab, with its button to play here, and checks that it started no
// game of its own.
export async function untilOfferedToPlayHere(tab) {
    await tab.waitForFunction(() => !document.getElementById('other-tab').hidden, null, { timeout: stepTimeoutMs });
    assert.deepEqual(await shownNotices(tab), {
        'other-tab': 'This game is open in another tab of this browser.\nPlay here',
    });
    assert.deepEqual(await tab.evaluate(() => [window.xword.ready, window.xword.frames]), [false, 0],
        'the second tab started a game');
}

// A browser and a context of the given options (a phone: isMobile, hasTouch,
// deviceScaleFactor), with the page probe and any init scripts of the
// test's (one or a list), on the page; its store lasts as long as the
// context, across reloads. The browser runs with `args`.
export async function openContext(contextOptions, url = pageUrl, initScript = null, { args = chromiumArgs } = {}) {
    const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args });
    const context = await browser.newContext(contextOptions);
    const { page, errors } = await loadPage(context, url, initScript ? [initScript].flat() : [], true);
    return { browser, context, page, errors, close: () => browser.close() };
}

// The 8x16 code page 437 font the game draws its text with, from the
// system's console fonts (PSF1), to read the runner's character cells.
let fontGlyphs = null;
function glyphs() {
    if (fontGlyphs)
        return fontGlyphs;
    const candidates = [process.env.XWORD_FONT, '/usr/share/consolefonts/default8x16.psf.gz',
        '/usr/share/kbd/consolefonts/default8x16.psf.gz'].filter(Boolean);
    const file = candidates.find((candidate) => fs.existsSync(candidate));
    if (!file)
        throw new Error('no default8x16.psf.gz: install console-data or name it in XWORD_FONT');
    const psf = zlib.gunzipSync(fs.readFileSync(file));
    if (psf[0] !== 0x36 || psf[1] !== 0x04 || psf[3] !== 16)
        throw new Error(`${file} is not an 8x16 PSF1 font`);
    fontGlyphs = psf.subarray(4, 4 + 256 * 16);
    return fontGlyphs;
}

const inks = { yellow: [0xff, 0xff, 0x55], white: [0xff, 0xff, 0xff] };

// The text in `length` character cells from (row, column), counted from 1,
// of a runner screen, in the ink given; '?' for a cell no glyph matches.
export function textOfCells(screen, row, column, length, ink) {
    const colour = inks[ink];
    const font = glyphs();
    let text = '';
    for (let i = 0; i < length; ++i) {
        const x0 = (column - 1 + i) * 8;
        const y0 = (row - 1) * 16;
        let found = '?';
        for (let code = 32; code < 256 && found === '?'; ++code) {
            let same = true;
            for (let line = 0; line < 16 && same; ++line) {
                const bits = font[code * 16 + line];
                for (let bit = 0; bit < 8 && same; ++bit) {
                    const at = 3 * ((y0 + line) * screen.width + x0 + bit);
                    const want = bits & (0x80 >> bit) ? colour : [0, 0, 0];
                    same = screen.rgb[at] === want[0] && screen.rgb[at + 1] === want[1] && screen.rgb[at + 2] === want[2];
                }
            }
            if (same)
                found = String.fromCharCode(code);
        }
        text += found;
    }
    return text;
}

// What a runner screen's clue boxes show: for each, its number (0 for an
// empty box) and text, read from the character cells.
export function clueBoxesOf(file) {
    const screen = readPng(file);
    const box = (row, ink) => {
        const number = textOfCells(screen, row, 4, 2, ink).trim();
        return { number: number === '' ? 0 : Number(number), text: textOfCells(screen, row, 8, 32, ink).trimEnd() };
    };
    return { across: box(24, 'yellow'), down: box(28, 'white') };
}

// The key pad's button for a key name of the runner's scripts.
export function padKeyOf(name) {
    const named = { SPACE: ' ', UP: 'ArrowUp', DOWN: 'ArrowDown', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight',
        BACKSLASH: '\\', ESC: 'Escape' };
    const key = named[name] ?? (/^[a-zA-Z]$/.test(name) ? name.toLowerCase() : null);
    if (key === null)
        throw new Error(`the pad has no key for the runner's ${name}`);
    return `#pad button[data-key="${key === '\\' ? '\\\\' : key}"]`;
}
