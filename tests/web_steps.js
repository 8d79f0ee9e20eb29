// The stepper as a learner uses it, in headless Chromium, in English and in
// Chinese, with DejaVu alone (Debian's default fonts) and with the fonts CI
// installs: each step's words, code and input beside its picture, as the
// native program writes them in the page's language, the
// counter said once, no text outside its node or its picture on every
// lesson and example, the marked node in view, Play, a link with a step,
// the ZIP of every step, the downloads' names and size, the answer beside
// the picture, the focus kept, the GBK offer, and the labels by their
// controls at 390 px.
//   node tests/web_steps.js WEB_BUILD_DIR NATIVE_BUILD_DIR
'use strict';
const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { launch, checks, done, showStep, openPage } = require('./web_support.js');
const fflate = require(path.join(__dirname, '..', 'web', 'node_modules', 'fflate'));

const [webDir, nativeDir] = process.argv.slice(2).map((dir) => path.resolve(dir));
const pageURL = 'file://' + path.join(webDir, 'index.html');
const examplesDir = path.join(__dirname, '..', 'examples');
const { check, finish } = checks();

const native = (program, input, args) => spawnSync(path.join(nativeDir, program, program), args, { input });

// Each step's attributes as the native program writes them, in a
// language: the second line of each graph, graph [bf_NAME="..." + "...", ...].
function nativeSteps(program, input, language) {
  const out = spawnSync(path.join(nativeDir, program, program), ['--steps'], { input, env: { LANGUAGE: language } }).stdout;
  return out.toString().split(/^(?=digraph )/m).map((graph) => {
    const about = {};
    for (const m of graph.split('\n')[1].matchAll(/(\w+)=((?:"(?:[^"\\]|\\.)*"(?:\s*\+\s*)?)+)/g))
      about[m[1]] = Array.from(m[2].matchAll(/"((?:[^"\\]|\\.)*)"/g), (q) => q[1]).join('').replace(/\\(.)/g, (_, c) => (c === 'n' ? '\n' : c));
    return about;
  });
}

// 60 distinct bytes, each once: a list of 60 entries, the last far to the
// right of the picture's place.
const SIXTY = Buffer.from(Array.from({ length: 60 }, (_, i) => 0x30 + i));

async function runLesson(page, id) {
  await page.selectOption('#example', await page.evaluate((id) => 'lesson-' +
    window.bytefiltersLessons.findIndex((l) => l.program + '/' + l.id === id), id));
  await page.click('#run');
  await done(page, 60000);
}

// The texts of the picture shown that leave its node's shape or the picture.
function textsOutside(page) {
  return page.evaluate(() => {
    const svg = document.querySelector('#picture svg');
    if (svg === null)
      return ['no picture'];
    const within = (b, o, slack) => b.left >= o.left - slack && b.right <= o.right + slack &&
      b.top >= o.top - slack && b.bottom <= o.bottom + slack;
    const outer = svg.getBoundingClientRect(), bad = [];
    for (const text of svg.querySelectorAll('text')) {
      const box = text.getBoundingClientRect();
      const node = text.closest('g.node'), shape = node && node.querySelector('polygon, ellipse, path');
      if (!within(box, outer, 0.5))
        bad.push('outside the picture: ' + text.textContent);
      else if (shape !== null && !within(box, shape.getBoundingClientRect(), 1))
        bad.push('outside its node: ' + text.textContent);
    }
    return bad;
  });
}

// Every step of a short run, and of a long one its first, last and some
// between: no text leaves its node or the picture.
async function allTextsInside(page, what) {
  const steps = Number(await page.getAttribute('#step', 'max'));
  const some = steps <= 16 ? Array.from({ length: steps }, (_, i) => i + 1)
    : [1, 2, 3, 4, ...Array.from({ length: 6 }, (_, i) => Math.round(5 + i * (steps - 8) / 6)), steps - 2, steps - 1, steps];
  const bad = [];
  for (const k of some) {
    await showStep(page, k);
    for (const text of await textsOutside(page))
      bad.push(`step ${k}: ${text}`);
  }
  check(bad.length === 0, `${what}: no text outside its node or the picture: ${bad.slice(0, 4).join('; ')}`);
}

async function stepper(browser, fonts, language) {
  const what = (text) => `${fonts}, ${language}: ${text}`;
  const page = await openPage(browser, pageURL + '#lang=' + language);
  await page.selectOption('#example', '');
  await page.selectOption('#program', 'tally');
  await page.selectOption('#option', '--steps');
  await page.fill('#input', SIXTY.toString('latin1'));
  await page.click('#run');
  await done(page, 60000);
  const steps = nativeSteps('tally', SIXTY, language);

  // The step's words, function, code and input beside the picture, as the
  // program wrote them in the page's language; the picture without its
  // title; the counter said once.
  const shown = async () => page.evaluate(() => ({
    text: document.getElementById('steptext').textContent,
    fn: document.getElementById('stepfunction').textContent,
    acting: Array.from(document.querySelectorAll('#stepcode .acting'), (e) => e.textContent),
    code: document.getElementById('stepcode').textContent,
    marked: Array.from(document.querySelectorAll('#stepinput mark'), (e) => e.textContent),
    legend: document.getElementById('steplegend').textContent,
    count: document.getElementById('stepcount').textContent,
    pictureText: Array.from(document.querySelectorAll('#picture svg text'), (e) => e.textContent).join(' '),
    body: document.body.innerText,
  }));
  const beside = (at, about) => at.text === about.bf_text && at.fn === about.bf_function && at.acting.length === 1 &&
    at.acting[0] === about.bf_code.split('\n')[Number(about.bf_line) - 1] + '\n' && at.code === about.bf_code.replace(/\n$/, '') + '\n' &&
    at.legend === about.bf_legend;
  let at = await shown();
  const input = (about) => {
    const [offset, length] = about.bf_input.split(' ').map(Number);
    return SIXTY.subarray(offset, offset + length).toString('latin1');
  };
  check(beside(at, steps[0]) && at.marked.length === 1 && at.marked[0] === input(steps[0]),
        what('the first step beside its picture, in the page\'s language: ' + JSON.stringify(at).slice(0, 300)));
  const stepOf = language === 'zh' ? `第 1 步，共 ${steps.length} 步` : `Step 1 of ${steps.length}`;
  check(at.count === stepOf && at.body.split(stepOf).length === 2 && !at.pictureText.includes(at.text.slice(0, 12)) &&
        !(language === 'zh' ? /共 \d+ 步/ : /step 1 of/i).test(at.body.replace(stepOf, '')),
        what('the counter said once, the title out of the picture'));
  if (language === 'zh') {
    // The exercise's own names and the input's bytes aside, no English word.
    const english = at.pictureText.replace(/'[^']*'/g, '').match(/[A-Za-z]{2,}/g);
    check(english === null, what('no English word in the Chinese picture: ' + english));
  }

  // The step that reads the 60th byte marks it in the input; its entry, the
  // 60th of a row, is scrolled into view.
  const last = steps.findIndex((about) => about.bf_input === '59 1');
  await showStep(page, last + 1);
  at = await shown();
  const view = await page.evaluate(() => {
    const room = document.getElementById('picture').getBoundingClientRect();
    const marked = Array.from(document.querySelectorAll('#picture g.node'))
      .filter((g) => g.querySelector('[stroke="#c0392b"]')).map((g) => g.getBoundingClientRect());
    return { inside: marked.length > 0 && marked.every((m) => m.left >= room.left && m.right <= room.right),
             scrolled: document.getElementById('picture').scrollLeft };
  });
  check(last > 0 && beside(at, steps[last]) && at.marked[0] === input(steps[last]) && view.inside && view.scrolled > 0,
        what('the step\'s byte marked in the input, its entry scrolled into view: ' + JSON.stringify(view)));
  // The report read no input: none is shown.
  await showStep(page, steps.length);
  check(await page.isHidden('#stepinputbox') && beside(await shown(), steps[steps.length - 1]), what('a step that read no input'));

  // Texts fit their nodes on the 60 entries, every lesson and every example.
  await allTextsInside(page, what('60 entries'));
  const lessons = await page.evaluate(() => window.bytefiltersLessons.map((l) => l.program + '/' + l.id));
  for (const lesson of lessons) {
    await runLesson(page, lesson);
    await allTextsInside(page, what(lesson));
  }
  for (const name of await page.evaluate(() => window.bytefiltersExamples.map((e, i) => i))) {
    await page.selectOption('#example', String(name));
    await page.selectOption('#option', '--steps');
    await page.click('#run');
    await done(page, 60000);
    await allTextsInside(page, what('example ' + await page.evaluate((i) => window.bytefiltersExamples[i].name, name)));
  }
  check(page.errors.length === 0, what('no error in the page: ' + page.errors.join('; ')));
  await page.context().close();
}

// Play, a link with a step, the downloads, the answer, the focus: once.
async function lecture(browser) {
  let page = await openPage(browser, pageURL);
  // The first view opens with a lesson at its first step.
  check(await page.inputValue('#example') === 'lesson-0' && await page.textContent('#stepcount') === 'Step 1 of ' +
        await page.getAttribute('#step', 'max') && await page.locator('#picture svg').count() === 1,
        'the first view opens with a lesson at its first step');
  await page.selectOption('#example', '');
  await page.selectOption('#program', 'interchange');
  await page.selectOption('#option', '--steps');
  const map = 'A B 1\nA C 2\nA D 3\nB C 1\nB D 2\n';
  await page.fill('#input', map);
  await page.click('#run');
  await done(page);
  const steps = Number(await page.getAttribute('#step', 'max'));
  const answer = native('interchange', Buffer.from(map), []).stdout.toString();
  check(await page.textContent('#stdout') === answer && !(await page.getAttribute('#dotsource', 'open')) &&
        (await page.evaluate(() => document.getElementById('dot').textContent)) === '',
        'the output box shows the answer, the DOT folded away');
  await page.click('#dotsource summary');
  await page.waitForFunction(() => document.getElementById('dot').textContent !== '', null, { timeout: 5000 }).catch(() => {});
  check((await page.textContent('#dot')).startsWith('digraph step1'), 'Show DOT source unfolds it');

  // Play steps on to the last, and stops there; Pause stops it.
  await page.selectOption('#speed', '4');
  await page.click('#play');
  check(await page.textContent('#play') === 'Pause', 'Play becomes Pause');
  await page.waitForFunction((n) => document.getElementById('stepcount').textContent === `Step ${n} of ${n}`, steps,
                             { timeout: 30000 });
  await page.waitForFunction(() => document.getElementById('play').textContent === 'Play');
  check(await page.isDisabled('#next'), 'Play stops at the last step');
  await page.click('#play');
  await page.waitForFunction(() => document.getElementById('stepcount').textContent.startsWith('Step 2 '));
  await page.click('#play');
  const paused = await page.textContent('#stepcount');
  await page.waitForTimeout(800);
  check(await page.textContent('#stepcount') === paused && paused !== `Step ${steps} of ${steps}`, 'Pause stops Play: ' + paused);

  // The focus stays on the stepper when Next step becomes disabled.
  await showStep(page, steps - 1);
  await page.focus('#next');
  await page.keyboard.press('Enter');
  check(await page.isDisabled('#next') && await page.evaluate(() => document.activeElement.id) === 'step',
        'the slider takes the focus from a button that becomes disabled');
  await page.keyboard.press('ArrowLeft');
  check(await page.textContent('#stepcount') === `Step ${steps - 1} of ${steps}`, 'the keys step on from there');
  // Run, disabled while it runs, is not the stepper's: it gets the focus back.
  await page.focus('#run');
  await page.keyboard.press('Enter');
  await done(page, 60000);
  check(await page.evaluate(() => document.activeElement.id) === 'run', 'Run keeps the focus over a run of --steps');

  // Copy link at step 3 opens at step 3.
  await showStep(page, 3);
  await page.click('#copylink');
  const link = page.url();
  const again = await openPage(browser, link);
  check(link.includes('step=3') && await again.textContent('#stepcount') === `Step 3 of ${steps}` &&
        await again.textContent('#picture svg g.graph > title') === 'step3', 'a link at step 3 opens at step 3: ' + link);
  await again.context().close();

  // The downloads: named with the program and the step, at the picture's
  // own size whatever the zoom; every step in one ZIP.
  const svgWidth = await page.getAttribute('#picture svg', 'width');
  await page.click('#zoomin');
  const [svg] = await Promise.all([page.waitForEvent('download'), page.click('#svg')]);
  const svgText = fs.readFileSync(await svg.path(), 'utf8');
  check(svg.suggestedFilename() === 'interchange-step-3.svg' && svgText.includes(`width="${svgWidth}"`) &&
        !/<svg[^>]*style=/.test(svgText), 'Download SVG: named with the step, at its own size: ' + svg.suggestedFilename());
  const [png] = await Promise.all([page.waitForEvent('download'), page.click('#png')]);
  const pngBytes = fs.readFileSync(await png.path());
  const pngWidth = pngBytes.readUInt32BE(16);
  check(png.suggestedFilename() === 'interchange-step-3.png' &&
        Math.abs(pngWidth - Math.ceil(parseFloat(svgWidth) * 4 / 3 * 2)) <= 1, `Download PNG: twice its own size (${pngWidth} px)`);
  const [zip] = await Promise.all([page.waitForEvent('download', { timeout: 60000 }), page.click('#zip')]);
  const files = fflate.unzipSync(fs.readFileSync(await zip.path()));
  const names = Object.keys(files).sort((a, b) => a.localeCompare(b, 'en', { numeric: true }));
  check(zip.suggestedFilename() === 'interchange-steps.zip' && names.length === steps &&
        names.every((name, i) => name === `interchange-step-${i + 1}.svg` &&
                    Buffer.from(files[name]).toString().includes(`<title>step${i + 1}</title>`)),
        `Download all steps: a ZIP of ${steps} SVGs: ${names.slice(0, 3)}`);

  // balance's answer is GBK, and said to be shown as GBK.
  await page.selectOption('#program', 'balance');
  await page.selectOption('#option', '');
  await page.fill('#input', '([)]');
  await page.click('#run');
  await done(page);
  check(await page.textContent('#stdout') === '匹配失败\n' && /GBK/.test(await page.textContent('#answernote')),
        'the GBK answer is said to be shown as GBK');

  // A file that is GBK but no UTF-8 is offered the conversion; text typed
  // after the conversion is sent as UTF-8, never converted again.
  const poem = fs.readFileSync(path.join(examplesDir, 'tally', 'poem-gbk.in'));
  await page.selectOption('#program', 'tally');
  await page.setInputFiles('#file', { name: 'poem.txt', mimeType: 'text/plain', buffer: poem });
  await page.waitForSelector('#gbkoffer:not([hidden])');
  await page.click('#convert');
  check(await page.isChecked('#gbk') && await page.isHidden('#gbkoffer'), 'a GBK file is offered the conversion, and takes it');
  await page.click('#run');
  await done(page);
  const converted = native('tally', Buffer.from(new TextDecoder('gbk').decode(poem)), []).stdout;
  const escaped = Array.from(converted, (b) => ((b >= 0x20 && b < 0x7f) || b === 10 || b === 9
    ? String.fromCharCode(b) : '\\x' + b.toString(16).toUpperCase().padStart(2, '0'))).join('');
  check(await page.textContent('#stdout') === escaped, 'the converted file is run on its UTF-8 bytes');
  await page.fill('#input', '中');
  await page.click('#run');
  await done(page);
  check(!(await page.isChecked('#gbk')) && (await page.textContent('#stdout')).startsWith("'\\xE4' 1\n"),
        'text typed after a conversion is sent as UTF-8: ' + JSON.stringify(await page.textContent('#stdout')));

  // Stop clears the result before it.
  await page.setInputFiles('#file', { name: 'long.bin', mimeType: 'application/octet-stream',
                                      buffer: Buffer.alloc(12 * 1024 * 1024, 'ab') });
  await page.selectOption('#program', 'prefixcode');
  await page.click('#run');
  await page.waitForFunction(() => !document.getElementById('stop').disabled);
  await page.click('#stop');
  await page.waitForFunction(() => !document.getElementById('run').disabled);
  check(await page.textContent('#stdout') === '' && await page.textContent('#status') === '-', 'Stop clears the result before it');
  check(page.errors.length === 0, 'no error in the page: ' + page.errors.join('; '));
  await page.context().close();

  // At 390 px every label stays on the line of its control, in both
  // languages, those of the check of an answer among them; a box's label
  // stands above it.
  for (const language of ['en', 'zh']) {
    page = await openPage(browser, pageURL + '#lang=' + language, { viewport: { width: 390, height: 844 } });
    await page.fill('#input', 'hello\n');
    await page.click('#run');
    await done(page);
    const apart = await page.evaluate(() => {
      const bad = [];
      for (const label of document.querySelectorAll('label[for]')) {
        const control = document.getElementById(label.htmlFor);
        if (label.offsetParent === null || control.offsetParent === null)
          continue;
        const a = label.getBoundingClientRect(), b = control.getBoundingClientRect();
        const middle = (r) => (r.top + r.bottom) / 2;
        if (Math.abs(middle(a) - middle(b)) > Math.max(a.height, b.height) / 2 && control.tagName !== 'TEXTAREA')
          bad.push(label.textContent);
        if (b.right > document.documentElement.clientWidth + 1)
          bad.push(label.textContent + ' (its control leaves the screen)');
      }
      return bad;
    });
    check(apart.length === 0 && await page.isVisible('#answerfile'),
          `at 390 px, ${language}: each label on the line of its control: ${apart}`);
    await page.context().close();
  }
}

(async () => {
  for (const fonts of ['dejavu', 'ci']) {
    const browser = await launch(fonts === 'dejavu' ? 'dejavu' : undefined);
    for (const language of ['en', 'zh'])
      await stepper(browser, fonts, language);
    if (fonts === 'ci')
      await lecture(browser);
    await browser.close();
  }
  finish();
})().catch((e) => {
  console.log('web_steps: ' + e.message);
  process.exit(1);
});
