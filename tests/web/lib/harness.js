// What every browser test shares: a static server for the built page (and the test data it
// fetches), Debian's Chromium in headless mode with WebGL 2 through SwiftShader, and a page whose
// console lines (the game's log) are collected.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const MIME = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.svg': 'image/svg+xml', '.txt': 'text/plain; charset=utf-8', '.replay': 'text/plain; charset=utf-8',
};

/// Serves `root` on 127.0.0.1 at a free port; `/data/...` serves from `dataRoot`.
function serve(root, dataRoot) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let file = decodeURIComponent(url.pathname);
    let base = root;
    if (file.startsWith('/data/') && dataRoot) {
      base = dataRoot;
      file = file.slice('/data'.length);
    }
    if (file.endsWith('/')) file += 'index.html';
    const full = path.join(base, path.normalize(file));
    if (!full.startsWith(base)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(full, (error, bytes) => {
      if (error) {
        response.writeHead(404).end('not found');
        return;
      }
      response.writeHead(200, { 'Content-Type': MIME[path.extname(full)] || 'application/octet-stream',
                                'Cache-Control': 'no-store' });
      response.end(bytes);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

function chromiumPath() {
  for (const candidate of [process.env.ZAVRIN_CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser']) {
    if (candidate && fs.existsSync(candidate)) return candidate;
  }
  throw new Error('Chromium is not installed (tools/packages.sh installs Debian\'s chromium)');
}

/// Debian's Chromium, headless, WebGL 2 on SwiftShader; its own profile folder, removed at close.
/// `options.profile`: a profile folder of the caller's, kept (a second browser can open it again).
async function launch(options = {}) {
  const profile = options.profile || fs.mkdtempSync(path.join(os.tmpdir(), 'zavrin-chromium-'));
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--autoplay-policy=user-gesture-required', '--no-first-run', '--no-default-browser-check',
                `--user-data-dir=${profile}`];
  // Chromium refuses its sandbox to root only.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, args, userDataDir: profile,
    defaultViewport: options.viewport || { width: 1280, height: 720 }, protocolTimeout: 600000,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    if (!options.profile) fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

/// A page that keeps every console line in `page.lines`.
async function openPage(browser) {
  const page = await browser.newPage();
  page.lines = [];
  page.on('console', (message) => page.lines.push(message.text()));
  page.on('pageerror', (error) => page.lines.push('[pageerror] ' + (error.stack || error.message)));
  return page;
}

/// Waits until a console line matches `pattern`; returns it.
async function waitForLine(page, pattern, timeoutMs = 60000) {
  const start = Date.now();
  for (;;) {
    const line = page.lines.find((l) => pattern.test(l));
    if (line) return line;
    const error = await page.evaluate(() => window.zavrinError || null).catch(() => null);
    if (error) throw new Error('the page shows an error: ' + error);
    if (Date.now() - start > timeoutMs) {
      throw new Error(`no console line matched ${pattern} within ${timeoutMs} ms; last lines:\n` +
                      page.lines.slice(-15).join('\n'));
    }
    await new Promise((r) => setTimeout(r, 100));
  }
}

/// Waits for the run to end (a frame or time limit); returns its exit code.
async function waitForExit(page, timeoutMs = 300000) {
  await page.waitForFunction(() => window.zavrinExitCode !== undefined || window.zavrinError !== undefined,
                             { timeout: timeoutMs, polling: 200 });
  const { code, error } = await page.evaluate(() => ({ code: window.zavrinExitCode, error: window.zavrinError }));
  if (error) throw new Error('the page shows an error: ' + error);
  return code;
}

/// For a test file: the page's folder served (with tests/ under /data/) and one Chromium, started
/// before its tests and closed after them. The returned object has `url` and `browser` from then on.
function sharedBrowser(site, options) {
  const { before, after } = require('node:test');
  const shared = {};
  before(async () => {
    ({ server: shared.server, url: shared.url } = await serve(site, path.join(__dirname, '../..')));
    shared.browser = await launch(options);
  });
  after(async () => {
    await shared.browser.close();
    shared.server.close();
  });
  return shared;
}

module.exports = { serve, launch, openPage, waitForLine, waitForExit, sharedBrowser };
