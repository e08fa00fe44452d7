// The page's tests in the engines besides Chromium: Firefox (Debian's
// firefox-esr, driven over WebDriver BiDi by puppeteer-core) and WebKitGTK
// (its MiniBrowser on a private virtual X server, driven by WebKitWebDriver
// through selenium-webdriver). Each opened tab answers the calls the
// harness's screen checks make of a Chromium page (evaluate, waitForFunction,
// keyboard.press with the same key names), so the harness compares the
// canvas with the runner's screens in every engine alike.
//
// Keys go in as WebDriver key values in both engines, so that each engine
// turns them into its own keyboard events (Enter as the main Enter key, not
// the keypad's).
//
// Environment, besides the harness's:
//   FIREFOX           Firefox (else firefox-esr or firefox on PATH)
//   WEBKIT_DRIVER     WebKitWebDriver (else on PATH)
//   WEBKIT_BROWSER    the MiniBrowser WebKitWebDriver starts (else WebKitGTK's own)

import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { Builder } from 'selenium-webdriver';
import { freePort } from '../../tools/page-server.mjs';
import { pageProbeSource, stepTimeoutMs } from './harness.mjs';

// Room for the picture at twice its size with the clue lines below it.
export const viewport = { width: 1280, height: 1024 };

function onPath(names) {
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
        for (const name of names) {
            const candidate = path.join(dir, name);
            if (fs.existsSync(candidate))
                return candidate;
        }
    }
    return null;
}

export function findFirefox() {
    const found = process.env.FIREFOX || onPath(['firefox-esr', 'firefox']);
    if (!found)
        throw new Error('no Firefox: put firefox-esr on PATH or name it in FIREFOX');
    return found;
}

function findWebKit() {
    const driver = process.env.WEBKIT_DRIVER || onPath(['WebKitWebDriver']);
    if (!driver)
        throw new Error('no WebKitWebDriver: install webkit2gtk-driver or name it in WEBKIT_DRIVER');
    const browser = process.env.WEBKIT_BROWSER ||
        ['/usr/lib/x86_64-linux-gnu', '/usr/lib/aarch64-linux-gnu', '/usr/lib', '/usr/libexec']
            .map((dir) => path.join(dir, 'webkit2gtk-4.1', 'MiniBrowser'))
            .find((candidate) => fs.existsSync(candidate));
    if (!browser)
        throw new Error('no MiniBrowser of WebKitGTK: install libwebkit2gtk-4.1-0 or name it in WEBKIT_BROWSER');
    return { driver, browser };
}

// WebDriver's values of the keys with a name (the protocol's own key
// table); any other key is the one character it types.
const webDriverKeys = {
    Enter: '\uE006', Escape: '\uE00C', Backspace: '\uE003', Tab: '\uE004', Space: ' ', Shift: '\uE008',
    Control: '\uE009', Alt: '\uE00A', Meta: '\uE03D', ArrowLeft: '\uE012', ArrowUp: '\uE013',
    ArrowRight: '\uE014', ArrowDown: '\uE015', Home: '\uE011', End: '\uE010', PageUp: '\uE00E',
    PageDown: '\uE00F', Insert: '\uE016', Delete: '\uE017', Backslash: '\\', Slash: '/', Quote: "'",
    NumpadDecimal: '\uE028', NumpadAdd: '\uE025', NumpadSubtract: '\uE027', NumpadMultiply: '\uE024',
    NumpadDivide: '\uE029',
};
for (let d = 0; d <= 9; ++d)
    webDriverKeys[`Numpad${d}`] = String.fromCharCode(0xe01a + d);
for (let f = 1; f <= 12; ++f)
    webDriverKeys[`F${f}`] = String.fromCharCode(0xe031 + f - 1);

// The key actions of a press named as Chromium's tests name it ("Enter",
// "Shift+KeyD", "Digit5", "/"): the modifiers down, the key down and up,
// the modifiers up.
export function keyActions(press) {
    const parts = press === '+' ? ['+'] : press.split('+');
    const main = parts.pop();
    const shift = parts.includes('Shift');
    let value = webDriverKeys[main];
    if (value === undefined && /^Key[A-Z]$/.test(main))
        value = shift ? main.slice(3) : main.slice(3).toLowerCase();
    if (value === undefined && /^Digit[0-9]$/.test(main))
        value = main.slice(5);
    if (value === undefined && Array.from(main).length === 1)
        value = main;
    if (value === undefined)
        throw new Error(`no WebDriver key for ${press}`);
    const modifiers = parts.map((name) => {
        if (!webDriverKeys[name])
            throw new Error(`no WebDriver modifier ${name} in ${press}`);
        return webDriverKeys[name];
    });
    return [
        ...modifiers.map((v) => ({ type: 'keyDown', value: v })),
        { type: 'keyDown', value }, { type: 'keyUp', value },
        ...modifiers.reverse().map((v) => ({ type: 'keyUp', value: v })),
    ];
}

// Polls `condition(arg)` in the tab until it is true.
async function pollUntil(tab, condition, arg, { timeout = stepTimeoutMs, polling = 20 } = {}) {
    const deadline = Date.now() + timeout;
    for (;;) {
        if (await tab.evaluate(condition, arg))
            return;
        if (Date.now() > deadline)
            throw new Error(`timed out after ${timeout} ms waiting for ${String(condition).slice(0, 120)}`);
        await new Promise((resolve) => setTimeout(resolve, polling));
    }
}

// A Firefox tab, by puppeteer over WebDriver BiDi.
function firefoxTab(page, errors) {
    const tab = {
        engine: 'firefox',
        errors,
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        waitForFunction: (fn, arg, options) => pollUntil(tab, fn, arg, options),
        keyboard: {
            press: (press) => page.mainFrame().browsingContext.performActions([
                { type: 'key', id: 'xword-keyboard', actions: keyActions(press) },
            ]),
        },
        goto: (url) => page.goto(url),
        reload: () => page.reload(),
        title: () => page.title(),
        click: (x, y) => page.mouse.click(x, y),
        tap: (x, y) => page.touchscreen.tap(x, y),
        screenshot: () => page.screenshot(),
    };
    return tab;
}

// A fresh Firefox with a profile of its own (kept across reloads), its
// viewport `size` at `scale` device pixels a CSS pixel.
// On an X display (`display`) it runs with windows, where it draws with
// OpenGL (and has WebGL2), else headless; `initScripts` (sources) run in
// every page before its own scripts, after the page probe.
async function openFirefox({ scale, size }, display, initScripts) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'xword11-firefox-'));
    const browser = await puppeteer.launch({
        browser: 'firefox', executablePath: findFirefox(), headless: !display, userDataDir: profile,
        defaultViewport: { ...size, deviceScaleFactor: scale }, protocolTimeout: 4 * stepTimeoutMs,
        env: display ? { ...process.env, DISPLAY: display } : process.env,
    });
    const prepared = async (page) => {
        const errors = [];
        page.on('pageerror', (error) => errors.push(String(error)));
        await page.setViewport({ ...size, deviceScaleFactor: scale });
        await page.evaluateOnNewDocument(pageProbeSource);
        for (const script of initScripts)
            await page.evaluateOnNewDocument(script);
        return firefoxTab(page, errors);
    };
    const first = await prepared((await browser.pages())[0] || (await browser.newPage()));
    return {
        first,
        rootPid: browser.process().pid,
        newTab: async () => prepared(await browser.newPage()),
        async close() {
            await browser.close();
            fs.rmSync(profile, { recursive: true, force: true });
        },
    };
}

// Ends a server this file started when the test process ends, should no
// test get to stop it.
function endedWithTheProcess(child) {
    const end = () => child.kill();
    process.on('exit', end);
    child.on('exit', () => process.off('exit', end));
}

// A virtual X server of the test's own for WebKitGTK, which has no headless
// mode: it takes a free display itself (-displayfd) and listens on no TCP port.
export async function startPrivateXvfb() {
    const server = spawn('Xvfb', ['-displayfd', '3', '-nolisten', 'tcp', '-noreset', '-screen', '0',
        `${viewport.width + 200}x${viewport.height + 200}x24`], { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    endedWithTheProcess(server);
    const display = await new Promise((resolve, reject) => {
        let text = '';
        server.stdio[3].on('data', (data) => {
            text += data;
            if (text.includes('\n'))
                resolve(`:${text.trim()}`);
        });
        server.on('exit', (code) => reject(new Error(`Xvfb ended (${code}) before it took a display`)));
        server.on('error', reject);
    });
    return {
        display,
        stop: () => new Promise((resolve) => {
            if (server.exitCode !== null)
                return resolve();
            server.on('exit', () => resolve());
            server.kill();
        }),
    };
}

// A WebKit tab: a window of the MiniBrowser, chosen before each command.
function webkitTab(driver, handle, windows) {
    const chosen = async () => {
        if (windows.current !== handle) {
            await driver.switchTo().window(handle);
            windows.current = handle;
        }
    };
    // (The probe's source is part of the driver's script, not evaluated by
    // the page: the page's policy allows no eval.)
    const withProbe = `if (!window.__xwordProbe) { ${pageProbeSource} }`;
    const probed = () => driver.executeScript(withProbe);
    const tab = {
        engine: 'webkit',
        // Errors thrown by the page are not reported by this driver.
        errors: [],
        async evaluate(fn, arg) {
            await chosen();
            return driver.executeScript(`${withProbe} return (${fn}).apply(null, arguments);`, arg);
        },
        waitForFunction: (fn, arg, options) => pollUntil(tab, fn, arg, options),
        keyboard: {
            async press(press) {
                await chosen();
                const actions = driver.actions({ async: true });
                for (const action of keyActions(press))
                    (action.type === 'keyDown' ? actions.keyDown(action.value) : actions.keyUp(action.value));
                await actions.perform();
            },
        },
        async goto(url) {
            await chosen();
            await driver.get(url);
            await probed();
        },
        async reload() {
            await chosen();
            await driver.navigate().refresh();
            await probed();
        },
        title: async () => {
            await chosen();
            return driver.getTitle();
        },
        async click(x, y) {
            await chosen();
            await driver.actions({ async: true }).move({ x: Math.round(x), y: Math.round(y), origin: 'viewport' })
                .press().release().perform();
        },
        async screenshot() {
            await chosen();
            return Buffer.from(await driver.takeScreenshot(), 'base64');
        },
    };
    return tab;
}

// A fresh MiniBrowser on the X display, through a WebKitWebDriver of its own,
// its viewport `size` at `scale` device pixels a CSS pixel (GTK's own scale,
// which the X display's size must hold).
async function openWebKit(display, { scale, size }) {
    const { driver: driverPath, browser } = findWebKit();
    const port = await freePort();
    const service = spawn(driverPath, [`--port=${port}`, '--host=127.0.0.1'], {
        stdio: 'ignore',
        env: { ...process.env, DISPLAY: display, ...(scale === 1 ? {} : { GDK_SCALE: String(scale) }) },
    });
    endedWithTheProcess(service);
    const serviceEnded = new Promise((resolve) => service.on('exit', resolve));
    let driver;
    try {
        const deadline = Date.now() + stepTimeoutMs;
        for (;;) {
            try {
                driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
                    browserName: 'MiniBrowser',
                    'webkitgtk:browserOptions': { binary: browser, args: ['--automation'] },
                }).build();
                break;
            } catch (error) {
                if (Date.now() > deadline || service.exitCode !== null)
                    throw error;
                await new Promise((resolve) => setTimeout(resolve, 100));
            }
        }
        // The window's size, so that the page inside it gets the viewport.
        const window = driver.manage().window();
        await window.setRect({ x: 0, y: 0, width: size.width, height: size.height });
        const [innerWidth, innerHeight] = await driver.executeScript('return [innerWidth, innerHeight]');
        await window.setRect({
            x: 0, y: 0, width: 2 * size.width - innerWidth, height: 2 * size.height - innerHeight,
        });
    } catch (error) {
        service.kill();
        throw error;
    }
    const windows = { current: await driver.getWindowHandle() };
    const first = webkitTab(driver, windows.current, windows);
    return {
        first,
        // The driver starts the browser, so all of it descends from the driver.
        rootPid: service.pid,
        async newTab() {
            await driver.switchTo().newWindow('tab');
            windows.current = await driver.getWindowHandle();
            return webkitTab(driver, windows.current, windows);
        },
        async close() {
            try {
                await driver.quit();
            } finally {
                service.kill();
                await serviceEnded;
            }
        },
    };
}

// A browser of the engine ('firefox' or 'webkit', the latter on the X
// display given) with a fresh profile, its viewport `size` at `scale` device
// pixels a CSS pixel, its first tab on `url` with its game started (unless
// `ready` is false); its processes descend from rootPid. Firefox runs on the
// X display `firefoxDisplay` when one is given, with `initScripts` before
// the page's own scripts.
export async function openEngine(engine, url,
    { display, ready = true, scale = 1, size = viewport, firefoxDisplay = null, initScripts = [] } = {}) {
    const view = { scale, size };
    const browser = engine === 'firefox' ? await openFirefox(view, firefoxDisplay, initScripts)
        : await openWebKit(display, view);
    try {
        await browser.first.goto(url);
        if (ready)
            await untilStarted(browser.first);
    } catch (error) {
        await browser.close();
        throw error;
    }
    return browser;
}

export async function untilStarted(tab) {
    await tab.waitForFunction(() => Boolean(window.xword && window.xword.ready), null, { timeout: stepTimeoutMs });
}
