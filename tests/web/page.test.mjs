// The page itself: its title, the picture's place and sharpness at a few
// page sizes, the clue bar below or beside it, no notice on a device without a
// keyboard, and a picture that is not a whole multiple held by the canvas
// in device pixels, scaled by the game so that every grid line keeps its
// weight.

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
            barTop: bar.top, barBottom: bar.bottom, barLeft: bar.left, barHeight: bar.height,
        };
    });

test('the picture takes the largest 4:3 area that leaves the clue bar its room, below it or beside it', async () => {
    // Beside: the page is wider than the picture of its whole height and a
    // column of at least 320 pixels. Below: the bar across the page, the
    // picture taking the height it leaves (as 4:3 allows), centred; at a
    // whole multiple the canvas holds the screen's own 640x480, enlarged
    // pixel for pixel; at any other size the picture in device pixels.
    const cases = [
        { viewport: { width: 1920, height: 1080 }, beside: { x: 0, y: 0, width: 1440, height: 1080 } },
        { viewport: { width: 1000, height: 510 }, beside: { x: 0, y: 0, width: 680, height: 510 } },
        { viewport: { width: 1400, height: 1000 } },
        { viewport: { width: 700, height: 600 } },
        { viewport: { width: 700, height: 500 } },
        { viewport: { width: 400, height: 600 } },
    ];
    for (const { viewport, beside } of cases) {
        await withPage({ viewport }, async (page) => {
            const shown = await pictureArea(page);
            const where = `a page of ${viewport.width}x${viewport.height}`;
            const area = { x: shown.x, y: shown.y, width: shown.width, height: shown.height };
            if (beside) {
                assert.deepEqual(area, beside, where);
                assert.equal(shown.barLeft, beside.x + beside.width, `${where}: the clue bar is not beside the picture`);
            } else {
                // The height the bar leaves, or, where keeping the pad's room
                // as well costs the picture less than a tenth, at least nine
                // tenths of it (the "Keys" toggle then moves nothing).
                const height = Math.min(viewport.height - shown.barHeight, (viewport.width * 3) / 4);
                assert.ok(area.height <= height + 1 && area.height >= 0.9 * height - 1,
                    `${where}: the picture is ${area.height} tall, not ${height} or nearly`);
                assert.ok(Math.abs(area.x - (viewport.width - area.width) / 2) <= 1, `${where}: the picture is not centred`);
                // (As near 4:3 as whole device pixels come: up to one pixel
                // shorter than the room above the bar.)
                assert.ok(Math.abs(shown.barTop - (area.y + area.height)) <= 1, `${where}: the clue bar is not below the picture`);
            }
            assert.ok(shown.barBottom <= viewport.height, `${where}: the clue bar goes beyond the page`);
            assert.equal(shown.rendering, 'pixelated');
            const whole = area.width % 640 === 0 && area.height === (area.width * 3) / 4;
            assert.equal(shown.canvas, whole ? '640x480' : `${area.width}x${area.height}`,
                `${where}: the canvas holds the screen at a whole multiple, else the picture in device pixels`);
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
