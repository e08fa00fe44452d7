// Serves the built page's folder (tools/build-web.sh) over HTTP on a free
// loopback port, for the tools and benchmarks that open the page in
// Chromium.

import { spawn } from 'node:child_process';
import net from 'node:net';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A loopback port that is free now.
export function freePort() {
    return new Promise((resolve) => {
        const server = net.createServer();
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

// Serves `dir` with Python's http.server; resolves once its index.html
// answers, with that page's address and a function that stops the server.
export async function servePage(dir) {
    const port = await freePort();
    const server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', '--directory', dir, String(port)],
        { stdio: 'ignore' });
    const url = `http://127.0.0.1:${port}/index.html`;
    for (let i = 0; i < 100; ++i) {
        if (await fetch(url).then((response) => response.ok, () => false))
            return { url, stop: () => server.kill() };
        await sleep(100);
    }
    server.kill();
    throw new Error('the web server did not start');
}
