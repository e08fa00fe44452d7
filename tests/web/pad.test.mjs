// The key pad and the page's layout on touch screens: every key inside the
// page, at least 40 CSS pixels tall, none over the picture, the pad within
// 320 CSS pixels of width; presses of two fingers, one landing while the
// other is still down, taken in the order they land; taps and double taps
// that neither scroll nor zoom the page, take the focus from the game area
// or select text; a rotation in the middle of play that keeps the game as
// it was.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
    centreOf, expectScreen, openContext, padKeyOf, runnerScreens, untilScreen, untilWaitingAfter,
} from './harness.mjs';

const phone = (width, height) => ({ viewport: { width, height }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });

const geometry = (page) =>
    page.evaluate(() => {
        const rect = (element) => {
            const r = element.getBoundingClientRect();
            return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
        };
        return {
            viewport: { width: window.innerWidth, height: window.innerHeight },
            picture: rect(document.getElementById('screen')),
            bar: rect(document.getElementById('bar')),
            pad: rect(document.getElementById('pad')),
            keys: Array.from(document.querySelectorAll('#pad button')).map((button) => ({
                name: button.getAttribute('aria-label') || button.textContent, ...rect(button),
            })),
        };
    });

const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

test('the pad\'s keys lie in the page, are tall enough and leave the picture and the clue bar free', async () => {
    for (const [width, height] of [[390, 844], [844, 390], [820, 1180], [320, 568], [568, 320]]) {
        const session = await openContext(phone(width, height));
        try {
            const shape = await geometry(session.page);
            const where = `at ${width}x${height}`;
            assert.equal(shape.keys.length, 33, `${where}: the pad's keys`);
            for (const key of shape.keys) {
                assert.ok(key.left >= 0 && key.top >= 0 && key.right <= width && key.bottom <= height,
                    `${where}: key ${key.name} lies outside the page: ${JSON.stringify(key)}`);
                assert.ok(key.height >= 40, `${where}: key ${key.name} is ${key.height} pixels tall`);
                assert.ok(!overlap(key, shape.picture), `${where}: key ${key.name} covers the picture`);
                assert.ok(!overlap(key, shape.bar), `${where}: key ${key.name} covers the clue bar`);
            }
            assert.ok(!overlap(shape.bar, shape.picture), `${where}: the clue bar covers the picture`);
            assert.ok(Math.abs(shape.picture.width * 3 - shape.picture.height * 4) < 1, `${where}: the picture is not 4:3`);
            if (height > width) {
                // Upright the picture takes the whole width, or, on a page too
                // short for that beside the bar (its buttons a row of their
                // own) and the pad, all the height they leave.
                assert.ok(shape.picture.width === width ||
                          (shape.bar.top - shape.picture.bottom <= 1 && shape.pad.top - shape.bar.bottom <= 1),
                    `${where}: the picture could be larger: ${JSON.stringify(shape)}`);
                assert.equal(shape.picture.top, 0, `${where}: the picture is not at the top`);
            } else {
                // Sideways the pad stands beside the picture, which takes the
                // whole height or all the width the pad leaves.
                assert.ok(shape.pad.left >= shape.picture.right, `${where}: the pad is not beside the picture`);
                assert.ok(shape.picture.height === height || shape.picture.width === shape.pad.left,
                    `${where}: the picture could be larger: ${JSON.stringify(shape.picture)}`);
            }
        } finally {
            await session.close();
        }
    }
});

test('the notice of a browser that keeps no store covers neither the pad nor the picture', async () => {
    for (const [width, height] of [[390, 844], [844, 390]]) {
        const session = await openContext(phone(width, height), undefined, () => {
            Object.defineProperty(window, 'indexedDB', { value: undefined });
        });
        try {
            const { page } = session;
            await page.waitForFunction(() => !document.getElementById('no-store').hidden, null, { timeout: 20000 });
            const shape = await geometry(page);
            const notice = await page.evaluate(() => {
                const r = document.getElementById('no-store').getBoundingClientRect();
                return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
            });
            const where = `at ${width}x${height}`;
            assert.ok(!overlap(notice, shape.picture), `${where}: the notice covers the picture`);
            for (const key of shape.keys)
                assert.ok(!overlap(notice, key), `${where}: the notice covers key ${key.name}`);
        } finally {
            await session.close();
        }
    }
});

// Touch points through the browser's own touch input: each finger lands
// while the one before is still down.
async function twoFingerBurst(page, selectors) {
    const points = [];
    for (const selector of selectors)
        points.push(await centreOf(page, selector));
    const cdp = await page.context().newCDPSession(page);
    let down = [];
    for (let i = 0; i < points.length; ++i) {
        const finger = { ...points[i], id: i % 2 };
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [...down, finger] });
        // The finger before this one lifts once this one is down (a touch
        // end names the points that lift).
        if (down.length > 0)
            await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: down });
        down = [finger];
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: down });
}

test('fast presses of two fingers are taken in the order they land', async () => {
    const burst = ['o', 'RIGHT', 'd', 'RIGHT', 'o', 'RIGHT', 'r', 'DOWN', 'a'];
    const run = runnerScreens(['SPACE', ...burst, 'ESC'].join(' '));
    const session = await openContext(phone(390, 844));
    try {
        const { page } = session;
        await untilScreen(page, 'burst-title', run.screens[0]);
        await page.touchscreen.tap(...Object.values(await centreOf(page, padKeyOf('SPACE'))));
        await untilWaitingAfter(page, 1);
        await twoFingerBurst(page, burst.map(padKeyOf));
        const taken = () => page.evaluate(() => window.xword.hostInputs.slice(1).map((key) =>
            (key.code === 'Character' ? String.fromCharCode(key.character) : key.code)));
        await untilWaitingAfter(page, 1 + burst.length);
        await expectScreen(page, 'burst-after', run.screens[1 + burst.length]);
        assert.deepEqual(await taken(), ['o', 'Right', 'd', 'Right', 'o', 'Right', 'r', 'Down', 'a']);
    } finally {
        await session.close();
    }
});

test('taps and double taps neither scroll nor zoom the page, take the focus nor select', async () => {
    const session = await openContext(phone(390, 844));
    try {
        const { page } = session;
        for (const selector of [padKeyOf('SPACE'), padKeyOf('a'), padKeyOf('a'), padKeyOf('DOWN'), '#screen', '#clues']) {
            const { x, y } = await centreOf(page, selector);
            await page.touchscreen.tap(x, y);
            await page.touchscreen.tap(x, y);
            await page.waitForTimeout(50);
        }
        // A swipe over the pad.
        const from = await centreOf(page, padKeyOf('q')), to = await centreOf(page, padKeyOf('ESC'));
        const cdp = await page.context().newCDPSession(page);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...from, id: 0 }] });
        for (let step = 1; step <= 10; ++step) {
            const point = { x: from.x + ((to.x - from.x) * step) / 10, y: from.y + ((to.y - from.y) * step) / 10, id: 0 };
            await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [point] });
        }
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        await page.waitForFunction(() => window.xword.keysTaken >= 10 && window.xword.waiting, null, { timeout: 20000 });
        const state = await page.evaluate(() => ({
            scrollX: window.scrollX, scrollY: window.scrollY, scale: window.visualViewport.scale,
            focus: document.activeElement.id, selection: String(window.getSelection()),
        }));
        // The focus stays with the game area, where it was.
        assert.deepEqual(state, { scrollX: 0, scrollY: 0, scale: 1, focus: 'play', selection: '' });
    } finally {
        await session.close();
    }
});

test('a key of the pad clicked with a mouse leaves the focus where it was', async () => {
    // A key with the focus would take a later Space or Enter of the
    // keyboard as a press of its own; the game area holds it, as the
    // toggle clicked with a mouse gives it back.
    const session = await openContext({ viewport: { width: 1280, height: 800 } });
    try {
        const { page } = session;
        await page.click('#keys-toggle');
        for (const name of ['SPACE', 'a', 'DOWN'])
            await page.click(padKeyOf(name));
        await page.waitForFunction(() => window.xword.keysTaken === 3, null, { timeout: 20000 });
        assert.equal(await page.evaluate(() => document.activeElement.id), 'play');
    } finally {
        await session.close();
    }
});

test('a rotation in the middle of play keeps the game as it was', async () => {
    const keys = ['SPACE', 'o', 'RIGHT', 'd', 'DOWN', 't'];
    const run = runnerScreens([...keys, 'ESC'].join(' '));
    const session = await openContext(phone(390, 844));
    try {
        const { page } = session;
        await untilScreen(page, 'rotate-title', run.screens[0]);
        for (let i = 0; i < 4; ++i) {
            await page.touchscreen.tap(...Object.values(await centreOf(page, padKeyOf(keys[i]))));
            await untilWaitingAfter(page, i + 1);
        }
        const before = await page.evaluate(() => document.getElementById('spoken').textContent);
        await page.setViewportSize({ width: 844, height: 390 });
        await page.waitForFunction(() => document.getElementById('screen').getBoundingClientRect().height === 390);
        await expectScreen(page, 'rotate-turned', run.screens[4]);
        assert.equal(await page.evaluate(() => document.getElementById('spoken').textContent), before);
        for (let i = 4; i < keys.length; ++i) {
            await page.touchscreen.tap(...Object.values(await centreOf(page, padKeyOf(keys[i]))));
            await untilWaitingAfter(page, i + 1);
        }
        await expectScreen(page, 'rotate-after', run.screens[keys.length]);
        assert.deepEqual(session.errors, [], 'errors on the page');
    } finally {
        await session.close();
    }
});
