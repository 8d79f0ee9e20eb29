// How long the page holds its thread, in headless Chromium: a benchmark
// run by hand, never a test (its figures depend on the machine and its
// load).  It prints
//  - the longest task (PerformanceObserver 'longtask') from Run until the
//    result is on screen, for tally on 10 MB of random bytes and prefixcode
//    on 1 MB of text;
//  - during prefixcode on 10 MB of random bytes, the slowest of five round
//    trips to the page, and how soon Stop ends the run;
//  - a link to interchange --dot on a random map of 600 segments among 300
//    stations: the longest task meanwhile, how the page ends it (Stop, then
//    the time limit);
//  - a change of step, from the key press to the end of the next paint,
//    as Chromium's trace records them, on interchange --steps with 60
//    stations and prefixcode --steps on 60 entries: median and slowest of 50.
//   node tests/web_bench.js [WEB_BUILD_DIR]
'use strict';
const path = require('path');
const { launch, done } = require('./web_support.js');

const webDir = path.resolve(process.argv[2] || 'build/web');
const pageURL = 'file://' + path.join(webDir, 'index.html');

// The same bytes on every run: a linear congruential generator.
function random(length, seed) {
  const bytes = Buffer.alloc(length);
  for (let i = 0, x = seed; i < length; i++) {
    x = (Math.imul(x, 1103515245) + 12345) >>> 0;
    bytes[i] = x >>> 24;
  }
  return bytes;
}

function text(length) {
  const words = ['the', 'quick', 'brown', 'fox', 'jumps', 'over', 'a', 'lazy', 'dog', 'and', 'runs', 'far'];
  let s = '';
  for (let i = 0; s.length < length; i++)
    s += words[(i * 7 + (i >> 3)) % words.length] + (i % 11 === 10 ? '.\n' : ' ');
  return Buffer.from(s.slice(0, length));
}

function randomMap(segments, stations) {
  const r = random(segments * 2, 4242);
  let s = '';
  for (let i = 0; i < segments; i++)
    s += `S${(r[2 * i] * stations) >> 8} S${(r[2 * i + 1] * stations) >> 8} ${1 + (i % 9)}\n`;
  return s;
}

// Each long task's length, from the page's start.
function watchLongTasks() {
  window.longTasks = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries())
      window.longTasks.push({ start: entry.startTime, duration: entry.duration });
  }).observe({ type: 'longtask', buffered: true });
}

// Opens the page, and waits until it is ready, or, for a link, until its
// run has begun.
async function open(browser, url, link) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  await context.addInitScript(watchLongTasks);
  const page = await context.newPage();
  await page.goto(url);
  if (link)
    await page.waitForFunction(() => !document.getElementById('stop').disabled, null, { timeout: 60000 });
  else
    await page.waitForSelector('body[data-ready="true"]', { timeout: 60000 });
  return page;
}

// The longest task since the page's time `since`.
function longest(page, since) {
  return page.evaluate((since) => Math.max(0, ...window.longTasks.filter((t) => t.start >= since).map((t) => t.duration)),
                       since);
}

const stats = (times) => {
  const sorted = times.slice().sort((a, b) => a - b);
  return `median ${sorted[sorted.length >> 1].toFixed(1)} ms, slowest ${sorted[sorted.length - 1].toFixed(1)} ms ` +
    `(of ${sorted.length})`;
};

// Key presses, each timed from the event to the end of the next paint of
// the page, as Chromium's own trace records them; the presses come at
// uneven times, as a person's do, so that they fall anywhere in a frame.
async function stepTimes(page, count) {
  const client = await page.context().newCDPSession(page);
  await client.send('Tracing.start', { categories: 'devtools.timeline', transferMode: 'ReturnAsStream' });
  await page.evaluate(async (count) => {
    const step = document.getElementById('step');
    step.focus();
    for (let i = 0; i < count; i++) {
      const key = Number(step.value) === Number(step.max) ? 'Home' : 'ArrowRight';
      step.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }));
      await new Promise((resolve) => setTimeout(resolve, 40 + ((i * 7919) % 23)));
    }
  }, count);
  const stream = await new Promise((resolve) => {
    client.once('Tracing.tracingComplete', (e) => resolve(e.stream));
    client.send('Tracing.end');
  });
  const chunks = [];
  for (;;) {
    const read = await client.send('IO.read', { handle: stream });
    chunks.push(read.data);
    if (read.eof)
      break;
  }
  const trace = JSON.parse(chunks.join(''));
  const events = trace.traceEvents || trace;
  const keys = events.filter((e) => e.name === 'EventDispatch' && e.args && e.args.data && e.args.data.type === 'keydown')
    .map((e) => e.ts);
  const paints = events.filter((e) => e.name === 'Paint').map((e) => e.ts + (e.dur || 0));
  return keys.map((key) => (Math.min(...paints.filter((p) => p > key)) - key) / 1000);
}

(async () => {
  const browser = await launch();

  for (const [program, option, name, input] of [['tally', '', '10 MB of random bytes', random(10 * 1000 * 1000, 12345)],
                                                ['prefixcode', '', '1 MB of text', text(1000 * 1000)],
                                                ['prefixcode', '', '1 MB of random bytes', random(1000 * 1000, 777)],
                                                ['prefixcode', '--steps', '1 MB of text', text(1000 * 1000)]]) {
    const page = await open(browser, pageURL);
    await page.selectOption('#example', '');
    await page.selectOption('#program', program);
    await page.selectOption('#option', option);
    await page.setInputFiles('#file', { name: 'input.bin', mimeType: 'application/octet-stream', buffer: input });
    await page.waitForFunction((n) => document.getElementById('source').textContent.includes(n + ' '), input.length);
    await page.waitForTimeout(500);
    const since = await page.evaluate(() => performance.now());
    await page.click('#run');
    await done(page, 120000);
    await page.waitForTimeout(300);
    const task = await longest(page, since);
    console.log(`${program} ${option} on ${name}: from Run to the result shown, ` +
      (task > 0 ? `the longest task ${task.toFixed(0)} ms` : 'no task of 50 ms or more'));
    await page.context().close();
  }

  // The page during a long run in its worker: how soon it answers, and how
  // soon Stop ends the run.
  {
    const page = await open(browser, pageURL);
    await page.selectOption('#example', '');
    await page.selectOption('#program', 'prefixcode');
    await page.selectOption('#option', '');
    const input = random(10 * 1024 * 1024, 12345);
    await page.setInputFiles('#file', { name: 'input.bin', mimeType: 'application/octet-stream', buffer: input });
    await page.waitForFunction((n) => document.getElementById('source').textContent.includes(n + ' '), input.length);
    await page.click('#run');
    await page.waitForFunction(() => !document.getElementById('stop').disabled);
    let slowest = 0;
    for (let i = 0; i < 5; i++) {
      const started = Date.now();
      await page.evaluate(() => document.getElementById('program').value);
      slowest = Math.max(slowest, Date.now() - started);
      await page.waitForTimeout(100);
    }
    const stopping = Date.now();
    await page.click('#stop');
    await page.waitForFunction(() => !document.getElementById('run').disabled, null, { timeout: 60000 });
    console.log(`prefixcode on 10 MiB of random bytes, running: the page answers in ${slowest} ms at the slowest of 5; ` +
      `Stop ends the run in ${Date.now() - stopping} ms: ${await page.textContent('#state')}`);
    await page.context().close();
  }

  // The link a user would be sent: it runs at once, and lays the graph out.
  const map = randomMap(600, 300);
  const link = pageURL + '#program=interchange&option=--dot&input=' +
    Buffer.from(map).toString('base64').replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  let page = await open(browser, link, true);
  const drawing = (page) => page.waitForFunction(() => /^Drawing/.test(document.getElementById('state').textContent), null,
                                                 { timeout: 60000 }).then(() => page.evaluate(() => performance.now()));
  let since = await drawing(page);
  await page.waitForTimeout(3000);
  const answering = Date.now();
  await page.evaluate(() => document.title);
  console.log(`interchange --dot, 600 segments among 300 stations (a link of ${link.length} characters): ` +
    `the page answers in ${Date.now() - answering} ms while Graphviz lays it out`);
  const stopped = Date.now();
  await page.click('#stop', { timeout: 120000 });
  await page.waitForFunction(() => !document.getElementById('run').disabled, null, { timeout: 120000 });
  console.log(`  Stop ends it in ${Date.now() - stopped} ms: ${await page.textContent('#state')}; ` +
    `the longest task meanwhile ${(await longest(page, since)).toFixed(0)} ms`);
  await page.context().close();
  page = await open(browser, link, true);
  since = await drawing(page);
  const limited = Date.now();
  await done(page, 200000).catch(() => {});
  console.log(`  left alone: ${Date.now() - limited} ms of layout, then "${await page.textContent('#picture')}"; ` +
    `the longest task meanwhile ${(await longest(page, since)).toFixed(0)} ms`);
  await page.context().close();

  // A change of step: 60 stations, each of two segments; 60 entries.
  let stations = '';
  for (let i = 0; i < 60; i++)
    stations += `S${i} S${(i * 7 + 1) % 60} 1\nS${i} S${(i * 13 + 5) % 60} 2\n`;
  let entries = '';
  for (let i = 0; i < 60; i++)
    entries += String.fromCharCode(0x30 + i).repeat(i + 1);
  for (const [program, name, input] of [['interchange', '60 stations', stations], ['prefixcode', '60 entries', entries]]) {
    page = await open(browser, pageURL);
    await page.selectOption('#program', program);
    await page.selectOption('#option', '--steps');
    await page.fill('#input', input);
    await page.click('#run');
    await done(page, 120000);
    // The steps ahead are laid out while the page waits.
    await page.waitForFunction(() => !window.bytefiltersPage.layout.busy(), null, { timeout: 120000 });
    const times = await stepTimes(page, 50);
    console.log(`${program} --steps on ${name}, ${await page.textContent('#stepcount')}: a change of step, key press ` +
      `to paint: ${stats(times)}`);
    await page.context().close();
  }
  await browser.close();
})().catch((e) => {
  console.error('web_bench: ' + e.message);
  process.exit(1);
});
