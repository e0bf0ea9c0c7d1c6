// The page around the game: the canvas fills any window at any pixel ratio and follows a resize,
// a phone held upright is asked to turn, nothing scrolls or zooms, the full-screen button is there,
// the error page names what failed (no WebGL 2, a file that did not load), a run that ends (the
// menu's exit tapped) leaves a panel whose button starts the game again, and tools/web-serve.sh serves the folder and says where to open it, also when the program finds no
// display and nothing to do.
'use strict';
const assert = require('node:assert');
const { spawn } = require('node:child_process');
const path = require('node:path');
const { test } = require('node:test');
const harness = require('./lib/harness');
const { widgetRect } = require('./lib/layout');
const { touchScreen } = require('./lib/touch');

const [site, program] = process.argv.slice(2);
const shared = harness.sharedBrowser(site);

async function startedPage(viewport, query = '') {
  const page = await harness.openPage(shared.browser);
  await page.setViewport(viewport);
  await page.goto(shared.url + query);
  await page.waitForFunction(() => window.zavrinStartSeconds !== undefined || window.zavrinError !== undefined,
                             { timeout: 60000 });
  return page;
}

const canvasState = (page) => page.evaluate(() => {
  const c = document.getElementById('canvas');
  const shown = (id) => getComputedStyle(document.getElementById(id)).display !== 'none';
  return {
    buffer: [c.width, c.height], box: [c.clientWidth, c.clientHeight],
    scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
    turn: shown('turn'), loading: shown('loading'), fullscreen: shown('fullscreen'), error: window.zavrinError || null,
    touchAction: getComputedStyle(document.body).touchAction, select: getComputedStyle(document.body).userSelect,
  };
});

const CLEAR_OF = [
  ['MenuForm', 'MusicButton'], ['MenuForm', 'StartGameButton'], ['MenuForm', 'ExitGameButton'],
  ['MenuForm', 'SoundVolume/Slider'], ['MenuForm', 'MusicVolume'], ['LevelForm', 'EnterButton'],
  ['LevelForm', 'ReturnButton'], ['GameForm', 'MiniMap'], ['GameForm', 'PauseBtn'], ['GameForm', 'Controls/Joystick'],
  ['GameForm', 'Controls/AttackBtn'], ['GameForm', 'Controls/PickupBtn'], ['GameForm', 'Controls/WifeBtn'],
  ['GameForm', 'Controls/UpBtn'], ['GameForm', 'Controls/DownBtn'], ['GameForm', 'NewGuide/CloseBtn'],
];

test('the canvas fills the window at any size and pixel ratio and follows a resize', async () => {
  // (Puppeteer reloads a page whose touch or mobile setting changes: the phone is the next test.)
  const sizes = [
    { width: 1280, height: 720, deviceScaleFactor: 1 },
    { width: 844, height: 390, deviceScaleFactor: 3 },
    { width: 1024, height: 768, deviceScaleFactor: 2 },
  ];
  const page = await startedPage(sizes[0], '?frames=100000');
  for (const size of sizes) {
    await page.setViewport(size);
    await page.waitForFunction((w) => document.getElementById('canvas').width === w, { timeout: 5000 },
                               Math.round(size.width * size.deviceScaleFactor));
    const state = await canvasState(page);
    const where = JSON.stringify({ size, state });
    assert.strictEqual(state.error, null, where);
    assert.deepStrictEqual(state.box, [size.width, size.height]);
    assert.deepStrictEqual(state.buffer, [size.width * size.deviceScaleFactor, size.height * size.deviceScaleFactor]);
    assert.deepStrictEqual(state.scroll, [size.width, size.height], 'nothing to scroll');
    assert.strictEqual(state.loading, false, where);
    assert.strictEqual(state.turn, false, where);
    assert.strictEqual(state.fullscreen, true, where);
    // The full-screen button covers none of the controls a finger or an eye needs.
    const button = await page.$eval('#fullscreen', (e) => { const r = e.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; });
    for (const [form, widget] of CLEAR_OF) {
      const r = widgetRect(form, widget, size.width, size.height);
      const apart = button[0] >= r.x + r.width || button[0] + button[2] <= r.x ||
                    button[1] >= r.y + r.height || button[1] + button[3] <= r.y;
      assert.ok(apart, `${form} ${widget} ${JSON.stringify(r)} under the full-screen button ${button} at ${where}`);
    }
    assert.strictEqual(state.touchAction, 'none');
    assert.strictEqual(state.select, 'none');
  }
  await page.close();
});

test('the page asks for no file the site does not have (its icon included)', async () => {
  // A browser of its own: one asks for a site's icon only once a session, whatever came of it.
  const browser = await harness.launch();
  try {
    const page = await harness.openPage(browser);
    const failed = [];
    page.on('response', (r) => { if (r.status() >= 400) failed.push(`${r.status()} ${r.url()}`); });
    page.on('requestfailed', (r) => failed.push(`${r.failure().errorText} ${r.url()}`));
    await page.goto(shared.url + '?frames=120');
    assert.strictEqual(await harness.waitForExit(page), 0);
    // The browser asks for a page's icon once the page has loaded, from the link or /favicon.ico.
    await page.waitForNetworkIdle({ idleTime: 500, timeout: 30000 });
    assert.deepStrictEqual(failed, []);
    const icon = await page.evaluate(async () => {
      const response = await fetch(document.querySelector('link[rel=icon]').href);
      return { status: response.status, type: response.headers.get('content-type') };
    });
    assert.deepStrictEqual(icon, { status: 200, type: 'image/svg+xml' });
  } finally {
    await browser.close();
  }
});

test('a phone held upright is asked to turn to landscape, and not once turned', async () => {
  const page = await startedPage({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
                                 '?frames=100000');
  assert.strictEqual((await canvasState(page)).turn, true);
  assert.match(await page.$eval('#turn', (e) => e.textContent), /landscape/);
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  assert.strictEqual((await canvasState(page)).turn, false);
  await page.close();
});

for (const [name, prepare, expected] of [
  ['a browser without WebGL 2', (page) => page.evaluateOnNewDocument(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
      return type === 'webgl2' ? null : getContext.call(this, type, ...rest);
    };
  }), /no WebGL 2/],
  ['a browser without WebAssembly tail calls',
   (page) => page.evaluateOnNewDocument(() => { WebAssembly.validate = () => false; }), /too old .*tail calls/],
  ['an asset package that does not load', async (page) => {
    await page.setRequestInterception(true);
    page.on('request', (r) => (r.url().endsWith('zavrin.data') ? r.abort() : r.continue()));
  }, /zavrin\.data did not load/],
  ['a wasm file that does not load', async (page) => {
    await page.setRequestInterception(true);
    page.on('request', (r) => (r.url().endsWith('zavrin.wasm') ? r.respond({ status: 404, body: 'gone' }) : r.continue()));
  }, /zavrin\.wasm/],
  ['a replay that does not load', '?replay=/data/no-such.replay',
   /The file \/data\/no-such\.replay did not load \(HTTP 404\)/],
  ['an option the game does not take', '?no-such-option=1',
   /address asks for something the game does not take: .*no-such-option/],
  ['a script that does not read', '?script=/data/app/scripts/refused-syntax.txt', /could not start \(exit code 2\)/],
]) {
  test(`${name} shows the error page naming it`, async () => {
    const page = await harness.openPage(shared.browser);
    if (typeof prepare === 'function') await prepare(page);
    await page.goto(shared.url + (typeof prepare === 'string' ? prepare : ''));
    await page.waitForFunction(() => window.zavrinError !== undefined, { timeout: 60000 });
    assert.strictEqual(await page.$eval('#error', (e) => e.hidden), false);
    assert.match(await page.$eval('#error-text', (e) => e.textContent), expected);
    await page.close();
  });
}

test('the menu\'s exit tapped: the page shows the ended panel, and its button starts the game again', async () => {
  const page = await harness.openPage(shared.browser);
  const shown = () => page.evaluate(() => ({
    ended: getComputedStyle(document.getElementById('ended')).display !== 'none',
    code: window.zavrinExitCode === undefined ? null : window.zavrinExitCode,
    error: window.zavrinError || null,
  }));
  await page.goto(shared.url + '?ad-delay=0');
  await harness.waitForLine(page, /Menu\.scene' OK/);
  assert.deepStrictEqual(await shown(), { ended: false, code: null, error: null }, 'no panel while the game runs');
  await new Promise((r) => setTimeout(r, 500));
  const fingers = await touchScreen(page);
  await fingers.tap(widgetRect('MenuForm', 'ExitGameButton', 1280, 720).centre);
  await page.waitForFunction(() => window.zavrinExitCode !== undefined, { timeout: 20000 });
  assert.deepStrictEqual(await shown(), { ended: true, code: 0, error: null }, page.lines.slice(-10).join('\n'));
  assert.match(await page.$eval('#ended', (e) => e.textContent), /游戏已退出[\s\S]*The game has ended/);
  // The button sits over the canvas and takes the tap, not the stopped game under it.
  const box = await (await page.$('#play-again')).boundingBox();
  assert.ok(box && box.width >= 120 && box.height >= 40, JSON.stringify(box));
  const topmost = await page.evaluate(([x, y]) => document.elementFromPoint(x, y).id,
                                      [box.x + box.width / 2, box.y + box.height / 2]);
  assert.strictEqual(topmost, 'play-again');
  page.lines = [];
  await Promise.all([page.waitForNavigation({ timeout: 60000 }),
                     fingers.tap([box.x + box.width / 2, box.y + box.height / 2])]);
  await harness.waitForLine(page, /Menu\.scene' OK/);
  assert.deepStrictEqual(await shown(), { ended: false, code: null, error: null }, 'a new run, no panel');
  await page.close();
});

// Starts a serving script, waits until the port answers, checks what it serves and printed.
async function expectServing(command, args, env, port, printed) {
  const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'pipe'], env, detached: true });
  let out = '';
  child.stdout.on('data', (d) => { out += d; });
  child.stderr.on('data', (d) => { out += d; });
  try {
    const start = Date.now();
    let response;
    while (!response) {
      try {
        response = await fetch(`http://127.0.0.1:${port}/zavrin.wasm`);
      } catch (e) {
        if (Date.now() - start > 60000 || child.exitCode !== null) throw new Error(`nothing served; output:\n${out}`);
        await new Promise((r) => setTimeout(r, 200));
      }
    }
    assert.strictEqual(response.status, 200);
    assert.strictEqual(response.headers.get('content-type'), 'application/wasm');
    assert.match(await (await fetch(`http://127.0.0.1:${port}/`)).text(), /<canvas id="canvas"/);
    assert.match(out, new RegExp(`open http://127\\.0\\.0\\.1:${port}/`));
    assert.match(out, new RegExp(`ssh -L ${port}:127\\.0\\.0\\.1:${port}`));
    for (const pattern of printed) assert.match(out, pattern);
  } finally {
    process.kill(-child.pid, 'SIGTERM');
  }
}

const freePort = () => 18000 + Math.floor(Math.random() * 20000);
const tools = path.join(__dirname, '../../tools');

test('tools/web-serve.sh serves the folder and prints the address and the forwarding hint', async () => {
  const port = freePort();
  await expectServing(path.join(tools, 'web-serve.sh'), [String(port)], process.env, port, []);
});

test('the program without a display and without options hands over to serving the browser version', async () => {
  const port = freePort();
  const env = { ...process.env, ZAVRIN_WEB_PORT: String(port) };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  await expectServing(path.join(tools, 'run-or-serve.sh'), [program], env, port,
                      [/no display/, /serving the browser version instead/]);
});
