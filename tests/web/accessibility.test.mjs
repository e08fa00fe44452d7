// What a screen reader gets, read from Chromium's accessibility tree: the
// canvas as an image labelled with the screen it shows, a polite live
// region saying what changed, the key pad's buttons named by what they type
// or do; a whole game played by the keyboard alone, the live region
// saying at each step what a blind player needs; and the game area an
// application region, named and holding the focus, so that a screen reader
// hands it the keys, with Tab and Shift+Tab moving between it and the
// page's buttons.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { PNG } from 'pngjs';
import { centreOf, openContext, untilWaitingAfter } from './harness.mjs';

async function accessibilityTree(page) {
    const cdp = await page.context().newCDPSession(page);
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    await cdp.detach();
    return nodes.filter((node) => !node.ignored).map((node) => ({
        role: node.role && node.role.value,
        name: node.name && node.name.value,
        live: (node.properties || []).find((property) => property.name === 'live')?.value.value,
    }));
}

const spoken = (page) => page.evaluate(() => document.getElementById('spoken').textContent);

async function untilSpoken(page, text) {
    try {
        await page.waitForFunction((t) => document.getElementById('spoken').textContent === t, text, { timeout: 20000 });
    } catch {
        assert.equal(await spoken(page), text);
    }
}

test('the accessibility tree holds the canvas\'s label, the live region and the named keys', async () => {
    const session = await openContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
    try {
        const { page } = session;
        await untilSpoken(page, 'Press any key');
        let tree = await accessibilityTree(page);
        assert.ok(tree.some((node) => node.role === 'image' && node.name === 'The title page: QUORBELLA Crossword, Puzzle #11'),
            'no image labelled as the title page');
        assert.ok(tree.some((node) => node.live === 'polite'), 'no polite live region');
        assert.ok(tree.some((node) => node.role === 'StaticText' && node.name === 'Press any key'), 'the live region says nothing');
        const buttons = new Set(tree.filter((node) => node.role === 'button').map((node) => node.name));
        for (const name of ['A', 'M', 'Z', 'Space', 'Up', 'Down', 'Left', 'Right', 'Solution', 'Esc', 'Keys'])
            assert.ok(buttons.has(name), `no button named ${name}: ${[...buttons].join(', ')}`);

        const key = await centreOf(page, '#pad button[data-key="a"]');
        await page.touchscreen.tap(key.x, key.y);
        await untilWaitingAfter(page, 1);
        tree = await accessibilityTree(page);
        assert.ok(tree.some((node) => node.role === 'image' && node.name === 'The board, row 1, column 3'),
            'no image labelled as the board on cell 1');
        assert.ok(tree.some((node) => node.role === 'StaticText' && /^Row 1, column 3\. 1 Across, Scent, /.test(node.name)),
            'the live region does not say the board');
    } finally {
        await session.close();
    }
});

// Each step: the key pressed and what the live region then says.
const blanks = (n) => Array(n).fill('blank').join(' ');
const steps = [
    ['Enter', `Row 1, column 3. 1 Across, Scent, 4 letters: ${blanks(4)}, on letter 1; 1 Down, Mean, 6 letters: ${blanks(6)}, on letter 1.`],
    ['o', `Row 1, column 3. 1 Across, Scent, 4 letters: O ${blanks(3)}, on letter 1; 1 Down, Mean, 6 letters: O ${blanks(5)}, on letter 1.`],
    ['ArrowRight', `Row 1, column 4. 1 Across, Scent, 4 letters: O ${blanks(3)}, on letter 2; 2 Down, Mr. Halliday, 3 letters: ${blanks(3)}, on letter 1.`],
    ['d', `Row 1, column 4. 1 Across, Scent, 4 letters: O D ${blanks(2)}, on letter 2; 2 Down, Mr. Halliday, 3 letters: D ${blanks(2)}, on letter 1.`],
    ['Backslash', 'The solution is shown; press any key'],
    ['x', `Row 1, column 4. 1 Across, Scent, 4 letters: O D ${blanks(2)}, on letter 2; 2 Down, Mr. Halliday, 3 letters: D ${blanks(2)}, on letter 1.`],
    ['Escape', 'Want to save? Y or N'],
    ['y', 'Saved. The closing screen; press any key'],
    ['Enter', 'The credits; press any key to play again'],
    ['Enter', 'Press any key'],
    ['Enter', 'Want to continue or renew? C or R'],
    ['c', `Continued. Row 1, column 4. 1 Across, Scent, 4 letters: O D ${blanks(2)}, on letter 2; 2 Down, Mr. Halliday, 3 letters: D ${blanks(2)}, on letter 1.`],
];

test('a game by the keyboard alone: the live region says each step', async () => {
    const session = await openContext({ viewport: { width: 1280, height: 800 } });
    try {
        const { page } = session;
        await untilSpoken(page, 'Press any key');
        for (const [key, said] of steps) {
            await page.keyboard.press(key);
            await untilSpoken(page, said);
        }
        assert.deepEqual(session.errors, [], 'errors on the page');
    } finally {
        await session.close();
    }
});

// The accessibility tree's node of the given role and name with its
// properties, and whether the image labelled `imageName` lies inside it.
async function regionOf(page, role, name, imageName) {
    const cdp = await page.context().newCDPSession(page);
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    await cdp.detach();
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const region = nodes.find((node) => !node.ignored && node.role?.value === role && node.name?.value === name);
    if (!region)
        return null;
    const properties = Object.fromEntries((region.properties || []).map((p) => [p.name, p.value.value]));
    const within = [];
    const visit = (node) => {
        for (const id of node.childIds || []) {
            const child = byId.get(id);
            if (child) {
                within.push(child);
                visit(child);
            }
        }
    };
    visit(region);
    const holdsImage = within.some((node) => node.role?.value === 'image' && node.name?.value === imageName);
    return { properties, holdsImage };
}

const focusState = (page) =>
    page.evaluate(() => {
        const active = document.activeElement;
        const ring = getComputedStyle(document.getElementById('play'), '::after');
        const outline = getComputedStyle(active);
        return {
            active: active.id, keysTaken: window.xword.keysTaken, padShown: !document.getElementById('pad').hidden,
            playRing: ring.content !== 'none' && ring.borderTopStyle !== 'none' ? ring.borderTopWidth : 'none',
            outline: outline.outlineStyle !== 'none' ? outline.outlineWidth : 'none',
        };
    });

test('the game area is a named application region holding the focus; Tab reaches the buttons and back', async () => {
    const session = await openContext({ viewport: { width: 1280, height: 800 } });
    try {
        const { page } = session;
        await untilSpoken(page, 'Press any key');
        const region = await regionOf(page, 'application', 'QUORBELLA Crossword, Puzzle #11',
            'The title page: QUORBELLA Crossword, Puzzle #11');
        assert.ok(region, 'no application region named for the game');
        assert.equal(region.properties.focused, true, 'the application region does not hold the focus');
        assert.ok(region.holdsImage, 'the picture is not inside the application region');
        assert.deepEqual(await focusState(page), { active: 'play', keysTaken: 0, padShown: false, playRing: 'none',
            outline: 'none' });

        // Tab: the "Keys" toggle, ringed; the game takes nothing, and the
        // toggle takes Enter as its own.
        await page.keyboard.press('Tab');
        assert.deepEqual(await focusState(page), { active: 'keys-toggle', keysTaken: 0, padShown: false,
            playRing: 'none', outline: '3px' });
        await page.keyboard.press('Enter');
        assert.deepEqual(await focusState(page), { active: 'keys-toggle', keysTaken: 0, padShown: true,
            playRing: 'none', outline: '3px' });
        // Shift+Tab: back to the game area, ringed over the picture's edge.
        await page.keyboard.press('Shift+Tab');
        assert.deepEqual(await focusState(page), { active: 'play', keysTaken: 0, padShown: true, playRing: '3px',
            outline: 'none' });
        const box = await page.locator('#screen').boundingBox();
        const corner = PNG.sync.read(await page.screenshot({ clip: { x: box.x + 1, y: box.y + 1, width: 1, height: 1 } }));
        assert.deepEqual([...corner.data.subarray(0, 3)], [0xff, 0xff, 0x55], 'no yellow ring over the picture');
        // The game's keys are the game's again; the ring goes with the first.
        await page.keyboard.press('Enter');
        await untilWaitingAfter(page, 1);
        assert.deepEqual(await focusState(page), { active: 'play', keysTaken: 1, padShown: true, playRing: 'none',
            outline: 'none' });
        await page.keyboard.press('ArrowRight');
        await untilWaitingAfter(page, 2);
        assert.deepEqual(session.errors, [], 'errors on the page');
    } finally {
        await session.close();
    }
});
