// The check of an answer as a learner uses it, in headless Chromium, in
// English and in Chinese: students' wrong answers (tests/wrong_answers.js)
// put in through the page's own controls, typed or as a file, and checked;
// the verdict, the report's first line and its rule as the native program
// writes them in the page's language, the first byte that differs marked in
// both answers, the button to the step of --steps that the report names
// (the nearest step shown, and said so, where that operation was folded),
// and Copy link giving a link that restores the check.  Each example's own
// answer is exactly right; a check follows the language; a check after a
// trace shows the answer, not the trace.
//   node tests/web_answers.js WEB_BUILD_DIR NATIVE_BUILD_DIR
'use strict';
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launch, checks, done, openPage } = require('./web_support.js');
const { ANSWERS } = require('./wrong_answers.js');

const [webDir, nativeDir] = process.argv.slice(2).map((dir) => path.resolve(dir));
const pageURL = 'file://' + path.join(webDir, 'index.html');
const examplesDir = path.join(__dirname, '..', 'examples');
const { check, finish } = checks();

const VERDICT = {
  en: ['Exactly right: the answer is the exact one, byte for byte.', 'Wrong: the answer differs from the exact one.'],
  zh: ['完全正确：答案与标准答案逐字节相同。', '不对：答案与标准答案不同。'],
};
const THE_END = { en: '(the end)', zh: '（结尾）' };

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'bytefilters-answers-'));
const native = (program, input, args, language) =>
  spawnSync(path.join(nativeDir, program, program), args, { input, env: { LANGUAGE: language || 'en' }, maxBuffer: 1 << 28 });

// The native report on answer, in a language: its status, its first line,
// and, as its lines are laid out (where, the two answers, the caret, the
// rule, the step), its rule's line and the step it names.
function nativeCheck(program, input, answer, language) {
  const file = path.join(scratch, 'answer');
  fs.writeFileSync(file, answer);
  const run = native(program, input, ['--check', file], language);
  const lines = run.stdout.toString().replace(/\n$/, '').split('\n');
  const step = /^(?:See operation (\d+) of --steps\.|见 --steps 的第 (\d+) 个操作。)$/;
  const rule = lines[4] !== undefined && !step.test(lines[4]) ? lines[4] : '';
  const named = lines.map((line) => step.exec(line)).find((m) => m);
  return { status: run.status, first: lines[0], rule, step: named ? Number(named[1] || named[2]) : 0 };
}

// Each step's bf_operation, as the native program numbers them.
function nativeOperations(program, input) {
  return native(program, input, ['--steps']).stdout.toString().split(/^(?=digraph )/m)
    .map((graph) => Number(/bf_operation="(\d+)"/.exec(graph)[1]));
}

// Bytes as the page shows them: decoded, each control character but the
// line feed and the tab as \xHH.
function shown(bytes, encoding) {
  return new TextDecoder(encoding).decode(bytes).replace(/[\x00-\x08\x0B-\x1F\x7F]/g,
    (c) => '\\x' + c.charCodeAt(0).toString(16).toUpperCase().padStart(2, '0'));
}

// The character at `at`, as shown: the fewest bytes from there that decode.
function shownAt(bytes, at, encoding) {
  for (let n = 1; n <= 4 && at + n <= bytes.length; n++) {
    const part = bytes.subarray(at, at + n);
    try {
      new TextDecoder(encoding, { fatal: true }).decode(part);
      return shown(part, encoding);
    } catch (e) {
      // Not yet a whole character.
    }
  }
  return shown(bytes.subarray(at, at + 1), encoding);
}

function firstDifference(a, b) {
  let at = 0;
  while (at < a.length && at < b.length && a[at] === b[at])
    at++;
  return at;
}

// Runs program on input through the controls: typed where it can be, a
// file otherwise.
async function runOn(page, program, option, input, typed) {
  await page.selectOption('#example', '');
  await page.selectOption('#program', program);
  await page.selectOption('#option', option);
  if (typed) {
    await page.fill('#input', input.toString('utf8'));
  } else {
    await page.setInputFiles('#file', { name: 'input.bin', mimeType: 'application/octet-stream', buffer: input });
    await page.waitForFunction(() => /input\.bin/.test(document.getElementById('source').textContent));
  }
  await page.click('#run');
  await done(page, 60000);
}

// Puts an answer in, typed or as a file, and presses Check.
async function checkAnswer(page, answer, typed) {
  if (typed) {
    await page.fill('#answer', answer.toString('utf8'));
  } else {
    await page.setInputFiles('#answerfile', { name: 'answer.txt', mimeType: 'text/plain', buffer: answer });
    await page.waitForFunction(() => /answer\.txt/.test(document.getElementById('answersource').textContent));
  }
  await page.click('#check');
  await done(page, 60000);
}

// What the check shows: each part's text, or null where hidden; of each
// answer, the text before its mark and the mark's.
function checkShown(page) {
  return page.evaluate(() => {
    const text = (id) => {
      const node = document.getElementById(id);
      return node.closest('[hidden]') === null ? node.textContent : null;
    };
    const marked = (id) => {
      const pane = document.getElementById(id), mark = pane.querySelector('mark');
      if (mark === null)
        return { before: null, mark: null, whole: pane.textContent };
      const range = document.createRange();
      range.setStart(pane, 0);
      range.setEndBefore(mark);
      return { before: range.toString().replace(/^\u2026/, ''), mark: mark.textContent, whole: pane.textContent };
    };
    return { verdict: text('verdict'), where: text('checkwhere'), rule: text('checkruletext'), norule: text('norule'),
             step: text('gostep'), status: text('checkstatus'), answer: document.getElementById('answer').value,
             exact: marked('exact'), given: marked('given') };
  });
}

// The marks in both answers: each on the first byte that differs, the bytes
// before it shown before it; "(the end)" where an answer ends there.
function marksRight(at, panes, answers, encoding, language) {
  return panes.every((pane, i) => pane.mark !== null && pane.before.length > 0 === at > 0 &&
    shown(answers[i].subarray(0, at), encoding).endsWith(pane.before) &&
    pane.mark === (at < answers[i].length ? shownAt(answers[i], at, encoding) : THE_END[language]));
}

async function wrongAnswers(browser, language) {
  const what = (c, text) => `${language}, ${c.program}, ${c.name}: ${text}`;
  const page = await openPage(browser, pageURL + '#lang=' + language);
  for (const c of ANSWERS) {
    const encoding = c.program === 'balance' ? 'gbk' : 'utf-8';
    await runOn(page, c.program, '', c.input, c.inputTyped);
    await checkAnswer(page, c.answer, c.typed);
    if (process.env.DEBUG) console.log('checked', c.name);
    const want = nativeCheck(c.program, c.input, c.answer, language);
    const got = await checkShown(page);
    check(want.status === 1 && got.verdict === VERDICT[language][1] && got.status === '1',
          what(c, 'the verdict: ' + got.verdict));
    // The report's words, as the native program writes them in the language.
    check(got.where === want.first && got.rule === (want.rule || null) && (want.rule === '') === (got.norule !== null) &&
          (language === 'zh' || want.rule.includes(c.says)), what(c, `the report: ${got.where} / ${got.rule}`));
    const exact = native(c.program, c.input, []).stdout, at = firstDifference(exact, c.answer);
    check(marksRight(at, [got.exact, got.given], [exact, c.answer], encoding, language),
          what(c, `the first difference, byte ${at}, marked: ${JSON.stringify([got.exact, got.given])}`));
    check(want.step === c.step && (c.step > 0 ? got.step !== null && got.step.includes(String(c.step)) : got.step === null),
          what(c, 'the step named: ' + got.step));

    // The button goes to the step of that operation, or the nearest shown,
    // and says so; the check stays beside it.
    if (c.step > 0) {
      const operations = nativeOperations(c.program, c.input);
      let k = operations.indexOf(c.step);
      const folded = k < 0;
      if (folded) {
        k = operations.reduce((best, operation, i) =>
          (Math.abs(operation - c.step) < Math.abs(operations[best] - c.step) ? i : best), 0);
      }
      await page.click('#gostep');
      await done(page, 60000);
      // The picture of the step the slider is at.
      await page.waitForFunction(() => {
        const title = document.querySelector('#picture svg g.graph > title');
        return title !== null && title.textContent === 'step' + document.getElementById('step').value;
      }, null, { timeout: 60000 });
      const at = await page.evaluate(() => ({ count: document.getElementById('stepcount').textContent,
                                              note: document.getElementById('drawnote').textContent,
                                              option: document.getElementById('option').value,
                                              focused: document.activeElement.id,
                                              checked: !document.getElementById('checked').hidden }));
      const count = language === 'zh' ? `第 ${k + 1} 步，共 ${operations.length} 步` : `Step ${k + 1} of ${operations.length}`;
      check(at.count.startsWith(count) && at.option === '--steps' && at.focused === 'step' && at.checked &&
            (folded ? at.note.includes(String(c.step)) && at.note.includes(String(operations[k])) : at.note === ''),
            what(c, `the button goes to step ${k + 1}${folded ? ', the nearest shown' : ''}: ${JSON.stringify(at)}`));
    }

    // Copy link: the link opens on the same check.
    await page.click('#copylink');
    const link = page.url();
    const again = await openPage(browser, link);
    const restored = await checkShown(again);
    check(link.includes('answer=') && JSON.stringify(restored) === JSON.stringify(await checkShown(page)) &&
          again.errors.length === 0, what(c, 'the link restores the check: ' + link.slice(link.indexOf('#')).slice(0, 160)));
    await again.context().close();
  }
  check(page.errors.length === 0, `${language}: no error in the page: ${page.errors.join('; ')}`);
  await page.context().close();
}

// Each example's own answer, as a file: exactly right, nothing marked, no
// rule, no step.
async function rightAnswers(browser, language) {
  const page = await openPage(browser, pageURL + '#lang=' + language);
  const examples = await page.evaluate(() => window.bytefiltersExamples.map((e) => e.program + '/' + e.name));
  for (const [i, example] of examples.entries()) {
    await page.selectOption('#example', String(i));
    await page.selectOption('#option', '');
    await page.click('#run');
    await done(page, 60000);
    await checkAnswer(page, fs.readFileSync(path.join(examplesDir, example + '.out')), false);
    const got = await checkShown(page);
    check(got.verdict === VERDICT[language][0] && got.status === '0' && got.where === null && got.rule === null &&
          got.norule === null && got.step === null && got.exact.mark === null && got.given.mark === null &&
          got.exact.whole === got.given.whole, `${language}, ${example}: its own answer is exactly right: ${JSON.stringify(got)}`);
  }
  await page.context().close();
}

// Once: a check follows the language; after a trace, the exact answer is
// shown, not the trace; Ctrl+Enter in the box checks; an answer too large
// for a link is said to be.
async function around(browser) {
  const page = await openPage(browser, pageURL);
  const c = ANSWERS.find((a) => a.program === 'interchange' && a.step > 0);
  await runOn(page, c.program, '--trace', c.input, true);
  await checkAnswer(page, c.answer, true);
  let got = await checkShown(page);
  const exact = native(c.program, c.input, []).stdout.toString();
  check(got.exact.whole.replace(/\u2026/g, '') === exact && got.verdict === VERDICT.en[1],
        'after a trace, the exact answer is shown beside the answer checked: ' + JSON.stringify(got.exact.whole));
  // Another input typed, not run: the run shown and its check are still
  // of the input they were made from, in the new language too; a link
  // made of the box's input leaves their answer out.
  await page.fill('#input', 'Q R 1\n');
  await page.selectOption('#language', 'zh');
  await page.waitForFunction(() => /^用时/.test(document.getElementById('state').textContent) &&
                             !document.getElementById('run').disabled, null, { timeout: 60000 });
  got = await checkShown(page);
  const zh = nativeCheck(c.program, c.input, c.answer, 'zh');
  check(got.verdict === VERDICT.zh[1] && got.where === zh.first && got.rule === zh.rule,
        'a change of language checks again in the new one, on the input of the run shown: ' + got.rule);
  await page.click('#copylink');
  check(!page.url().includes('answer=') && page.url().includes('input='),
        'a link of another input than the run shown leaves its answer out: ' + page.url().slice(page.url().indexOf('#')));
  await page.selectOption('#language', 'en');
  await done(page, 60000);
  await page.fill('#input', c.input.toString('utf8'));

  await page.fill('#answer', exact);
  await page.focus('#answer');
  await page.keyboard.press('Control+Enter');
  await done(page, 60000);
  check((await checkShown(page)).verdict === VERDICT.en[0], 'Ctrl+Enter in the Answer box checks');

  await page.fill('#answer', 'x'.repeat(9000));
  await page.click('#check');
  await done(page, 60000);
  await page.click('#copylink');
  check(/^The answer is too large for a link \(9000 bytes/.test(await page.textContent('#state')) &&
        !page.url().includes('answer=') && page.url().includes('input='), 'an answer too large for a link is said to be');
  check(page.errors.length === 0, 'no error in the page: ' + page.errors.join('; '));
  await page.context().close();
}

(async () => {
  const browser = await launch();
  for (const language of ['en', 'zh']) {
    await wrongAnswers(browser, language);
    await rightAnswers(browser, language);
  }
  await around(browser);
  await browser.close();
  fs.rmSync(scratch, { recursive: true });
  finish();
})().catch((e) => {
  console.log('web_answers: ' + e.message);
  process.exit(1);
});
