// Firefox with windows, on a private virtual X server, draws with OpenGL
// and has WebGL2 (this machine's is llvmpipe, a software one). With the
// GPU's name hidden, so that it stands for a device's, the GPU draws the
// picture between whole multiples: every screen of a whole run is the
// runner's in the canvas and on the screen, at one device pixel a CSS
// pixel and at two, on half CSS pixels. A GPU that names itself a software
// one leaves the picture to the scaler, the same on the screen.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openEngine, startPrivateXvfb } from './engines.mjs';
import {
    areaPixelsUnlike, pageUrl, playAndCompare, readPng, runnerScreens, stepTimeoutMs, unnamedGpu, untilScreen,
} from './harness.mjs';

let xvfb = null;
before(async () => {
    xvfb = await startPrivateXvfb();
});
after(async () => {
    if (xvfb)
        await xvfb.stop();
});

const timeout = 10 * stepTimeoutMs;
const gpuDraws = (tab) => tab.evaluate(() => window.xword.gpu);

for (const [what, view, scripts, gpu] of [
    ['with its GPU', { size: { width: 1000, height: 900 } }, [`(${unnamedGpu})();`], true],
    ['with its GPU at 2 device pixels a CSS pixel', { scale: 2, size: { width: 660, height: 540 } },
        [`(${unnamedGpu})();`], true],
    ['with a GPU that names itself a software one', { size: { width: 1000, height: 900 } }, [], false],
]) {
    test(`firefox ${what}: every screen of a whole run between whole multiples, in the canvas and on the screen`,
        { timeout }, async () => {
            const keys = 'ENTER o RIGHT D DOWN SLASH q ESC N ENTER';
            const names = keys.split(' ');
            const run = runnerScreens(keys);
            const browser = await openEngine('firefox', pageUrl, { ...view, firefoxDisplay: xvfb.display,
                initScripts: scripts });
            try {
                const tab = browser.first;
                await untilScreen(tab, 'firefox-gpu-title', run.screens[0]);
                await playAndCompare(tab, names.slice(0, 1), run, { label: 'firefox-gpu' });
                assert.equal(await gpuDraws(tab), gpu, 'the GPU draws the board');
                const board = await areaPixelsUnlike(tab, readPng(run.screens[1]));
                assert.equal(board.differing, 0,
                    `pixels of the board on the screen, of ${board.area.width}x${board.area.height}`);
                await playAndCompare(tab, names.slice(1), run, { first: 1, label: 'firefox-gpu' });
                const credits = await areaPixelsUnlike(tab, readPng(run.final));
                assert.equal(credits.differing, 0, 'pixels of the credits on the screen');
                assert.equal(await gpuDraws(tab), gpu, 'the GPU draws the credits');
                assert.deepEqual(tab.errors, [], 'errors on the page');
            } finally {
                await browser.close();
            }
        });
}
