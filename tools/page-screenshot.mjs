// Makes the README's screenshots of the page: on a phone held upright
// (390x844 CSS pixels at 2x, touch; phone.png) and on a laptop's 1366x768
// (web.png), each the board with ODOR typed (on the page's own key pad on
// the phone, on the keyboard on the laptop) and the cursor back on cell 2.
// Usage: node tools/page-screenshot.mjs [OUTPUT_DIR]   (default docs)
// The page is read from build/web/page (tools/build-web.sh) and served on a
// free loopback port; Chromium is found on PATH or named by CHROMIUM, and
// playwright-core comes from tests/web (npm ci there).

import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from '../tests/web/node_modules/playwright-core/index.mjs';
import { chromiumArgs, findChromium } from '../tests/web/harness.mjs';
import { servePage } from './page-server.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const outputDir = path.resolve(process.argv[2] || path.join(repo, 'docs'));
const keys = [' ', 'o', 'ArrowRight', 'd', 'ArrowRight', 'o', 'ArrowRight', 'r', 'ArrowLeft', 'ArrowLeft'];

const shots = [
    { file: 'phone.png', touch: true,
      options: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true } },
    { file: 'web.png', touch: false, options: { viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1 } },
];

const server = await servePage(path.join(repo, 'build/web/page'));
const browser = await chromium.launch({
    executablePath: findChromium(), headless: true,
    args: chromiumArgs,
});
try {
    for (const shot of shots) {
        const context = await browser.newContext(shot.options);
        const page = await context.newPage();
        await page.goto(server.url);
        await page.waitForFunction(() => window.xword && window.xword.ready);
        for (let i = 0; i < keys.length; ++i) {
            if (shot.touch) {
                const box = await page.locator(`#pad button[data-key="${keys[i]}"]`).boundingBox();
                await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
            } else {
                await page.keyboard.press(keys[i] === ' ' ? 'Space' : keys[i]);
            }
            await page.waitForFunction((n) => window.xword.keysTaken === n && window.xword.waiting, i + 1);
        }
        // The keys' pressed look gone.
        await page.waitForTimeout(300);
        const output = path.join(outputDir, shot.file);
        await page.screenshot({ path: output });
        console.log(`wrote ${output}`);
        await context.close();
    }
} finally {
    await browser.close();
    server.stop();
}
