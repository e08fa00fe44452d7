// Below one picture pixel per device pixel (under 640 CSS pixels at 1x) the
// page scales the picture smoothly: every grid line of the board, one pixel
// wide, still darkens the light grey where it runs, as an averaging
// reference scaling of the runner's screen says it should, where
// nearest-neighbour scaling would drop whole columns and rows of it.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { PNG } from 'pngjs';
import { openContext, readPng, runnerScreens, untilScreen, untilWaitingAfter } from './harness.mjs';

const grey = [0xaa, 0xaa, 0xaa];
const isGrey = (s, x, y) => {
    const at = 3 * (y * s.width + x);
    return s.rgb[at] === grey[0] && s.rgb[at + 1] === grey[1] && s.rgb[at + 2] === grey[2];
};
const isBlack = (s, x, y) => {
    const at = 3 * (y * s.width + x);
    return s.rgb[at] === 0 && s.rgb[at + 1] === 0 && s.rgb[at + 2] === 0;
};

// The board's one-pixel lines between two grey squares: vertical ones as
// (x, y) with y in the middle of the grey run beside them, horizontal ones
// the same way round.
function thinLines(screen) {
    // The grid and its frame, in screen pixels.
    const grid = { left: 11, top: 60, right: 330, bottom: 345 };
    const lines = [];
    for (let y = grid.top; y < grid.bottom; y += 7) {
        for (let x = grid.left; x < grid.right; ++x) {
            if (isBlack(screen, x, y) && isGrey(screen, x - 1, y) && isGrey(screen, x + 1, y))
                lines.push({ vertical: true, x, y });
        }
    }
    for (let x = grid.left; x < grid.right; x += 7) {
        for (let y = grid.top; y < grid.bottom; ++y) {
            if (isBlack(screen, x, y) && isGrey(screen, x, y - 1) && isGrey(screen, x, y + 1))
                lines.push({ vertical: false, x, y });
        }
    }
    return lines;
}

// The light level of the averaging scaling of `screen` to width x height
// at output pixel (ox, oy): the mean of the green channel over the source
// area under it.
function averaged(screen, width, height, ox, oy) {
    const sx = screen.width / width, sy = screen.height / height;
    let sum = 0, weight = 0;
    for (let y = Math.floor(oy * sy); y < Math.ceil((oy + 1) * sy); ++y) {
        const wy = Math.min(y + 1, (oy + 1) * sy) - Math.max(y, oy * sy);
        for (let x = Math.floor(ox * sx); x < Math.ceil((ox + 1) * sx); ++x) {
            const wx = Math.min(x + 1, (ox + 1) * sx) - Math.max(x, ox * sx);
            sum += wx * wy * screen.rgb[3 * (y * screen.width + x) + 1];
            weight += wx * wy;
        }
    }
    return sum / weight;
}

test('below one picture pixel per device pixel every grid line stays visible', async () => {
    const run = runnerScreens('ENTER ESC');
    const board = readPng(run.screens[1]);
    const lines = thinLines(board);
    assert.ok(lines.length > 300, `only ${lines.length} grid line samples found on the board`);
    const session = await openContext({ viewport: { width: 500, height: 520 }, deviceScaleFactor: 1 });
    try {
        const { page } = session;
        await untilScreen(page, 'scaling-title', run.screens[0]);
        await page.keyboard.press('Enter');
        await untilWaitingAfter(page, 1);
        const box = await page.locator('#screen').boundingBox();
        assert.ok(box.width < 640, `the picture is ${box.width} pixels wide`);
        const shot = PNG.sync.read(await page.screenshot({ clip: box }));
        const level = (ox, oy) => shot.data[4 * (oy * shot.width + ox) + 1];
        const lost = [];
        for (const line of lines) {
            // The output pixels the line falls on, and one either side across it.
            const ox = Math.floor((line.x * shot.width) / board.width);
            const oy = Math.floor((line.y * shot.height) / board.height);
            const across = line.vertical ? [[ox - 1, oy], [ox, oy], [ox + 1, oy]] : [[ox, oy - 1], [ox, oy], [ox, oy + 1]];
            const inside = across.filter(([x, y]) => x >= 0 && y >= 0 && x < shot.width && y < shot.height);
            const shown = Math.min(...inside.map(([x, y]) => level(x, y)));
            const reference = Math.min(...inside.map(([x, y]) => averaged(board, shot.width, shot.height, x, y)));
            // Where the reference shows the line plainly, at least half its
            // darkening.
            if (grey[1] - reference >= 25 && grey[1] - shown < (grey[1] - reference) / 2)
                lost.push({ ...line, shown, reference: Math.round(reference) });
        }
        assert.deepEqual(lost.slice(0, 10), [], `${lost.length} of ${lines.length} grid line samples are lost`);
    } finally {
        await session.close();
    }
});
