// Takes docs/playground.png and docs/stepper.png from the built page in
// headless Chromium, and measures what a user waits for: the page opened
// from the disk until it is ready to run, a run of each program on 1 MB of
// input, the time the page takes past the program's own on 1 MiB and
// 10 MiB, how long it takes to answer during a long run, and a change of
// step of --steps on an input of 60 entries.
//   node docs/playground.js WEB_BUILD_DIR
'use strict';
const path = require('path');
const { launch } = require(path.join(__dirname, '..', 'tests', 'web_support.js'));

const webDir = path.resolve(process.argv[2] || 'build/web');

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
  const browser = await launch();
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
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

  // The page's own time: a run through its controls, less the program's
  // in a worker alone.
  const done = () => page.waitForFunction(() => !document.getElementById('run').disabled &&
    /^Done/.test(document.getElementById('state').textContent), null, { timeout: 120000 });
  for (const [program, mib] of [['prefixcode', 1], ['prefixcode', 10], ['tally', 10]]) {
    const input = Buffer.concat(Array.from({ length: mib }, () => megabyte(program)));
    const alone = await page.evaluate(async ([program, input]) => {
      const started = performance.now();
      await window.bytefilters.start(program, new Uint8Array(input), []).result;
      return performance.now() - started;
    }, [program, Array.from(input)]);
    await page.selectOption('#program', program);
    await page.selectOption('#option', '');
    await page.setInputFiles('#file', { name: 'input.txt', mimeType: 'text/plain', buffer: input });
    const started = Date.now();
    await page.click('#run');
    // Meanwhile the page answers a script's call: the slowest answer.
    let slowest = 0;
    while (await page.isEnabled('#stop').catch(() => false)) {
      const asked = Date.now();
      await page.evaluate(() => document.title);
      slowest = Math.max(slowest, Date.now() - asked);
      await page.waitForTimeout(50);
    }
    await done();
    const whole = Date.now() - started;
    console.log(`${program} on ${mib} MiB through the page: ${whole} ms, the program alone ${Math.round(alone)} ms, ` +
      `the page ${Math.round(whole - alone)} ms past it; its slowest answer meanwhile ${slowest} ms`);
  }

  await page.selectOption('#example', '');
  await page.selectOption('#program', 'prefixcode');
  await page.selectOption('#option', '--dot');
  await page.fill('#input', 'abracadabra');
  await page.click('#run');
  await page.waitForSelector('#picture svg');
  await page.screenshot({ path: path.join(__dirname, 'playground.png'), fullPage: true });
  console.log('docs/playground.png');

  // 60 distinct bytes, each as often as its place: 60 entries, 60 leaves,
  // and a map of 60 stations.
  let sixty = '';
  for (let i = 0; i < 60; i++)
    sixty += String.fromCharCode(0x30 + i).repeat(i + 1);
  let map = '';
  for (let i = 0; i < 60; i++)
    map += `S${i} S${(i * 7 + 1) % 60} 1\nS${i} S${(i * 13 + 5) % 60} 2\n`;
  for (const [program, input] of [['tally', sixty], ['prefixcode', sixty], ['interchange', map]]) {
    await page.selectOption('#example', '');
    await page.selectOption('#program', program);
    await page.selectOption('#option', '--steps');
    await page.fill('#input', input);
    await page.click('#run');
    await page.waitForFunction(() => /^Done/.test(document.getElementById('state').textContent), null, { timeout: 60000 });
    // Each click draws a step not drawn before.
    const times = await page.evaluate(() => {
      const t = [];
      for (let i = 0; i < 20 && !document.getElementById('next').disabled; i++) {
        const started = performance.now();
        document.getElementById('next').click();
        t.push(performance.now() - started);
      }
      return t.sort((a, b) => a - b);
    });
    const nodes = await page.locator('#picture svg g.node').count();
    console.log(`${program} --steps, ${await page.textContent('#stepcount')}, ${nodes} nodes: a change of step ` +
      `takes ${times[times.length >> 1].toFixed(1)} ms (median of ${times.length}), at most ${times[times.length - 1].toFixed(1)} ms`);
  }

  await page.selectOption('#program', 'interchange');
  await page.selectOption('#option', '--steps');
  const worked = await page.evaluate(() => window.bytefiltersExamples.findIndex((e) => e.name === 'worked-example'));
  await page.selectOption('#example', String(worked));
  await page.click('#run');
  await page.waitForFunction(() => /^Done/.test(document.getElementById('state').textContent));
  for (let i = 0; i < 4; i++)
    await page.click('#next');
  // The stepper and its picture, where they stand on the whole page.
  const clip = await page.evaluate(() => {
    const top = document.getElementById('stepper').getBoundingClientRect().top + window.scrollY - 40;
    const bottom = document.getElementById('picture').getBoundingClientRect().bottom + window.scrollY + 10;
    return { x: 0, y: top, width: document.documentElement.clientWidth, height: bottom - top };
  });
  await page.screenshot({ path: path.join(__dirname, 'stepper.png'), fullPage: true, clip });
  console.log('docs/stepper.png');
  await browser.close();
})().catch((e) => {
  console.error('playground: ' + e.message);
  process.exit(1);
});
