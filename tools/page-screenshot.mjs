// Makes the README's screenshot of the page on a phone held upright
// (390x844 CSS pixels at 2x, touch): the board with ODOR typed on the
// page's own key pad and the cursor back on cell 2.
// Usage: node tools/page-screenshot.mjs [OUTPUT_PNG]   (default docs/phone.png)
// The page is read from build/web/page (tools/build-web.sh) and served on a
// free loopback port; Chromium is found on PATH or named by CHROMIUM, and
// playwright-core comes from tests/web (npm ci there).

import { spawn } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import net from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(path.join(repo, 'tests/web/package.json'));
const { chromium } = require('playwright-core');
const output = path.resolve(process.argv[2] || path.join(repo, 'docs/phone.png'));

function findChromium() {
    if (process.env.CHROMIUM)
        return process.env.CHROMIUM;
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
        for (const name of ['chromium', 'chromium-browser']) {
            if (fs.existsSync(path.join(dir, name)))
                return path.join(dir, name);
        }
    }
    throw new Error('no Chromium on PATH (or name it in CHROMIUM)');
}

const port = await new Promise((resolve) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
        const { port: free } = server.address();
        server.close(() => resolve(free));
    });
});
const server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', '--directory',
    path.join(repo, 'build/web/page'), String(port)], { stdio: 'ignore' });
const browser = await chromium.launch({
    executablePath: findChromium(), headless: true,
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
});
try {
    const url = `http://127.0.0.1:${port}/index.html`;
    for (let i = 0; i < 100 && !(await fetch(url).then((r) => r.ok, () => false)); ++i)
        await new Promise((resolve) => setTimeout(resolve, 100));
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
        isMobile: true, hasTouch: true });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.xword && window.xword.ready);
    const keys = [' ', 'o', 'ArrowRight', 'd', 'ArrowRight', 'o', 'ArrowRight', 'r', 'ArrowLeft', 'ArrowLeft'];
    for (let i = 0; i < keys.length; ++i) {
        const box = await page.locator(`#pad button[data-key="${keys[i]}"]`).boundingBox();
        await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
        await page.waitForFunction((n) => window.xword.keysTaken === n && window.xword.waiting, i + 1);
    }
    // The keys' pressed look gone.
    await page.waitForTimeout(300);
    await page.screenshot({ path: output });
    console.log(`wrote ${output}`);
} finally {
    await browser.close();
    server.kill();
}
