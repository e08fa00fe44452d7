// The page itself: its title, the picture's place and sharpness at a few
// page sizes, and the one line a device without a keyboard shows.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { chromium } from 'playwright-core';
import { chromiumArgs, findChromium, pageUrl, stepTimeoutMs } from './harness.mjs';

async function withPage(contextOptions, body) {
    const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: chromiumArgs });
    try {
        const context = await browser.newContext(contextOptions);
        const page = await context.newPage();
        await page.goto(pageUrl);
        await page.waitForFunction(() => window.xword && window.xword.ready, null, { timeout: stepTimeoutMs });
        await body(page);
    } finally {
        await browser.close();
    }
}

const pictureArea = (page) =>
    page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const box = canvas.getBoundingClientRect();
        return {
            x: box.x, y: box.y, width: box.width, height: box.height,
            rendering: getComputedStyle(canvas).imageRendering,
            background: getComputedStyle(document.body).backgroundColor,
        };
    });

test('the picture takes the largest whole scale that fits, else the largest 4:3 area, centred', async () => {
    const cases = [
        { viewport: { width: 1400, height: 1000 }, area: { x: 60, y: 20, width: 1280, height: 960 } },
        { viewport: { width: 1920, height: 1080 }, area: { x: 320, y: 60, width: 1280, height: 960 } },
        { viewport: { width: 700, height: 500 }, area: { x: 30, y: 10, width: 640, height: 480 } },
        { viewport: { width: 400, height: 600 }, area: { x: 0, y: 150, width: 400, height: 300 } },
    ];
    for (const { viewport, area } of cases) {
        await withPage({ viewport }, async (page) => {
            const shown = await pictureArea(page);
            assert.deepEqual({ x: shown.x, y: shown.y, width: shown.width, height: shown.height }, area,
                `a page of ${viewport.width}x${viewport.height}`);
            assert.equal(shown.rendering, 'pixelated');
            assert.equal(shown.background, 'rgb(0, 0, 0)');
            assert.equal(await page.title(), 'QUORBELLA Crossword - Puzzle #11');
        });
    }
});

test('a device without a keyboard is told in one line that the game needs one', async () => {
    const shownOn = async (contextOptions) => {
        let text = null;
        await withPage(contextOptions, async (page) => {
            text = await page.evaluate(() => {
                const line = document.getElementById('needs-keyboard');
                return getComputedStyle(line).display === 'none' ? null : line.textContent;
            });
        });
        return text;
    };
    assert.equal(await shownOn({ viewport: { width: 800, height: 600 } }), null);
    const phone = await shownOn({ viewport: { width: 400, height: 800 }, isMobile: true, hasTouch: true });
    assert.match(phone ?? '', /keyboard/);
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
