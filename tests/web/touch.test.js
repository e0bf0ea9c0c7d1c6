// A game started and played by touch alone, two fingers at once: the menu's and the level
// form's buttons tapped, then one finger on the stick steering the creature toward the nearest
// prey while the other presses attack once the prey is in reach. The creature must eat it:
// the game's eating event counted while the fingers played, and the run's summary says so too.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const harness = require('./lib/harness');
const { widgetRect } = require('./lib/layout');
const { summaryOf } = require('./lib/run');
const { playFromMenu } = require('./lib/menu');
const { storeSettings } = require('./lib/store');

const site = process.argv[2];
const root = path.join(__dirname, '..', '..');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const at = (form, widget) => widgetRect(form, widget, 1280, 720).centre;

/// Where a thumb holds the stick to swim toward a prey seen at `bearing` degrees (positive: to
/// the right) and `distance` on the ground: turn toward it, drive while it lies roughly ahead,
/// slow down close to it so the creature does not swim through it.
function stickToward(centre, radius, { bearing, distance }) {
  const turn = Math.max(-1, Math.min(1, bearing / 40));
  let drive = Math.abs(bearing) <= 75 ? 1 - 0.5 * Math.abs(bearing) / 75 : 0.2;
  if (distance < 2) drive = Math.min(drive, 0.25);
  return [centre[0] + turn * radius * 0.7, centre[1] - drive * radius * 0.7];
}

const PLAY = {
  query: '?ad-delay=0&seed=3&script=/data/web/scripts/touch-play.txt&summary=/run/summary.json',
  // The tutorial was seen in an earlier game, so nothing covers the HUD.
  before: (page, url) => storeSettings(page, url, fs.readFileSync(path.join(root, 'tests', 'app', 'desktop', 'guide-seen-settings.json'), 'utf8')),
  touch: true,
};

test('two fingers play a game: the stick steers to a prey, attack eats it', () =>
  playFromMenu(site, PLAY, async ({ page, fingers }) => {
    await page.evaluate(() => { Module.zavrinWatchControls = true; Module.zavrinWatchPlay = true; });
    await fingers.tap(at('MenuForm', 'StartGameButton'));
    await harness.waitForLine(page, /当前选择的皮肤是/);
    await sleep(500);
    await fingers.tap(at('LevelForm', 'EnterButton'));
    await harness.waitForLine(page, /Main\.scene' OK/);
    const probe = () => page.evaluate(() => ({ play: Module.zavrinPlayProbe, controls: Module.zavrinControlsProbe }));
    await page.waitForFunction(() => Module.zavrinPlayProbe && Module.zavrinPlayProbe.game, { timeout: 60000 });

    const stick = at('GameForm', 'Controls/Joystick');
    const radius = widgetRect('GameForm', 'Controls/Joystick', 1280, 720).width / 2;
    const button = (name) => ({ name, at: at('GameForm', `Controls/${name}`) });
    const [attack, up, down] = ['AttackBtn', 'UpBtn', 'DownBtn'].map(button);
    /// The controls probe once the game has seen `name` held (a frame may be slow in coming on a
    /// loaded machine), or null after a few seconds.
    const seenHeld = (name) => page.waitForFunction((n) => {
      const c = Module.zavrinControlsProbe;
      return c && c.held.includes(n) ? c : null;
    }, { timeout: 5000, polling: 50 }, name).then((h) => h.jsonValue(), () => null);
    await fingers.place([[1, stick[0], stick[1]]]);
    let both = null;  // the controls probe while the stick and attack were held at once
    let seen = await probe();
    const start = seen.play;
    // Game time is what the run's script limits (touch-play.txt); this bounds the real time.
    const deadline = Date.now() + 150000;
    const running = () => page.evaluate(() => window.zavrinExitCode === undefined);
    while (seen.play.preyEaten === start.preyEaten && Date.now() < deadline && (await running())) {
      const { prey, attackLit } = seen.play;
      const thumb = [1, ...(prey ? stickToward(stick, radius, prey) : [stick[0], stick[1] - radius * 0.7])];
      // The second finger: attack once the prey is in reach (the button lit), else a step up
      // or down toward the prey's height, as the thumb keeps steering. It lifts once the game
      // has seen it.
      let second = null;
      if (attackLit) second = attack;
      else if (prey && Math.abs(prey.height) > 1) second = prey.height > 0 ? up : down;
      if (second) {
        await fingers.place([thumb, [2, ...second.at]]);
        const held = await seenHeld(second.name);
        if (second === attack && held && held.stickHeld) both = held;
      }
      await fingers.place([thumb]);
      await sleep(60);
      seen = await probe();
    }
    await fingers.place([]);
    const after = seen.play;
    assert.ok(after.preyEaten > start.preyEaten, 'a prey eaten while the fingers played: ' + JSON.stringify({ start, after }));
    assert.ok(both, 'attack pressed while the stick was held: ' + JSON.stringify(seen.controls));

    const code = await harness.waitForExit(page, 180000);
    assert.strictEqual(code, 0, page.lines.slice(-20).join('\n'));
    const summary = await summaryOf(page);
    assert.strictEqual(summary.games, 1, JSON.stringify(summary));
    assert.ok(summary.forms.includes('GameForm'), JSON.stringify(summary.forms));
    assert.ok(summary.preyEaten >= 1, JSON.stringify(summary));
    assert.deepStrictEqual(page.lines.filter((l) => l.startsWith('[error]')), []);
  }));

test('a mouse click on the menu opens the level form', () =>
  playFromMenu(site, {}, async ({ page }) => {
    const [x, y] = at('MenuForm', 'StartGameButton');
    await page.mouse.click(x, y);
    await harness.waitForLine(page, /当前选择的皮肤是/, 10000);
  }));
