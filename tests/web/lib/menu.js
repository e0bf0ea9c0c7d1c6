// A test's own Chromium on the page, played from its menu: the page's folder served (with
// tests/ under /data/), the address's options in, and the menu up and faded in before the test
// plays; the browser and the server go after it, whatever happened.
'use strict';
const path = require('node:path');
const harness = require('./harness');
const { touchScreen } = require('./touch');

/// Opens `query` ('' or '?seed=3&...') on the page in `site` and calls `play({ page, url,
/// fingers })` once the menu is shown. `before(page, url)` runs before the navigation (it may
/// visit the origin, as storing settings does); `touch`: fingers (lib/touch.js) on the page.
async function playFromMenu(site, { query = '', before, touch = false } = {}, play) {
  const { server, url } = await harness.serve(site, path.join(__dirname, '..', '..'));
  const browser = await harness.launch();
  try {
    const page = await harness.openPage(browser);
    if (before) await before(page, url);
    await page.goto(url + query);
    const fingers = touch ? await touchScreen(page) : null;
    await harness.waitForLine(page, /Menu\.scene' OK/);
    await new Promise((r) => setTimeout(r, 500));  // the menu fades in
    await play({ page, url, fingers });
  } finally {
    await browser.close();
    server.close();
  }
}

module.exports = { playFromMenu };
