// The bot plays three minutes of game time in the page from the menu: a game, prey eaten, a
// level gained, no error line and no failed state check on the way.
'use strict';
const assert = require('node:assert');
const path = require('node:path');
const { test } = require('node:test');
const harness = require('./lib/harness');
const { runPage, summaryOf } = require('./lib/run');

const site = process.argv[2];

test('the bot plays three minutes in the page', async () => {
  const { server, url } = await harness.serve(site);
  const browser = await harness.launch();
  try {
    const page = await runPage(browser, url, '?bot=1&seconds=180&summary=/run/summary.json');
    assert.strictEqual(page.code, 0, page.lines.slice(-20).join('\n'));
    assert.deepStrictEqual(page.lines.filter((l) => l.startsWith('[error]')), []);
    const summary = await summaryOf(page);
    assert.ok(summary.games >= 1, JSON.stringify(summary));
    assert.ok(summary.preyEaten >= 1, JSON.stringify(summary));
    assert.ok(summary.levelUps >= 1, JSON.stringify(summary));
  } finally {
    await browser.close();
    server.close();
  }
});
