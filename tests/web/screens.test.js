// What the page draws, checked as the desktop's screenshots are (colours, characters drawn as
// glyphs, the HUD's bars in their colours) by the same checker: the menu in each language, the
// level form with its live skin previews, and a game the bot plays. The pictures stay beside the
// desktop's.
'use strict';
const assert = require('node:assert');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const harness = require('./lib/harness');
const { runPage } = require('./lib/run');
const { storeSettings } = require('./lib/store');

const site = process.argv[2];
const checker = process.env.ZAVRIN_SCREENSHOT_CHECK;
const shots = process.env.ZAVRIN_SHOTS || fs.mkdtempSync('/tmp/zavrin-web-shots-');
const root = path.join(__dirname, '..', '..');
const forms = path.join(root, 'Assets', 'GameMain', 'UI', 'UIForms');
const shared = harness.sharedBrowser(site);

/// Runs the page to its frame limit, keeps the canvas's last frame as NAME.png, checks it.
async function shoot(name, query, checks, settings) {
  assert.ok(checker, 'ZAVRIN_SCREENSHOT_CHECK names the screenshot checker');
  const visitor = await shared.browser.createBrowserContext();
  try {
    const page = await runPage(visitor, shared.url, query, {
      before: settings ? (p) => storeSettings(p, shared.url, settings) : undefined,
    });
    assert.strictEqual(page.code, 0, page.lines.slice(-20).join('\n'));
    assert.deepStrictEqual(page.lines.filter((l) => l.startsWith('[error]')), []);
    const file = path.join(shots, `web-${name}.png`);
    // The frame the run ended on, without the panel the page lays over it then.
    await page.$eval('#ended', (e) => { e.hidden = true; });
    await page.screenshot({ path: file });
    const check = spawnSync(checker, [file, '--size', '1280x720', ...checks], { encoding: 'utf8' });
    assert.strictEqual(check.status, 0, check.stdout + check.stderr);
  } finally {
    await visitor.close();
  }
}

const chinese = JSON.stringify({ 'Setting.Language': 'ChineseSimplified' });
const menuChecks = ['--min-colours', '50', '--colour', '0b2a45', '0.3',
                    '--widget', path.join(forms, 'MenuForm.template'), 'Subtitle', '--glyphs', '10',
                    '--widget', path.join(forms, 'MenuForm.template'), 'StartGameButton/Text', '--glyphs', '8'];

// Each language the page can show, its texts drawn as characters by the browser's fonts.
for (const [language, name] of [['ChineseSimplified', 'menu'], ['English', 'english-menu']]) {
  test(`the menu in ${language}: the sea, the buildings, the subtitle and buttons as characters`, () =>
    shoot(name, '?frames=30', menuChecks, JSON.stringify({ 'Setting.Language': language })));
}

test('the level form: the first skin preview is what its camera drew', () =>
  shoot('level-form', '?frames=120&script=/data/app/desktop/open-level-form.txt',
        ['--min-colours', '50', '--region', '78', '133', '344', '158', '--min-colours', '40',
         '--colour', '0b2a45', '0.3'], chinese));

test('a game the bot plays: the HUD bars in their fill colours', () =>
  shoot('game', '?frames=900&seed=3&bot=1&ad-delay=0',
        ['--min-colours', '200',
         '--widget', path.join(forms, 'GameForm.template'), 'Bars/HpBar/Fill', '--widget-colour', '0.1',
         '--widget', path.join(forms, 'GameForm.template'), 'Bars/SpBar/Fill', '--widget-colour', '0.3',
         '--widget', path.join(forms, 'GameForm.template'), 'Bars/ExpBar/Fill', '--widget-colour', '0.02'],
        JSON.stringify({ 'Setting.IsShowGuide': true, 'Setting.Language': 'ChineseSimplified' })));
