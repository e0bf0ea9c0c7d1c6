// The browser build plays the same game as the program: the same bot and monkey runs, and the
// shipped replay, give the same state hashes in the page as natively (the page's maths is the
// program's).
'use strict';
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');
const harness = require('./lib/harness');
const { runPage, stateHashes } = require('./lib/run');

const [site, program] = process.argv.slice(2);
const replays = path.join(__dirname, '../app/replays');
const shared = harness.sharedBrowser(site);

function nativeHashes(args) {
  const settings = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'zavrin-native-')), 'settings.json');
  const out = execFileSync(program, ['--headless', '--settings', settings, ...args],
                           { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'], maxBuffer: 1 << 26 });
  fs.rmSync(path.dirname(settings), { recursive: true, force: true });
  return out.split('\n').filter((l) => l.startsWith('state-hash frame='));
}

// A page that draws is a window: its simulated videos would wait real seconds (--ad-delay), which
// lock step does not keep, so they pay out at once here as they do headless.
for (const [name, query, args, hashes] of [
  ['a bot game', '?bot=1&frames=3000&state-hash=300&ad-delay=0', ['--bot', '--frames', '3000', '--state-hash', '300'], 10],
  // The monkey presses everything: toggles, natives, videos that pay out during steps.
  ['a monkey run', '?monkey=1&frames=6000&state-hash=500&ad-delay=0', ['--monkey', '--frames', '6000', '--state-hash', '500'], 12],
]) {
  test(`${name} gives the program's state hashes in the page`, async () => {
    const expected = nativeHashes(args);
    assert.strictEqual(expected.length, hashes);
    const visitor = await shared.browser.createBrowserContext();
    const page = await runPage(visitor, shared.url, query);
    assert.strictEqual(page.code, 0, page.lines.slice(-20).join('\n'));
    assert.deepStrictEqual(stateHashes(page), expected);
    await visitor.close();
  });
}

test('the shipped replay gives its recorded state hashes in the page', async () => {
  const expected = fs.readFileSync(path.join(replays, 'bot-start.hashes'), 'utf8').split('\n').filter(Boolean);
  const visitor = await shared.browser.createBrowserContext();
  const page = await runPage(visitor, shared.url, '?replay=/data/app/replays/bot-start.replay&state-hash=150');
  assert.strictEqual(page.code, 0, page.lines.slice(-20).join('\n'));
  assert.deepStrictEqual(stateHashes(page), expected);
  await visitor.close();
});
