// Takes docs/playground.png, docs/stepper.png and docs/check.png from the
// built page in headless Chromium, and says how long the page takes to be
// ready; with a folder, also a screenshot of a lesson of each program at a
// step, and of the check of a wrong answer of each program, in English and
// in Chinese, at 1280x900 and at 390 px wide, named
// PROGRAM-LESSON-step-K-LANGUAGE-WIDTH.png and
// check-PROGRAM-ANSWER-LANGUAGE-WIDTH.png.  tests/web_bench.js measures the
// page's own times.
//   node docs/playground.js WEB_BUILD_DIR [SHOTS_DIR]
'use strict';
const path = require('path');
const { launch, done, showStep } = require(path.join(__dirname, '..', 'tests', 'web_support.js'));

const webDir = path.resolve(process.argv[2] || 'build/web');
const shotsDir = process.argv[3] ? path.resolve(process.argv[3]) : null;
const pageURL = 'file://' + path.join(webDir, 'index.html');

// Opens a lesson and goes to its step k (from 1).
async function lessonAt(page, id, k) {
  const value = await page.evaluate((id) => 'lesson-' +
    window.bytefiltersLessons.findIndex((l) => l.program + '/' + l.id === id), id);
  await page.selectOption('#example', value);
  await page.click('#run');
  await done(page, 120000);
  k = Math.min(k, Number(await page.getAttribute('#step', 'max')));
  await showStep(page, k);
  await page.waitForTimeout(300);
  return k;
}

// Wrong answers as students' programs write them: an unstable sort, a heap
// that takes the leaf first at a tie, the message in UTF-8, a loop counted
// once.
const ANSWERS = [
  ['tally', 'tie', 'hello\n', "'l' 2\n'e' 1\n'h' 1\n'o' 1\n'\\n' 1\n"],
  ['prefixcode', 'leaf-first', 'aabbbc', '111100010\naabbbc\n9'],
  ['balance', 'utf-8', '()', '匹配成功\n'],
  ['interchange', 'loop', 'A A 1\nA B 1\nA C 1\n', 'A 3\n'],
];

// Runs program on input, checks answer, and gives the check's section.
async function checked(page, program, input, answer) {
  await page.selectOption('#example', '');
  await page.selectOption('#program', program);
  await page.selectOption('#option', '');
  await page.fill('#input', input);
  await page.click('#run');
  await done(page, 120000);
  await page.fill('#answer', answer);
  await page.click('#check');
  await done(page, 120000);
  return page.locator('#checking');
}

(async () => {
  const browser = await launch();
  let page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  const opened = Date.now();
  await page.goto(pageURL);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 60000 });
  console.log(`ready, the first lesson drawn, ${Date.now() - opened} ms after opening the page`);

  await page.selectOption('#example', '');
  await page.selectOption('#program', 'prefixcode');
  await page.selectOption('#option', '--dot');
  await page.fill('#input', 'abracadabra');
  await page.click('#run');
  await done(page, 120000);
  await page.screenshot({ path: path.join(__dirname, 'playground.png'), fullPage: true });
  console.log('docs/playground.png');

  await lessonAt(page, 'interchange/after-end', 5);
  // The stepper, its picture and the step beside it, where they stand.
  const clip = await page.evaluate(() => {
    const top = document.getElementById('drawing').getBoundingClientRect().top + window.scrollY - 10;
    const bottom = Math.max(document.getElementById('picture').getBoundingClientRect().bottom,
                            document.getElementById('stepinfo').getBoundingClientRect().bottom) + window.scrollY + 10;
    return { x: 0, y: top, width: document.documentElement.clientWidth, height: bottom - top };
  });
  await page.screenshot({ path: path.join(__dirname, 'stepper.png'), fullPage: true, clip });
  console.log('docs/stepper.png');
  const [program, , input, answer] = ANSWERS[0];
  await (await checked(page, program, input, answer)).screenshot({ path: path.join(__dirname, 'check.png') });
  console.log('docs/check.png');
  await page.close();

  if (shotsDir !== null) {
    const shots = [['prefixcode/merged-before-leaf', 3], ['tally/tie-first-seen', 6], ['balance/crossed', 3],
                   ['balance/stack-full', 31], ['interchange/station-twice', 2], ['interchange/after-end', 5]];
    for (const [width, height] of [[1280, 900], [390, 844]]) {
      for (const language of ['en', 'zh']) {
        page = await browser.newPage({ viewport: { width, height } });
        await page.goto(pageURL + '#lang=' + language);
        await page.waitForSelector('body[data-ready="true"]', { timeout: 60000 });
        for (const [lesson, k] of shots) {
          const at = await lessonAt(page, lesson, k);
          const name = `${lesson.replace('/', '-')}-step-${at}-${language}-${width}.png`;
          await page.locator('#result').scrollIntoViewIfNeeded();
          await page.screenshot({ path: path.join(shotsDir, name), fullPage: width < 1000 });
          console.log(path.join(shotsDir, name));
        }
        for (const [program, id, input, answer] of ANSWERS) {
          const name = `check-${program}-${id}-${language}-${width}.png`;
          await (await checked(page, program, input, answer)).screenshot({ path: path.join(shotsDir, name) });
          console.log(path.join(shotsDir, name));
        }
        await page.close();
      }
    }
  }
  await browser.close();
})().catch((e) => {
  console.error('playground: ' + e.message);
  process.exit(1);
});
