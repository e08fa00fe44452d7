// Between whole multiples the page's GPU draws the picture, and every
// screen it shows is the one the page probe scales from the runner's screen
// by the definition: in the canvas, and on the screen where the GPU's canvas
// stands over the game area. Where the GPU cannot draw (no WebGL2), names
// itself a software one, draws otherwise than the definition, or is lost
// during play, the game's own scaler draws the same screens. Leaving for a
// whole multiple and coming back redraws the picture whole each time.
//
// Chromium here composes the page with its GPU (this machine's is
// SwiftShader, a software one); a script before the page's own hides the
// GPU's name, so that it stands for a device's GPU.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
    areaPixelsUnlike, expectScreen, gpuChromiumArgs, openContext, playAndCompare, pressKeys, readPng, runnerScreens,
    unnamedGpu, untilScreen,
} from './harness.mjs';

// A browser composing with the GPU, with the page probe and the scripts
// given (each run before the page's own), on the page.
const openWithGpu = (contextOptions, scripts) =>
    openContext(contextOptions, undefined, scripts, { args: gpuChromiumArgs });

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const laptop = { viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1 };

const gpuDraws = (page) => page.evaluate(() => window.xword.gpu);
// The runner's screen after the last of `count` keys, the program's last.
const lastScreen = (run, count) => readPng(run.screens[count] ?? run.final);

test('between whole multiples the GPU draws every screen of a whole run, on the screen as in the canvas', async () => {
    const keys = 'ENTER o RIGHT D DOWN KP6 KP2 t SPACE SLASH q ESC Y ENTER';
    const names = keys.split(' ');
    const run = runnerScreens(keys);
    const session = await openWithGpu(phone, [unnamedGpu]);
    try {
        const { page } = session;
        await untilScreen(page, 'gpu-title', run.screens[0]);
        await pressKeys(page, ['ENTER']);
        await expectScreen(page, 'gpu-board', run.screens[1]);
        assert.equal(await gpuDraws(page), true, 'the GPU draws the board');
        const board = await areaPixelsUnlike(page, readPng(run.screens[1]));
        assert.equal(board.differing, 0, `pixels of the board on the screen, of ${board.area.width}x${board.area.height}`);
        await playAndCompare(page, names.slice(1), run, { first: 1, label: 'gpu' });
        // The credits, in the text mode.
        assert.equal(await gpuDraws(page), true, 'the GPU draws the credits');
        const credits = await areaPixelsUnlike(page, lastScreen(run, names.length));
        assert.equal(credits.differing, 0, 'pixels of the credits on the screen');
        assert.deepEqual(session.errors, [], 'errors on the page');
    } finally {
        await session.close();
    }
});

// The scripts run before the page's own.
const withoutGpu = [
    ['no WebGL2', [unnamedGpu, () => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
            return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
        };
    }]],
    ['a GPU that names itself a software one', []],
    // A GPU whose means are cut, not rounded: its first picture is not the
    // scaler's.
    ['a GPU that draws otherwise', [unnamedGpu, () => {
        const shaderSource = WebGL2RenderingContext.prototype.shaderSource;
        WebGL2RenderingContext.prototype.shaderSource = function (shader, source) {
            return shaderSource.call(this, shader, source.replace('(sum + total / 2u) / total', 'sum / total'));
        };
    }]],
];

for (const [what, scripts] of withoutGpu) {
    test(`with ${what} the game's scaler draws the screens between whole multiples`, async () => {
        const keys = 'ENTER o RIGHT ESC N ENTER';
        const run = runnerScreens(keys);
        const session = await openWithGpu(laptop, scripts);
        try {
            const { page } = session;
            await untilScreen(page, 'scaler-title', run.screens[0]);
            await playAndCompare(page, keys.split(' '), run, { label: 'scaler' });
            assert.equal(await gpuDraws(page), false, 'the GPU draws');
            const shown = await areaPixelsUnlike(page, lastScreen(run, keys.split(' ').length));
            assert.equal(shown.differing, 0, 'pixels of the last screen on the screen');
            assert.deepEqual(session.errors, [], 'errors on the page');
        } finally {
            await session.close();
        }
    });
}

test('a GPU lost during play gives way to the scaler, and a whole multiple and back redraw the picture whole', async () => {
    const keys = 'ENTER o RIGHT D DOWN t ESC N ENTER';
    const run = runnerScreens(keys);
    const session = await openWithGpu(laptop, [unnamedGpu]);
    try {
        const { page } = session;
        await untilScreen(page, 'lost-title', run.screens[0]);
        await playAndCompare(page, ['ENTER', 'o'], run, { label: 'lost' });
        assert.equal(await gpuDraws(page), true, 'the GPU draws the board');
        // A whole multiple: the canvas holds the frame; then between whole
        // multiples again.
        await page.setViewportSize({ width: 1280, height: 1100 });
        await untilScreen(page, 'lost-whole-multiple', run.screens[2]);
        assert.equal(await gpuDraws(page), false, 'the GPU draws at a whole multiple');
        const whole = await areaPixelsUnlike(page, readPng(run.screens[2]));
        assert.equal(whole.differing, 0, 'pixels of the board at a whole multiple on the screen');
        await playAndCompare(page, ['RIGHT'], run, { first: 2, label: 'lost' });
        await page.setViewportSize(laptop.viewport);
        await untilScreen(page, 'lost-back', run.screens[3]);
        assert.equal(await gpuDraws(page), true, 'the GPU draws between whole multiples again');
        await page.evaluate(() => document.getElementById('screen-gpu').getContext('webgl2')
            .getExtension('WEBGL_lose_context').loseContext());
        await playAndCompare(page, ['D', 'DOWN', 't', 'ESC', 'N', 'ENTER'], run, { first: 3, label: 'lost' });
        assert.equal(await gpuDraws(page), false, 'the lost GPU draws');
        const shown = await areaPixelsUnlike(page, lastScreen(run, keys.split(' ').length));
        assert.equal(shown.differing, 0, 'pixels of the last screen on the screen');
        assert.deepEqual(session.errors, [], 'errors on the page');
    } finally {
        await session.close();
    }
});
