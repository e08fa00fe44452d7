// The page never blocks: while the title blinks and while the board waits
// for a key, a script run on the page answers within 50 ms, round trip.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openPage, untilWaitingAfter } from './harness.mjs';

const boundMs = 50;

// The slowest of `count` round trips of a zero-delay timer on the page.
async function slowestRoundTrip(page, count) {
    let slowest = 0;
    for (let i = 0; i < count; ++i) {
        const start = performance.now();
        await page.evaluate(() => new Promise((resolve) => setTimeout(() => resolve(performance.now()), 0)));
        slowest = Math.max(slowest, performance.now() - start);
        await new Promise((resolve) => setTimeout(resolve, 25));
    }
    return slowest;
}

test('a script on the page answers within 50 ms on the title and on the board', async () => {
    const browser = await openPage();
    try {
        const { page } = browser;
        await page.waitForFunction(() => window.xword.frames > 0, null, { timeout: 20000 });
        // Two blink cycles of the title.
        const title = await slowestRoundTrip(page, 30);
        assert.equal(await page.evaluate(() => window.xword.keysTaken), 0, 'the title was left');
        await page.keyboard.press('Enter');
        await untilWaitingAfter(page, 1);
        const board = await slowestRoundTrip(page, 30);
        assert.ok(title < boundMs, `on the title a round trip took ${title.toFixed(1)} ms`);
        assert.ok(board < boundMs, `on the board a round trip took ${board.toFixed(1)} ms`);
    } finally {
        await browser.close();
    }
});
