// One page run of the game: the address's options in, the exit code, the console lines and the
// files the run wrote (a summary) out.
'use strict';
const harness = require('./harness');

/// Opens `query` (the address's options) on a new page of `browser`; returns the page once the
/// run has ended, with `page.code` its exit code. `before(page)` runs before the navigation.
async function runPage(browser, url, query, { before, timeoutMs } = {}) {
  const page = await harness.openPage(browser);
  if (before) await before(page);
  await page.goto(url + query);
  page.code = await harness.waitForExit(page, timeoutMs);
  return page;
}

/// The run's summary (written with summary=/run/summary.json), parsed.
async function summaryOf(page, file = '/run/summary.json') {
  const text = await page.evaluate((f) => Module.FS.readFile(f, { encoding: 'utf8' }), file);
  return JSON.parse(text);
}

function stateHashes(page) {
  return page.lines.filter((l) => l.startsWith('state-hash frame='));
}

module.exports = { runPage, summaryOf, stateHashes };
