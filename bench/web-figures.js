// Figures of the browser build (run by bench/web-figures.sh): the download, raw and gzip-compressed;
// page load to the first menu frame; the bot's frames per second at 1280x720 in headless Chromium.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const harness = require('../tests/web/lib/harness');

const site = process.argv[2];
const benchFrames = Number(process.argv[3] || 1800);

function sizes() {
  let raw = 0;
  let gzip = 0;
  const rows = [];
  for (const name of fs.readdirSync(site).sort()) {
    const bytes = fs.readFileSync(path.join(site, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzip += packed;
    rows.push(`  ${name.padEnd(12)} ${(bytes.length / 1024).toFixed(0).padStart(6)} KiB raw ${(packed / 1024).toFixed(0).padStart(6)} KiB gzip`);
  }
  console.log('Download (goal: under 4 MB compressed):');
  console.log(rows.join('\n'));
  console.log(`  total        ${(raw / 1048576).toFixed(2)} MiB raw, ${(gzip / 1048576).toFixed(2)} MiB gzip -9`);
}

(async () => {
  sizes();
  const { server, url } = await harness.serve(site, path.join(__dirname, '../tests'));
  const browser = await harness.launch({ viewport: { width: 1280, height: 720 } });
  try {
    // The run quits on the first frame the menu is open: the page's clock then is the load time.
    const loads = [];
    for (let i = 0; i < 5; ++i) {
      const context = await browser.createBrowserContext();
      const page = await harness.openPage(context);
      await page.goto(url + '?script=/data/web/scripts/menu-then-quit.txt');
      await harness.waitForExit(page, 60000);
      loads.push(await page.evaluate(() => window.zavrinEndedAt / 1000));
      await context.close();
    }
    loads.sort((a, b) => a - b);
    console.log(`Page load to the first menu frame (goal: under 2 s): median ${loads[2].toFixed(2)} s ` +
                `(5 loads, ${loads[0].toFixed(2)}-${loads[4].toFixed(2)} s)`);

    const page = await harness.openPage(browser);
    await page.goto(url + `?bot=1&bench=1&frames=${benchFrames}`);
    await harness.waitForExit(page, 600000);
    console.log('Browser (headless Chromium, SwiftShader, 1280x720, the bot): ' +
                page.lines.find((l) => l.includes('Bench:')));
  } finally {
    await browser.close();
    server.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
