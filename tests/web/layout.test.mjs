// The page's layout at the sizes players have: the picture as large as the
// page allows at any scale, its edges on whole device pixels, with the clue
// lines always on the page; the "Keys" toggle, both ways, never shrinks the
// picture or hides the clue lines; the picture, the clue bar, the toggle
// and the pad never overlap; and the longest clue ("Grubs and maggots for
// example", 43 Across, found where the runner's click on its square says)
// is whole, apart from the down clue.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { clueBoxesOf, expectScreen, openContext, pagePointOf, runnerScreens, untilScreen, untilWaitingAfter } from './harness.mjs';

// The square of 43 Across, in the runner's screen pixels.
const longClueSquare = [23, 292];

const phone = (width, height) => ({ viewport: { width, height }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });

const geometry = (page) =>
    page.evaluate(() => {
        const rect = (selector) => {
            const element = document.querySelector(selector);
            if (!element || element.hidden)
                return null;
            const r = element.getBoundingClientRect();
            return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
        };
        return {
            picture: rect('#screen'), bar: rect('#bar'), toggle: rect('#keys-toggle'), pad: rect('#pad'),
            across: rect('#clue-across'), down: rect('#clue-down'), ratio: window.devicePixelRatio,
            canvas: `${document.getElementById('screen').width}x${document.getElementById('screen').height}`,
        };
    });

const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
const inside = (a, b) => a.left >= b.left && a.top >= b.top && a.right <= b.right && a.bottom <= b.bottom;

// What holds at every size, with or without the pad.
function expectSound(shape, viewport, where) {
    const page = { left: 0, top: 0, right: viewport.width, bottom: viewport.height };
    const { picture, bar, toggle, pad, across, down } = shape;
    assert.ok(Math.abs(picture.width * 3 - picture.height * 4) <= 4 / shape.ratio, `${where}: the picture is not 4:3`);
    for (const [name, value] of Object.entries({ left: picture.left, top: picture.top, width: picture.width,
        height: picture.height })) {
        // (Up to the browser's own layout unit, a 64th of a CSS pixel.)
        const device = value * shape.ratio;
        assert.ok(Math.abs(device - Math.round(device)) <= shape.ratio / 64 + 1e-3, `${where}: the picture's ${name} is ${device} device pixels`);
    }
    for (const [name, box] of Object.entries({ picture, bar, toggle, across, down, pad }))
        assert.ok(!box || inside(box, page), `${where}: the ${name} goes beyond the page: ${JSON.stringify(box)}`);
    for (const [name, box] of Object.entries({ bar, toggle, pad }))
        assert.ok(!box || !overlap(box, picture), `${where}: the ${name} covers the picture`);
    if (pad)
        assert.ok(!overlap(pad, bar), `${where}: the pad covers the clue bar`);
    // The clue lines whole in the bar, apart.
    assert.ok(inside(across, bar) && inside(down, bar), `${where}: a clue line is not whole in the bar: ` +
        JSON.stringify({ across, down, bar }));
    assert.ok(down.top - across.bottom >= 4, `${where}: the across clue sits against the down clue`);
    assert.ok(!overlap(toggle, across) || toggle.left >= across.left, `${where}: the toggle covers the clue lines`);
}

// The page at these options on the board, the cursor on 43 Across by a
// press on its square; checks the runner agrees where that square is.
async function onLongClue(options) {
    const run = runnerScreens(`ENTER CLICK:${longClueSquare.join(',')} ESC`);
    assert.equal(clueBoxesOf(run.screens[2]).across.number, 43, 'the square is not on 43 Across');
    const session = await openContext(options);
    const { page } = session;
    await untilScreen(page, 'layout-title', run.screens[0]);
    await page.keyboard.press('Enter');
    await untilWaitingAfter(page, 1);
    const point = await pagePointOf(page, ...longClueSquare);
    if (options.hasTouch)
        await page.touchscreen.tap(point.x, point.y);
    else
        await page.mouse.click(point.x, point.y);
    await untilWaitingAfter(page, 2);
    await expectScreen(page, 'layout-long-clue', run.screens[2]);
    assert.match(await page.evaluate(() => document.getElementById('clue-across').textContent),
        /^43 Across: Grubs and maggots for example/);
    return session;
}

// Each size: the picture's rectangle without the pad where the page decides
// it alone (derived from the viewport below), and how the toggle treats it.
//   1366x768: 768 * 4 / 3 = 1024 leaves 342 beside it, room for the bar's
//     column (at least 320): the picture takes the whole height.
//   1440x900: 1440 - 320 = 1120 wide (840 tall, centred: top 30), the
//     column beside it; below it, the bar would leave only 848 - 840 more.
//   1920x1080: 1440x1080, the column 480 wide.
//   1600x960 at 2x: 1600 - 320 = 1280 wide, 960 tall: exactly 4 device
//     pixels a picture pixel, sharp.
//   500x400: no room for a 320 column, the bar below across the page: the
//     picture as large as the height the bar leaves; with the pad shown the
//     page cannot hold both, and the pad's room is the picture's again once
//     it is hidden.
const sizes = [
    { options: { viewport: { width: 1366, height: 768 } }, picture: { left: 0, top: 0, width: 1024, height: 768 },
      kept: true },
    { options: { viewport: { width: 1440, height: 900 } }, picture: { left: 0, top: 30, width: 1120, height: 840 },
      kept: true },
    { options: { viewport: { width: 1920, height: 1080 } }, picture: { left: 0, top: 0, width: 1440, height: 1080 },
      kept: true },
    { options: { viewport: { width: 1600, height: 960 }, deviceScaleFactor: 2 },
      picture: { left: 0, top: 0, width: 1280, height: 960 }, kept: true },
    { options: { viewport: { width: 500, height: 400 } }, below: true, kept: false },
    { options: phone(390, 844), picture: { left: 0, top: 0, width: 390, height: 292.5 }, kept: true },
    { options: phone(844, 390), picture: { left: 0, top: 0, width: 520, height: 390 }, kept: true },
];

for (const size of sizes) {
    const { width, height } = size.options.viewport;
    test(`at ${width}x${height} the picture is as large as the page allows and the toggle never shrinks it`, async () => {
        const session = await onLongClue(size.options);
        try {
            const { page } = session;
            const touch = Boolean(size.options.hasTouch);
            const first = await geometry(page);
            const where = `at ${width}x${height} ${touch ? 'with' : 'without'} the pad`;
            assert.equal(Boolean(first.pad), touch, `${where}: the pad shows or not`);
            expectSound(first, size.options.viewport, where);
            const without = touch ? null : first;
            if (size.picture) {
                const { left, top, width: w, height: h } = first.picture;
                // (The picture as near 4:3 as whole device pixels come: up to
                // one device pixel short of the exact height.)
                assert.deepEqual({ left, top, width: w }, { left: size.picture.left, top: size.picture.top,
                    width: size.picture.width }, `${where}: the picture's place`);
                assert.ok(Math.abs(h - size.picture.height) * first.ratio <= 1 + 1e-6, `${where}: the picture's height ${h}`);
            }
            if (without && size.below) {
                // The bar across the page under the picture, which takes all
                // the height the bar leaves.
                assert.equal(without.bar.width, width, `${where}: the bar does not span the page`);
                // (The picture as near 4:3 as whole device pixels come: up to one
                // device pixel shorter than the room above the bar.)
                assert.ok(Math.abs(without.bar.top - without.picture.bottom) * first.ratio <= 1 + 1e-6,
                    `${where}: the bar is not under the picture`);
                assert.ok(Math.abs(without.picture.height - Math.min(height - without.bar.height, (width * 3) / 4)) <= 1,
                    `${where}: the picture could be taller`);
            }
            // The canvas holds the screen's 640x480 at a whole multiple, else
            // the picture in device pixels.
            const device = [first.picture.width, first.picture.height].map((v) => Math.round(v * first.ratio));
            const whole = device[0] % 640 === 0 && device[1] === (device[0] * 3) / 4;
            assert.equal(first.canvas, whole ? '640x480' : `${device[0]}x${device[1]}`, `${where}: the canvas's size`);

            await page.click('#keys-toggle');
            const second = await geometry(page);
            const toggled = `at ${width}x${height} ${touch ? 'without' : 'with'} the pad`;
            assert.equal(Boolean(second.pad), !touch, `${toggled}: the pad shows or not`);
            expectSound(second, size.options.viewport, toggled);
            if (size.kept) {
                assert.deepEqual(second.picture, first.picture, `${toggled}: the picture moved`);
                assert.deepEqual(second.bar, first.bar, `${toggled}: the clue bar moved`);
            } else {
                // The pad's room taken from the picture, and given back.
                await page.click('#keys-toggle');
                assert.deepEqual((await geometry(page)).picture, first.picture, `${where} again: the picture changed`);
            }
            assert.deepEqual(session.errors, [], 'errors on the page');
        } finally {
            await session.close();
        }
    });
}
