// The page itself: its title, the picture's place and sharpness at a few
// page sizes, the clue bar below it, no notice on a device without a
// keyboard, and a picture below one picture pixel per device pixel held by
// the canvas in device pixels, scaled by the game so that no grid line is
// lost.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openContext, stepTimeoutMs } from './harness.mjs';

// Runs `body` on the page in a browser context of these options.
async function withPage(contextOptions, body) {
    const session = await openContext(contextOptions);
    try {
        await body(session.page);
    } finally {
        await session.close();
    }
}

const pictureArea = (page) =>
    page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const box = canvas.getBoundingClientRect();
        const bar = document.getElementById('bar').getBoundingClientRect();
        return {
            x: box.x, y: box.y, width: box.width, height: box.height,
            rendering: getComputedStyle(canvas).imageRendering,
            canvas: `${canvas.width}x${canvas.height}`,
            background: getComputedStyle(document.body).backgroundColor,
            barTop: bar.top, barBottom: bar.bottom,
        };
    });

test('the picture takes the largest whole scale that fits, else the largest 4:3 area, centred with the clue bar', async () => {
    // The bar below the picture, one line a clue when wide (52 pixels), two
    // when narrow (88), where the page has room for it; else the picture
    // alone, centred; at a whole multiple the canvas holds the screen's own
    // 640x480, enlarged pixel for pixel; below one picture pixel a device
    // pixel, the picture in device pixels.
    const cases = [
        { viewport: { width: 1400, height: 1000 }, area: { x: 60, y: 20, width: 1280, height: 960 }, bar: false,
          canvas: '640x480' },
        { viewport: { width: 1920, height: 1080 }, area: { x: 320, y: 34, width: 1280, height: 960 }, bar: true,
          canvas: '640x480' },
        { viewport: { width: 700, height: 500 }, area: { x: 30, y: 10, width: 640, height: 480 }, bar: false,
          canvas: '640x480' },
        { viewport: { width: 700, height: 600 }, area: { x: 30, y: 34, width: 640, height: 480 }, bar: true,
          canvas: '640x480' },
        { viewport: { width: 400, height: 600 }, area: { x: 0, y: 106, width: 400, height: 300 }, bar: true,
          canvas: '400x300' },
    ];
    for (const { viewport, area, bar, canvas } of cases) {
        await withPage({ viewport }, async (page) => {
            const shown = await pictureArea(page);
            assert.deepEqual({ x: shown.x, y: shown.y, width: shown.width, height: shown.height }, area,
                `a page of ${viewport.width}x${viewport.height}`);
            if (bar) {
                assert.equal(shown.barTop, area.y + area.height, 'the clue bar is not below the picture');
                assert.ok(shown.barBottom <= viewport.height, 'the clue bar goes beyond the page');
            }
            assert.equal(shown.rendering, 'pixelated');
            assert.equal(shown.canvas, canvas, 'the canvas holds the screen or the picture in device pixels');
            assert.equal(shown.background, 'rgb(0, 0, 0)');
            assert.equal(await page.title(), 'QUORBELLA Crossword - Puzzle #11');
        });
    }
});

test('a device without a keyboard gets the key pad and no notice', async () => {
    await withPage({ viewport: { width: 400, height: 800 }, isMobile: true, hasTouch: true }, async (page) => {
        const text = await page.evaluate(() => document.body.innerText);
        assert.doesNotMatch(text, /keyboard/i);
        assert.equal(await page.locator('#pad').isVisible(), true);
    });
    await withPage({ viewport: { width: 800, height: 600 } }, async (page) => {
        assert.equal(await page.locator('#pad').isVisible(), false);
        assert.equal(await page.locator('#keys-toggle').isVisible(), true);
    });
});

test('Alt+Enter toggles the page full screen and gives the game nothing', async () => {
    await withPage({ viewport: { width: 800, height: 600 } }, async (page) => {
        const taken = await page.evaluate(() => window.xword.keysTaken);
        await page.keyboard.press('Alt+Enter');
        await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: stepTimeoutMs });
        await page.keyboard.press('Alt+Enter');
        await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: stepTimeoutMs });
        assert.equal(await page.evaluate(() => window.xword.keysTaken), taken);
    });
});
