// What the page's tests and docs/playground.js share: Debian's Chromium,
// started as a sandboxed machine without network needs it, and a tally of
// checks that ends the process with its verdict.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require(path.join(__dirname, '..', 'web', 'node_modules', 'playwright-core'));

// No background connections, no sandbox for root, never a browser of playwright's.
const FLAGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// fonts: 'dejavu' for a browser that has DejaVu alone (Debian's default
// fonts), as fontconfig is told; otherwise the machine's fonts.
function launch(fonts) {
  const env = Object.assign({}, process.env);
  if (fonts === 'dejavu') {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bytefilters-fonts-'));
    fs.writeFileSync(path.join(dir, 'fonts.conf'), '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n' +
      `<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>${dir}/cache</cachedir></fontconfig>\n`);
    env.FONTCONFIG_FILE = path.join(dir, 'fonts.conf');
  }
  return chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: FLAGS, env });
}

// check(ok, what) counts a check, and says what failed; finish() writes
// "N passed, N failed" and ends the process with 0 when none failed.
function checks() {
  let passed = 0, failed = 0;
  return {
    check(ok, what) {
      if (ok) {
        passed++;
      } else {
        failed++;
        console.log('failed: ' + what);
      }
    },
    finish() {
      console.log(`${passed} passed, ${failed} failed`);
      process.exit(failed === 0 ? 0 : 1);
    },
  };
}

// Waits until the page's run is over and said to be done, in either language.
function done(page, timeout) {
  return page.waitForFunction(() => !document.getElementById('run').disabled &&
    /^(Done|用时)/.test(document.getElementById('state').textContent), null, { timeout: timeout || 30000 });
}

// Works the page's controls as a user would: picks the program and the
// option, types the input, runs it; gives what the page then shows.
async function useControls(page, program, option, text) {
  await page.selectOption('#example', '');
  await page.selectOption('#program', program);
  await page.selectOption('#option', option);
  await page.fill('#input', text);
  await page.click('#run');
  await done(page);
  return {
    stdout: await page.textContent('#stdout'),
    stderr: await page.textContent('#stderr'),
    status: await page.textContent('#status'),
  };
}

// Opens the page at url in a context of its own (1280x900, downloads kept,
// options over those) and waits until it is ready; page.errors gathers
// its errors.
async function openPage(browser, url, options) {
  const context = await browser.newContext(Object.assign({ acceptDownloads: true, viewport: { width: 1280, height: 900 } },
                                                         options || {}));
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 60000 });
  return page;
}

// Moves the stepper to step k (from 1) as its slider would, and waits until
// that step's picture is shown, or the note that stands for it.
async function showStep(page, k) {
  await page.$eval('#step', (slider, k) => {
    slider.value = String(k);
    slider.dispatchEvent(new Event('input'));
  }, k);
  await page.waitForFunction((k) => {
    const title = document.querySelector('#picture svg g.graph > title');
    return (title !== null && title.textContent === 'step' + k) || document.querySelector('#picture > .note') !== null;
  }, k, { timeout: 30000 });
}

module.exports = { launch, checks, done, useControls, showStep, openPage };
