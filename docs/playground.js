// Takes docs/playground.png from the built page in headless Chromium, and
// measures what a user waits for: the page opened from the disk until it
// is ready to run, and a run of each program on 1 MB of input.
//   node docs/playground.js WEB_BUILD_DIR
'use strict';
const path = require('path');
const { chromium } = require(path.join(__dirname, '..', 'web', 'node_modules', 'playwright-core'));

const webDir = path.resolve(process.argv[2] || 'build/web');
const FLAGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// 1 MB inputs like the benchmark's: text, a bracket word, a line map.
function megabyte(program) {
  const size = 1 << 20;
  let text = '';
  if (program === 'balance') {
    text = '{[(x)]}'.repeat(Math.ceil(size / 7));
  } else if (program === 'interchange') {
    for (let i = 0; text.length < size; i++)
      text += `Station${i % 2000} Station${(i * 7) % 2000} ${i % 5}.5\n`;
  } else {
    const words = ['the', 'quick', 'brown', 'fox', 'jumps', 'over', 'a', 'lazy', 'dog', 'and', 'runs', 'far'];
    for (let i = 0; text.length < size; i++)
      text += words[(i * 7 + (i >> 3)) % words.length] + (i % 11 === 10 ? '.\n' : ' ');
  }
  return Buffer.from(text.slice(0, size), 'latin1');
}

(async () => {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: FLAGS });
  const page = await browser.newPage({ viewport: { width: 1100, height: 1250 } });
  const opened = Date.now();
  await page.goto('file://' + path.join(webDir, 'index.html'));
  await page.waitForSelector('body[data-ready="true"]');
  console.log(`ready to run ${Date.now() - opened} ms after opening the page`);

  for (const program of ['tally', 'prefixcode', 'balance', 'interchange']) {
    const input = Array.from(megabyte(program));
    const ms = await page.evaluate(async ([program, input]) => {
      const bytes = new Uint8Array(input);
      const started = performance.now();
      await window.bytefilters.run(program, bytes, []);
      return performance.now() - started;
    }, [program, input]);
    console.log(`${program} on 1 MiB: ${Math.round(ms)} ms`);
  }

  await page.selectOption('#program', 'prefixcode');
  await page.selectOption('#option', '--dot');
  await page.fill('#input', 'abracadabra');
  await page.click('#run');
  await page.waitForSelector('#picture svg');
  await page.screenshot({ path: path.join(__dirname, 'playground.png'), fullPage: true });
  console.log('docs/playground.png');
  await browser.close();
})().catch((e) => {
  console.error('playground: ' + e.message);
  process.exit(1);
});
