// The picture's pixels on the page. Below one picture pixel per device pixel
// (under 640 CSS pixels at 1x) the page scales the picture smoothly: every
// grid line of the board, one pixel wide, still darkens the light grey where
// it runs, as an averaging reference scaling of the runner's screen says it
// should, where nearest-neighbour scaling would drop whole columns and rows
// of it. Between whole multiples every grid line weighs the same, as in the
// runner's screen scaled from the definition, at device pixel ratios 1 and
// 2; at a whole multiple each screen pixel is a square of device pixels.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { PNG } from 'pngjs';
import {
    openContext, pixelsUnlikeNearest, pressKeys, readPng, runnerScreens, scaledScreen, untilScreen, untilWaitingAfter,
} from './harness.mjs';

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

// The thin lines with grey two screen pixels to either side, in the rows
// (or columns) before and after too.
function openLines(screen) {
    return thinLines(screen).filter((line) => {
        for (let along = -1; along <= 1; ++along) {
            const at = (across) => (line.vertical ? [line.x + across, line.y + along] : [line.x + along, line.y + across]);
            if (!isBlack(screen, ...at(0)) || ![-2, -1, 1, 2].every((across) => isGrey(screen, ...at(across))))
                return false;
        }
        return true;
    });
}

// The board's thin lines in a picture of the page: for each, its weight in
// a picture of `picture` ({ width, height, level(x, y) }) of the area's
// size (its darkness summed across it, black 1 and the squares' grey 0),
// and how many pixels across it are neither grey nor black.
function lineWeights(lines, board, picture) {
    return lines.map((line) => {
        const scale = line.vertical ? picture.width / board.width : picture.height / board.height;
        // The picture's pixels across the line and one screen pixel of grey
        // on either side of it, at the place along it under the middle of
        // the screen pixel.
        const across = line.vertical ? line.x : line.y;
        const first = Math.floor((across - 1) * scale);
        const end = Math.ceil((across + 2) * scale);
        const along = Math.floor(((line.vertical ? line.y : line.x) + 0.5) * scale);
        let weight = 0;
        let blended = 0;
        for (let i = first; i < end; ++i) {
            const level = line.vertical ? picture.level(i, along) : picture.level(along, i);
            weight += (grey[1] - level) / grey[1];
            blended += level !== 0 && level !== grey[1] ? 1 : 0;
        }
        return { ...line, scale, weight, blended };
    });
}

// The board on a page of these options, once its canvas shows the runner's
// board as it holds it at its size (the page probe scales the runner's
// screen from the definition); with what the player sees of the picture,
// in device pixels.
async function boardOnPage(contextOptions, run) {
    const session = await openContext(contextOptions);
    try {
        const { page } = session;
        await untilScreen(page, `scaling-${contextOptions.deviceScaleFactor}x-title`, run.screens[0]);
        await page.keyboard.press('Enter');
        await untilWaitingAfter(page, 1);
        await untilScreen(page, `scaling-${contextOptions.deviceScaleFactor}x-board`, run.screens[1]);
        const canvas = await page.evaluate(() => {
            const element = document.getElementById('screen');
            return { width: element.width, height: element.height };
        });
        // The canvas's box on the page, in device pixels, and that part of
        // the page's picture.
        const ratio = contextOptions.deviceScaleFactor;
        const box = await page.locator('#screen').boundingBox();
        const corner = { x: box.x * ratio, y: box.y * ratio };
        const page_ = PNG.sync.read(await page.screenshot());
        const shot = new PNG({ width: Math.round(box.width * ratio), height: Math.round(box.height * ratio) });
        PNG.bitblt(page_, shot, Math.round(corner.x), Math.round(corner.y), shot.width, shot.height, 0, 0);
        return { canvas, shot, corner };
    } finally {
        await session.close();
    }
}

test('between whole multiples every grid line weighs the same, at device pixel ratios 1 and 2', async () => {
    const run = runnerScreens('ENTER ESC');
    const board = readPng(run.screens[1]);
    const lines = openLines(board);
    assert.ok(lines.length > 200, `only ${lines.length} grid line samples found on the board`);
    // With the key pad, the picture takes the room it leaves, at 900 device
    // pixels across: not a whole multiple of 640.
    for (const [ratio, width, height] of [[1, 900, 1000], [2, 450, 800]]) {
        const { canvas, shot, corner } = await boardOnPage(
            { viewport: { width, height }, deviceScaleFactor: ratio, isMobile: true, hasTouch: true }, run);
        assert.notEqual(canvas.width % 640, 0, `the picture is ${canvas.width} device pixels wide`);
        assert.deepEqual([shot.width, shot.height, corner.x % 1, corner.y % 1], [canvas.width, canvas.height, 0, 0],
            `at ${ratio}x the canvas stands on device pixels one for one (its corner at ${corner.x}, ${corner.y})`);
        const reference = scaledScreen(board, canvas.width, canvas.height);
        const shown = lineWeights(lines, board, {
            width: shot.width, height: shot.height, level: (x, y) => shot.data[4 * (y * shot.width + x) + 1],
        });
        const expected = lineWeights(lines, board, {
            width: reference.width, height: reference.height,
            level: (x, y) => reference.rgb[3 * (y * reference.width + x) + 1],
        });
        const uneven = shown.filter((line, i) => Math.abs(line.weight - line.scale) > 0.02 ||
            Math.abs(line.weight - expected[i].weight) > 0.02 || line.blended > 2);
        assert.deepEqual(uneven.slice(0, 5), [],
            `at ${ratio}x, ${uneven.length} of ${lines.length} grid line samples are uneven or blurred`);
    }
});

test('at a whole multiple each screen pixel is a square of device pixels', async () => {
    const run = runnerScreens('ENTER ESC');
    const board = readPng(run.screens[1]);
    // (Pages where the largest picture beside a column of clue lines is
    // exactly 1280x960 device pixels.)
    for (const [ratio, width, height] of [[1, 1600, 960], [2, 960, 480]]) {
        const { canvas, shot } = await boardOnPage({ viewport: { width, height }, deviceScaleFactor: ratio }, run);
        assert.deepEqual([canvas.width, canvas.height], [640, 480], 'the canvas holds the screen itself');
        assert.deepEqual([shot.width, shot.height], [1280, 960], `at ${ratio}x`);
        const differing = pixelsUnlikeNearest(shot, 0, 0, shot.width, shot.height, board);
        assert.equal(differing, 0, `at ${ratio}x, device pixels that are not their screen pixel's colour`);
    }
});

// The text mode's 640x400 in the 4:3 picture at a whole multiple of
// 640x480: each of its pixels as wide as the graphics mode's, and each of
// its rows the device rows whose middles fall in it (2 or 3 at 2x), as a
// VGA monitor stretches the text mode to the whole screen.
test('at a whole multiple the text mode fills the picture, its rows nearest to the device rows', async () => {
    const run = runnerScreens('ENTER ESC n ENTER');
    const credits = readPng(run.final);
    assert.deepEqual([credits.width, credits.height], [640, 400], 'the runner\'s credits are the text mode');
    for (const [ratio, width, height] of [[1, 1280, 1100], [2, 960, 480]]) {
        const session = await openContext({ viewport: { width, height }, deviceScaleFactor: ratio });
        try {
            const { page } = session;
            await untilScreen(page, `scaling-text-${ratio}x-title`, run.screens[0]);
            await pressKeys(page, ['ENTER', 'ESC', 'n', 'ENTER']);
            await page.waitForFunction(() => window.xword.ended, null, { timeout: 20000 });
            await untilScreen(page, `scaling-text-${ratio}x-credits`, run.final);
            const box = await page.locator('#play').boundingBox();
            const whole = PNG.sync.read(await page.screenshot());
            const shot = new PNG({ width: Math.round(box.width * ratio), height: Math.round(box.height * ratio) });
            PNG.bitblt(whole, shot, Math.round(box.x * ratio), Math.round(box.y * ratio), shot.width, shot.height, 0, 0);
            assert.deepEqual([shot.width, shot.height], [1280, 960], `at ${ratio}x`);
            const differing = pixelsUnlikeNearest(shot, 0, 0, shot.width, shot.height, credits);
            assert.equal(differing, 0, `at ${ratio}x, device pixels that are not their text mode pixel's colour`);
        } finally {
            await session.close();
        }
    }
});
