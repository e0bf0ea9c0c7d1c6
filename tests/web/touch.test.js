// A game started and played by touch alone, two fingers at once: the menu's and the level
// form's buttons tapped, then the stick held pushed ahead by one finger while another keeps
// pressing the HUD's buttons. The stick and a button must both hold at the same moment, and
// the run's summary must show the game the fingers played.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const harness = require('./lib/harness');
const { widgetRect } = require('./lib/layout');
const { summaryOf } = require('./lib/run');
const { storeSettings } = require('./lib/store');
const { touchScreen } = require('./lib/touch');

const site = process.argv[2];
const root = path.join(__dirname, '..', '..');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

test('two fingers play a game: the stick held while a button is pressed', async () => {
  const { server, url } = await harness.serve(site, path.join(root, 'tests'));
  const browser = await harness.launch();
  try {
    const page = await harness.openPage(browser);
    // The tutorial was seen in an earlier game, so nothing covers the HUD.
    await storeSettings(page, url, fs.readFileSync(path.join(root, 'tests', 'app', 'desktop', 'guide-seen-settings.json'), 'utf8'));
    await page.goto(url + '?ad-delay=0&seed=3&script=/data/web/scripts/touch-play.txt&summary=/run/summary.json');
    const fingers = await touchScreen(page);
    const at = (form, widget) => widgetRect(form, widget, 1280, 720).centre;

    await harness.waitForLine(page, /Menu\.scene' OK/);
    await page.evaluate(() => { Module.zavrinWatchControls = true; });
    await sleep(500);
    await fingers.tap(at('MenuForm', 'StartGameButton'));
    await harness.waitForLine(page, /当前选择的皮肤是/);
    await sleep(500);
    await fingers.tap(at('LevelForm', 'EnterButton'));
    await harness.waitForLine(page, /Main\.scene' OK/);
    await sleep(2000);

    const stick = at('GameForm', 'Controls/Joystick');
    const ahead = [1, stick[0], stick[1] - 90];
    // The second finger presses attack, then the climb button, again and again, while the
    // first holds the stick. Attack takes a press only while prey is in reach (it is lit);
    // the climb button always does, so it shows the two fingers working at once.
    const buttons = [['AttackBtn', at('GameForm', 'Controls/AttackBtn')], ['UpBtn', at('GameForm', 'Controls/UpBtn')]];
    await fingers.place([[1, stick[0], stick[1]]]);
    await fingers.place([ahead]);
    const seen = new Set();
    for (let i = 0; i < 40; ++i) {
      const [name, [x, y]] = buttons[i % 2];
      await fingers.place([ahead, [2, x, y]]);
      await sleep(150);
      const probe = await page.evaluate(() => Module.zavrinControlsProbe);
      if (probe.stickHeld && probe.stick[1] > 0.5 && probe.held.includes(name)) seen.add(name);
      await fingers.place([ahead]);
      await sleep(100);
    }
    await fingers.place([]);
    assert.ok(seen.has('UpBtn'), 'the stick pushed ahead while the second finger holds a button: ' +
                                 JSON.stringify(await page.evaluate(() => Module.zavrinControlsProbe)));

    const code = await harness.waitForExit(page, 180000);
    assert.strictEqual(code, 0, page.lines.slice(-20).join('\n'));
    const summary = await summaryOf(page);
    assert.strictEqual(summary.games, 1, JSON.stringify(summary));
    assert.ok(summary.forms.includes('GameForm'), JSON.stringify(summary.forms));
    assert.deepStrictEqual(page.lines.filter((l) => l.startsWith('[error]')), []);
  } finally {
    await browser.close();
    server.close();
  }
});

test('a mouse click on the menu opens the level form', async () => {
  const { server, url } = await harness.serve(site);
  const browser = await harness.launch();
  try {
    const page = await harness.openPage(browser);
    await page.goto(url);
    await harness.waitForLine(page, /Menu\.scene' OK/);
    await sleep(500);
    const [x, y] = widgetRect('MenuForm', 'StartGameButton', 1280, 720).centre;
    await page.mouse.click(x, y);
    await harness.waitForLine(page, /当前选择的皮肤是/, 10000);
  } finally {
    await browser.close();
    server.close();
  }
});
