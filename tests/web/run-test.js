// Runs one browser test file (NAME.test.js) on the browser build in SITE with the program
// PROGRAM, or skips it (exit 77) when there is no browser build or no puppeteer-core, unless
// ZAVRIN_WEB_TESTS=required (test.sh), where that is a failure.
'use strict';
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const [name, site, program] = process.argv.slice(2);
const missing = [];
if (!fs.existsSync(path.join(site, 'zavrin.wasm'))) missing.push(`no browser build in ${site} (tools/web-build.sh)`);
if (!fs.existsSync(path.join(__dirname, 'node_modules', 'puppeteer-core'))) {
  missing.push('no puppeteer-core in tests/web/node_modules (npm ci there)');
}
if (missing.length) {
  const required = process.env.ZAVRIN_WEB_TESTS === 'required';
  console.log(`${required ? 'error' : 'skipped'}: ${missing.join('; ')}; test.sh makes both`);
  process.exit(required ? 1 : 77);
}
const run = spawnSync(process.execPath, [path.join(__dirname, `${name}.test.js`),
                                         site, program], { stdio: 'inherit' });
process.exit(run.status === null ? 1 : run.status);
