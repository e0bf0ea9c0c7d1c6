// Settings in the page live in IndexedDB: a change survives a reload and a killed browser; a
// corrupt stored file, a storage that can not be opened and one that refuses writes each end in
// the defaults with one warning, and the game plays on. Two tabs of the game at once: the second
// reads the settings and saves nothing, as a second game on a desktop does.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');
const harness = require('./lib/harness');
const { runPage, summaryOf } = require('./lib/run');
const { widgetRect } = require('./lib/layout');
const { storeSettings, storedSettings } = require('./lib/store');

const site = process.argv[2];
const shared = harness.sharedBrowser(site);

const SUMMARY = '?frames=30&summary=/run/summary.json';
const MUTE = '?script=/data/web/scripts/mute-music.txt';
const warnings = (page) => page.lines.filter((l) => l.startsWith('[warning]') && !/Lightmaps/.test(l));

// Keeps every write transaction of the page open, so its saves are still in flight when the
// page goes: the moment a player reloads or closes the tab right after a change.
function holdWrites() {
  const put = IDBObjectStore.prototype.put;
  const held = new WeakSet();
  IDBObjectStore.prototype.put = function (...args) {
    const request = put.apply(this, args);
    if (!held.has(this.transaction)) {
      held.add(this.transaction);
      const store = this;
      const busy = () => { store.count().onsuccess = busy; };
      busy();
    }
    return request;
  };
}

for (const [name, leave] of [
  ['a reload', async (page) => page],
  ['the tab closed', async (page, visitor) => { await page.close(); return harness.openPage(visitor); }],
]) {
  test(`a muted menu stays muted after ${name}, its save still in flight`, async () => {
    const visitor = await shared.browser.createBrowserContext();
    let hold;
    const first = await runPage(visitor, shared.url, MUTE, {
      before: async (p) => { hold = await p.evaluateOnNewDocument(holdWrites); },
    });
    assert.strictEqual(first.code, 0, first.lines.join('\n'));
    assert.ok(await first.evaluate(() => Module.zavrinStorage.pending) > 0, 'the save is still in flight');
    await first.removeScriptToEvaluateOnNewDocument(hold.identifier);
    const page = await leave(first, visitor);
    await page.goto(shared.url + SUMMARY);
    page.code = await harness.waitForExit(page);
    assert.strictEqual(page.code, 0);
    assert.strictEqual((await summaryOf(page)).settings['Setting.MusicMuted'], true);
    assert.deepStrictEqual(warnings(page), []);
    await visitor.close();
  });
}

// What a save cut short by a closed tab leaves (its journal entry) beside a stored record: the
// newer of the two by save number is the one the game starts from.
for (const [name, stored, journal, muted] of [
  ['a journal entry newer than the stored record wins', 5, 6, true],
  ['a stored record newer than the journal entry wins', 6, 5, false],
]) {
  test(name, async () => {
    const visitor = await shared.browser.createBrowserContext();
    const page = await runPage(visitor, shared.url, SUMMARY, {
      before: async (p) => {
        await storeSettings(p, shared.url, '{"Setting.MusicMuted": false}', stored);
        await p.evaluate((save) => localStorage.setItem('zavrin-journal:/persist/settings.json',
          JSON.stringify({ save, text: '{"Setting.MusicMuted": true}' })), journal);
      },
    });
    assert.strictEqual(page.code, 0);
    assert.strictEqual((await summaryOf(page)).settings['Setting.MusicMuted'], muted);
    await visitor.close();
  });
}

test('a killed browser keeps the last completed save', async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zavrin-profile-'));
  try {
    const first = await harness.launch({ profile });
    const page = await runPage(first, shared.url, MUTE);
    assert.strictEqual(page.code, 0);
    // Every save has completed once the store says so; then the browser dies without closing.
    await page.waitForFunction(() => Module.zavrinStorage.pending === 0, { timeout: 60000 });
    const killed = new Promise((resolve) => first.process().once('exit', resolve));
    first.process().kill('SIGKILL');
    await killed;
    // What a crashed browser leaves besides the store: its lock on the profile, for a dead process.
    for (const name of fs.readdirSync(profile)) {
      if (name.startsWith('Singleton')) fs.rmSync(path.join(profile, name), { force: true });
    }
    const second = await harness.launch({ profile });
    const again = await runPage(second, shared.url, SUMMARY);
    assert.strictEqual((await summaryOf(again)).settings['Setting.MusicMuted'], true);
    await second.close();
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('a corrupt stored settings file gives one warning and the defaults', async () => {
  const visitor = await shared.browser.createBrowserContext();
  const page = await runPage(visitor, shared.url, SUMMARY, {
    // Any page of the origin can write the store; the game's page then finds garbage in it.
    before: (p) => storeSettings(p, shared.url, '{"Setting.MusicMuted": tr'),
  });
  assert.strictEqual(page.code, 0);
  const lines = warnings(page);
  assert.strictEqual(lines.length, 1, lines.join('\n'));
  assert.match(lines[0], /corrupt/);
  assert.strictEqual((await summaryOf(page)).settings['Setting.MusicMuted'], false);
  await visitor.close();
});

for (const [name, refuse, expected] of [
  ['a storage that can not be opened (private mode)',
   () => { IDBFactory.prototype.open = () => { throw new DOMException('The user denied permission.', 'SecurityError'); }; },
   /This browser keeps no settings \(IndexedDB: SecurityError\)/],
  ['a storage that refuses every write (full)',
   () => { IDBObjectStore.prototype.put = () => { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); }; },
   /did not keep \/persist\/settings.json \(QuotaExceededError\)/],
]) {
  test(`${name} gives one warning, the defaults, and the game plays on`, async () => {
    const visitor = await shared.browser.createBrowserContext();
    const page = await runPage(visitor, shared.url, MUTE, {
      before: (p) => p.evaluateOnNewDocument(refuse),
    });
    assert.strictEqual(page.code, 0, page.lines.join('\n'));
    const lines = warnings(page);
    assert.strictEqual(lines.length, 1, lines.join('\n'));
    assert.match(lines[0], expected);
    await page.close();
    // Nothing was kept: the next visit starts from the defaults.
    const next = await runPage(visitor, shared.url, SUMMARY, { before: (p) => p.evaluateOnNewDocument(refuse) });
    assert.strictEqual((await summaryOf(next)).settings['Setting.MusicMuted'], false);
    await visitor.close();
  });
}

// The game's menu in a tab of `browser`, with no end; once the start-up saves are complete.
// `before(page)` runs before the navigation.
async function openMenu(browser, before) {
  const page = await harness.openPage(browser);
  if (before) await before(page);
  await page.goto(shared.url);
  await harness.waitForLine(page, /Menu\.scene' OK/);
  await page.waitForFunction(() => Module.zavrinStorage.pending === 0, { timeout: 60000, polling: 100 });
  return page;
}

const inUse = /^\[warning\] Settings file '\/persist\/settings.json' is in use by another running game/;

test('a second tab of the game reads the settings, warns once and saves nothing; the first keeps saving', async () => {
  const visitor = await shared.browser.createBrowserContext();
  const first = await openMenu(visitor);
  const second = await runPage(visitor, shared.url, MUTE + '&summary=/run/summary.json');
  assert.strictEqual(second.code, 0, second.lines.join('\n'));
  const said = warnings(second);
  assert.strictEqual(said.length, 1, said.join('\n'));
  assert.match(said[0], inUse);
  assert.strictEqual((await summaryOf(second)).settings['Setting.MusicMuted'], true, 'the mute was played');
  await second.waitForFunction(() => Module.zavrinStorage.pending === 0, { timeout: 60000, polling: 100 });
  assert.notStrictEqual((await storedSettings(first))['Setting.MusicMuted'], true, 'the second tab stored its mute');

  // The first tab's next change is saved, as every change of a game that holds the lock is.
  const settingsOf = () => JSON.parse(Module.FS.readFile('/persist/settings.json', { encoding: 'utf8' }));
  const language = await first.evaluate(settingsOf);
  await first.bringToFront();  // a tab in the background draws no frames
  // A few frames in front, so the menu opened in the frames after its scene has taken input.
  await first.evaluate(() => new Promise((resolve) => {
    let left = 10;
    const next = () => (--left > 0 ? requestAnimationFrame(next) : resolve());
    requestAnimationFrame(next);
  }));
  await first.mouse.click(...widgetRect('MenuForm', 'LanguageButton', 1280, 720).centre);
  await first.waitForFunction(`(${settingsOf})()['Setting.Language'] !== ${JSON.stringify(language['Setting.Language'])}` +
                              ' && Module.zavrinStorage.pending === 0', { timeout: 60000, polling: 100 });
  const switched = (await first.evaluate(settingsOf))['Setting.Language'];
  assert.deepStrictEqual(warnings(first), []);

  for (const page of [first, second]) {
    await page.bringToFront();  // a tab in the background draws no frames
    await page.goto(shared.url + SUMMARY);
    assert.strictEqual(await harness.waitForExit(page), 0);
    const settings = (await summaryOf(page)).settings;
    assert.strictEqual(settings['Setting.Language'], switched);
    assert.strictEqual(settings['Setting.MusicMuted'], false);
  }
  assert.deepStrictEqual(warnings(first), [], 'the first tab, reloaded, holds the lock again');
  await visitor.close();
});

test('a save another open tab has in flight is read by a second tab, and left to the first to store', async () => {
  const visitor = await shared.browser.createBrowserContext();
  const first = await openMenu(visitor);
  // What the first tab leaves in the journal while its put is not yet complete.
  await first.evaluate(() => localStorage.setItem('zavrin-journal:/persist/settings.json',
    JSON.stringify({ save: Date.now() + 60000, text: '{"Setting.MusicMuted": true}' })));
  const second = await runPage(visitor, shared.url, SUMMARY);
  assert.strictEqual(second.code, 0, second.lines.join('\n'));
  assert.strictEqual((await summaryOf(second)).settings['Setting.MusicMuted'], true, 'the newest save is read');
  assert.match(warnings(second).join('\n'), inUse);
  await second.waitForFunction(() => Module.zavrinStorage.pending === 0, { timeout: 60000, polling: 100 });
  assert.notStrictEqual((await storedSettings(first))['Setting.MusicMuted'], true, 'the second tab stored it');
  assert.notStrictEqual(await first.evaluate(() => localStorage.getItem('zavrin-journal:/persist/settings.json')), null);
  await visitor.close();
});

test('without Web Locks each tab saves as before, and says so once', async () => {
  const visitor = await shared.browser.createBrowserContext();
  const noLocks = () => { delete Navigator.prototype.locks; };
  const first = await openMenu(visitor, (p) => p.evaluateOnNewDocument(noLocks));
  const second = await runPage(visitor, shared.url, MUTE, { before: (p) => p.evaluateOnNewDocument(noLocks) });
  assert.strictEqual(second.code, 0, second.lines.join('\n'));
  for (const page of [first, second]) {
    const said = warnings(page);
    assert.strictEqual(said.length, 1, said.join('\n'));
    assert.match(said[0], /This browser has no Web Locks \(navigator.locks is missing\)/);
  }
  await second.waitForFunction(() => Module.zavrinStorage.pending === 0, { timeout: 60000, polling: 100 });
  assert.strictEqual((await storedSettings(first))['Setting.MusicMuted'], true);
  await visitor.close();
});
