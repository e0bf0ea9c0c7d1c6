// Sound in the page: nothing before the player touches it (the browser would refuse, so the
// game does not even ask, and says nothing about it), the menu music reaching the Web Audio
// graph's output after the first touch, and silence once the menu's music button mutes it.
'use strict';
const assert = require('node:assert');
const { test } = require('node:test');
const { widgetRect } = require('./lib/layout');
const { playFromMenu } = require('./lib/menu');

const site = process.argv[2];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// Polls the page's audio probe until `done(probe)` holds; the last probe either way.
async function probeUntil(page, done, timeoutMs = 5000) {
  const start = Date.now();
  for (;;) {
    const probe = await page.evaluate(() => Module.zavrinAudioProbe());
    if (done(probe) || Date.now() - start > timeoutMs) return probe;
    await sleep(100);
  }
}

test('the menu music plays from the first touch and goes quiet on mute', () =>
  playFromMenu(site, { touch: true }, async ({ page, fingers }) => {
    await sleep(500);
    const before = await page.evaluate(() => Module.zavrinAudioProbe());
    assert.deepStrictEqual(before, { state: 'none', level: 0, sounding: 0 }, 'no sound before a touch');

    // A touch on the sea, away from every button.
    await fingers.tap([120, 640]);
    const playing = await probeUntil(page, (p) => p.state === 'running' && p.level > 0.001);
    assert.strictEqual(playing.state, 'running', JSON.stringify(playing));
    assert.ok(playing.sounding >= 1, JSON.stringify(playing));
    assert.ok(playing.level > 0.001, 'the music reaches the output: ' + JSON.stringify(playing));

    await fingers.tap(widgetRect('MenuForm', 'MusicButton', 1280, 720).centre);
    const muted = await probeUntil(page, (p) => p.sounding === 0 && p.level < 1e-4);
    assert.strictEqual(muted.sounding, 0, JSON.stringify(muted));
    assert.ok(muted.level < 1e-4, 'silent once muted: ' + JSON.stringify(muted));

    const complaints = page.lines.filter((l) => /^\[error\]|AudioContext|could not be decoded/.test(l));
    assert.deepStrictEqual(complaints, []);
  }));

test('a key is a first gesture too: the music starts with it', () =>
  playFromMenu(site, {}, async ({ page }) => {
    assert.strictEqual((await page.evaluate(() => Module.zavrinAudioProbe())).state, 'none');
    await page.keyboard.press('KeyQ');  // bound to nothing: only the gesture counts
    const playing = await probeUntil(page, (p) => p.state === 'running' && p.level > 0.001);
    assert.ok(playing.level > 0.001, JSON.stringify(playing));
  }));
