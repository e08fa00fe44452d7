// One tab plays at a time: a second tab of the page says that the game is
// open in another tab and offers to play here; playing there stops the
// game in the first tab (its screens stop, it says why), and the second
// tab starts from the first tab's last save. A reload offers the last save
// made, as the headless runner shows for the same saves one after another.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
    expectScreen, openPage, pageUrl, pressKeys, reloadPage, runnerScreens, shownNotices, untilOfferedToPlayHere,
    untilReady, untilScreen,
} from './harness.mjs';

const firstTab = 'ENTER o RIGHT D ESC Y ENTER';
const secondTab = 'ENTER C x ESC Y ENTER';

test('a second tab offers to play here, which stops the first tab; a reload offers the last save', async () => {
    const first = runnerScreens(firstTab);
    const second = runnerScreens(secondTab, first.dir);
    const last = runnerScreens('ENTER C', first.dir);
    const browser = await openPage();
    try {
        const { page: tabA, context } = browser;
        await untilScreen(tabA, 'tabs-a-title', first.screens[0]);
        await pressKeys(tabA, firstTab.split(' ').slice(0, -1));
        await expectScreen(tabA, 'tabs-a-closing', first.screens[6]);

        const tabB = await context.newPage();
        await tabB.goto(pageUrl);
        await untilOfferedToPlayHere(tabB);
        assert.deepEqual(await shownNotices(tabA), {}, 'lines in the first tab');

        // Keys there are no game's; the button takes the keyboard's Enter.
        await tabB.keyboard.press('x');
        await tabB.getByRole('button', { name: 'Play here' }).focus();
        await tabB.keyboard.press('Enter');
        await untilReady(tabB);
        assert.match((await shownNotices(tabA))['moved-away'] ?? '', /played in another tab/);
        assert.deepEqual(await shownNotices(tabB), {}, 'lines in the second tab');

        // The second tab starts from the first one's save and saves again.
        await untilScreen(tabB, 'tabs-b-title', second.screens[0]);
        await pressKeys(tabB, secondTab.split(' ').slice(0, -1));
        await expectScreen(tabB, 'tabs-b-closing', second.screens[5]);

        // The first tab's game stopped: a key there is taken by nothing
        // and draws nothing.
        const before = await tabA.evaluate(() => [window.xword.keysTaken, window.xword.frames]);
        await tabA.keyboard.press('Enter');
        await tabA.waitForTimeout(300);
        assert.deepEqual(await tabA.evaluate(() => [window.xword.keysTaken, window.xword.frames]), before,
            'the stopped tab took a key');
        await expectScreen(tabA, 'tabs-a-stopped', first.screens[6]);

        await reloadPage(tabB);
        await untilScreen(tabB, 'tabs-b-reload-title', last.screens[0]);
        await pressKeys(tabB, ['ENTER']);
        await expectScreen(tabB, 'tabs-b-reload-offered', last.screens[1]);
        assert.deepEqual(browser.errors, [], 'errors on the first tab');
    } finally {
        await browser.close();
    }
});
