// Clicks on the page: a click on the title is a key that starts the game, a
// click on a square of the picture moves the cursor there, a click on a
// black square, a line, the panels or beside the picture does nothing, at
// four page sizes (a whole scale with bars left and right, a scale below
// one with bars above and below, and with the key pad scales between whole
// multiples, at device pixel ratios 1 and 2). The canvas shows the headless
// runner's screens for the same clicks as CLICK:x,y.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { expectScreen, openContext, openPage, pagePointOf, runnerScreens, untilScreen, untilWaitingAfter } from './harness.mjs';

// Each step: a click on a screen pixel (taken by the game as one entry), a
// key, or a click beside the picture (none).
const steps = [
    { click: [167, 209] },   // cell 63, the middle square
    { click: [23, 83] },     // a black square
    { key: 'ArrowRight', runner: 'RIGHT' },
    { click: [500, 200] },   // the panel
    { click: [71, 107] },    // cell 16
    { beside: true },
    { click: [299, 327] },   // a grid line's crossing with the frame: nothing
    { click: [311, 460] },   // the clue panel
    { key: 'q', runner: 'q' },
];

const sizes = [
    { width: 1400, height: 960 },
    { width: 560, height: 600 },
    { width: 1000, height: 900, touch: true, ratio: 1 },
    { width: 640, height: 700, touch: true, ratio: 2 },
];

for (const size of sizes) {
    const name = `${size.width}x${size.height}${size.ratio ? ` at ${size.ratio}x` : ''}`;
    test(`clicks at ${name} move the cursor as the runner's CLICK does`, async () => {
        const taken = steps.filter((step) => !step.beside);
        // The click on the title is any key (the runner's ENTER); the Enter
        // after it, on the board, does nothing.
        const script = ['ENTER', 'ENTER',
            ...taken.map((step) => (step.click ? `CLICK:${step.click[0]},${step.click[1]}` : step.runner)),
            // Only so that the screen after the last step is a screen before a key.
            'ESC'];
        const run = runnerScreens(script.join(' '));
        assert.equal(run.screens.length, script.length, 'the runner took every entry');
        const browser = size.touch
            ? await openContext({ viewport: { width: size.width, height: size.height }, isMobile: true, hasTouch: true,
                deviceScaleFactor: size.ratio })
            : await openPage();
        try {
            const { page } = browser;
            await page.setViewportSize({ width: size.width, height: size.height });
            await untilScreen(page, `pointer-${size.width}-${size.ratio || 1}-title`, run.screens[0]);
            const title = await pagePointOf(page, 320, 240);
            await page.mouse.click(title.x, title.y);
            await untilWaitingAfter(page, 1);
            await expectScreen(page, `pointer-${size.width}-${size.ratio || 1}-clicked-title`, run.screens[1]);
            await page.keyboard.press('Enter');
            await untilWaitingAfter(page, 2);
            await expectScreen(page, `pointer-${size.width}-${size.ratio || 1}-board`, run.screens[2]);
            let count = 2;
            for (const step of steps) {
                if (step.key) {
                    await page.keyboard.press(step.key);
                } else if (step.click) {
                    const point = await pagePointOf(page, step.click[0], step.click[1]);
                    await page.mouse.click(point.x, point.y);
                } else {
                    const { box } = await pagePointOf(page, 0, 0);
                    // Beside the picture: left of it, or above it.
                    const point = box.left >= 20
                        ? { x: box.left / 2, y: box.top + box.height / 2 }
                        : { x: box.left + box.width / 2, y: box.top / 2 };
                    assert.ok(point.x >= 0 && point.y >= 0 && (point.x < box.left || point.y < box.top),
                        'no room beside the picture');
                    await page.mouse.click(point.x, point.y);
                    continue;
                }
                ++count;
                await untilWaitingAfter(page, count);
                const label = `pointer-${size.width}-${size.ratio || 1}-${String(count).padStart(2, '0')}`;
                await expectScreen(page, label, run.screens[count]);
            }
            assert.equal(await page.evaluate(() => window.xword.keysTaken), count,
                'a click beside the picture reached the game');
            assert.deepEqual(browser.errors, [], 'errors on the page');
        } finally {
            await browser.close();
        }
    });
}
