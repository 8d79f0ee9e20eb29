// The page in a real browser: headless Chromium (Debian's) opens
// build/web/index.html from the disk, runs every example through
// window.bytefilters.run and compares the bytes with its .out file, then
// works the page's own controls as a user would: one input of each
// program with each option, a drawn picture with the right number of
// nodes, and the GBK answer of balance shown in Chinese.
//   node tests/web_browser.js WEB_BUILD_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const { launch, checks, useControls, showStep } = require('./web_support.js');

const webDir = path.resolve(process.argv[2]);
const examplesDir = path.join(__dirname, '..', 'examples');

const { check, finish } = checks();

async function runThroughPage(page, program, input, args) {
  const result = await page.evaluate(async ([program, input, args]) => {
    const r = await window.bytefilters.run(program, new Uint8Array(input), args);
    return { stdout: Array.from(r.stdout), stderr: Array.from(r.stderr), status: r.status,
             types: [r.stdout instanceof Uint8Array, r.stderr instanceof Uint8Array] };
  }, [program, Array.from(input), args]);
  check(result.types[0] && result.types[1], `${program}: stdout and stderr are Uint8Arrays`);
  return { stdout: Buffer.from(result.stdout), stderr: Buffer.from(result.stderr), status: result.status };
}

(async () => {
  const browser = await launch();
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto('file://' + path.join(webDir, 'index.html'));
  await page.waitForSelector('body[data-ready="true"]', { timeout: 10000 });

  for (const program of ['tally', 'prefixcode', 'balance', 'interchange']) {
    for (const file of fs.readdirSync(path.join(examplesDir, program)).filter((f) => f.endsWith('.in')).sort()) {
      const input = fs.readFileSync(path.join(examplesDir, program, file));
      const expected = fs.readFileSync(path.join(examplesDir, program, file.replace(/\.in$/, '.out')));
      const got = await runThroughPage(page, program, input, []);
      check(got.status === 0 && got.stderr.length === 0 && Buffer.compare(got.stdout, expected) === 0,
            `example ${program}/${file} through window.bytefilters.run`);
    }
  }

  // The controls, as a user works them.
  let shown = await useControls(page, 'tally', '', 'hello\n');
  check(shown.stdout === "'l' 2\n'h' 1\n'e' 1\n'o' 1\n'\\n' 1\n" && shown.status === '0', 'tally through the controls');
  shown = await useControls(page, 'tally', '--trace', 'hello\n');
  check(shown.stdout.startsWith("entry 0: 'h' 1 at 0\n") && shown.stdout.includes('swap 0 2'), 'tally --trace');
  shown = await useControls(page, 'tally', '--dot', 'hello\n');
  check(await page.locator('#picture svg g.node').count() === 6, 'tally --dot draws the head and five records');

  shown = await useControls(page, 'prefixcode', '', 'aabbbc');
  check(shown.stdout === '010111100\naabbbc\n9', 'prefixcode through the controls');
  shown = await useControls(page, 'prefixcode', '--trace', 'aabbbc');
  check(shown.stdout.includes('merge #1 3 + \'b\' 3 = #2 6\n'), 'prefixcode --trace');
  shown = await useControls(page, 'prefixcode', '--dot', 'abracadabra');
  check(await page.locator('#picture svg g.node').count() === 9, 'prefixcode --dot draws 5 leaves and 4 merged nodes');

  // balance answers in GBK; the page shows it as Chinese by default.
  shown = await useControls(page, 'balance', '', '{[()]}');
  check(shown.stdout === '匹配成功\n' && await page.inputValue('#encoding') === 'gbk', 'balance shown as 匹配成功');
  shown = await useControls(page, 'balance', '--trace', '(]');
  check(shown.stdout.startsWith('0 ( push (\n1 ] pop -\n') && shown.stdout.endsWith('匹配失败\n'), 'balance --trace');

  const map = 'Park Harbor 1.2\nHarbor Mill 0.8\nMill Bridge 2\nHarbor Castle 1.5\nCastle Field 3\nMill Castle 1\n' +
    'Castle Gate 0.7\nEND! END! 0\n';
  shown = await useControls(page, 'interchange', '', map);
  check(shown.stdout === 'Harbor 3\nMill 3\nCastle 4\n', 'interchange through the controls');
  shown = await useControls(page, 'interchange', '--trace', 'A B 1\nA C 1\nA D x\n');
  check(shown.stdout.endsWith("end: line 3: 'x' is not a distance\n") && shown.stderr.includes('is not a distance') &&
        shown.status === '0', 'interchange --trace, and its warning');
  shown = await useControls(page, 'interchange', '--dot', map);
  check(await page.locator('#picture svg g.node').count() === 7, 'interchange --dot draws seven stations');

  // An example picked from the list is sent as its bytes.
  await page.selectOption('#program', 'interchange');
  const index = await page.evaluate(() => window.bytefiltersExamples.findIndex((e) => e.name.includes('beijing')));
  await page.selectOption('#option', '');
  await page.selectOption('#example', String(index));
  await page.click('#run');
  await page.waitForFunction(() => /^Done/.test(document.getElementById('state').textContent));
  const expected = new TextDecoder('gbk').decode(fs.readFileSync(path.join(examplesDir, 'interchange', 'beijing-lines-1-2-gbk.out')));
  const gbkShown = await page.textContent('#stdout');
  check(gbkShown === expected, 'the GBK example, shown in Chinese: ' + JSON.stringify(gbkShown.slice(0, 40)));

  // The stepper, on one example of each program: the buttons, the slider
  // and the keys each change the step shown, and its picture.
  for (const [program, name] of [['tally', 'hello'], ['prefixcode', 'aabbbc'], ['balance', 'crossed'],
                                 ['interchange', 'worked-example']]) {
    const what = `${program} --steps on ${name}`;
    const index = await page.evaluate(([p, n]) => window.bytefiltersExamples.findIndex((e) => e.program === p && e.name === n),
                                      [program, name]);
    await page.selectOption('#example', String(index));
    await page.selectOption('#option', '--steps');
    await page.click('#run');
    await page.waitForFunction(() => /^Done/.test(document.getElementById('state').textContent), null, { timeout: 20000 });
    const input = fs.readFileSync(path.join(examplesDir, program, name + '.in'));
    const graphs = (await runThroughPage(page, program, input, ['--steps'])).stdout.toString().match(/^digraph /gm).length;
    const at = async () => ({ text: await page.textContent('#stepcount'),
                              title: await page.textContent('#picture svg g.graph > title') });
    let shown = await at();
    check(graphs > 2 && shown.text === `Step 1 of ${graphs}` && shown.title === 'step1' && await page.isDisabled('#prev'),
          `${what}: the first step, of ${graphs}: ${JSON.stringify(shown)}`);
    await page.click('#next');
    shown = await at();
    check(shown.text === `Step 2 of ${graphs}` && shown.title === 'step2', `${what}: Next step`);
    await page.click('#prev');
    check((await at()).title === 'step1', `${what}: Previous step`);
    // The slider, to a step in the middle and to the last.
    await showStep(page, 2);
    shown = await at();
    check(shown.text === `Step 2 of ${graphs}` && shown.title === 'step2', `${what}: the slider at 2: ${JSON.stringify(shown)}`);
    await showStep(page, graphs);
    shown = await at();
    check(shown.text === `Step ${graphs} of ${graphs}` && shown.title === `step${graphs}` && await page.isDisabled('#next'),
          `${what}: the slider at the last step`);
    await page.focus('#step');
    await page.keyboard.press('Home');
    check((await at()).title === 'step1', `${what}: Home`);
    await page.keyboard.press('ArrowRight');
    check((await at()).title === 'step2', `${what}: the right arrow`);
    await page.keyboard.press('End');
    await page.keyboard.press('ArrowLeft');
    shown = await at();
    check(shown.text === `Step ${graphs - 1} of ${graphs}` && shown.title === `step${graphs - 1}`,
          `${what}: End and the left arrow: ${JSON.stringify(shown)}`);
    // The stepper's words follow the page's language, the step's own run
    // again in it, at the same step; and they come back.
    await page.selectOption('#language', 'zh');
    await page.waitForFunction(() => /^用时/.test(document.getElementById('state').textContent), null, { timeout: 20000 });
    const chinese = [await page.textContent('#stepcount'), await page.getAttribute('#picture', 'aria-label'),
                     await page.textContent('#next'), await page.textContent('#steptext')];
    await page.selectOption('#language', 'en');
    await page.waitForFunction(() => /^Done/.test(document.getElementById('state').textContent), null, { timeout: 20000 });
    check(chinese[0] === `第 ${graphs - 1} 步，共 ${graphs} 步` && chinese[1] === chinese[3] && /[\u4e00-\u9fff]/.test(chinese[3]) &&
          chinese[2] === '下一步' && (await at()).text === `Step ${graphs - 1} of ${graphs}`,
          `${what}: the stepper in Chinese: ${JSON.stringify(chinese)}`);
  }

  // The options offered are those the program's --help names.
  await page.selectOption('#program', 'balance');
  const offered = await page.$$eval('#option option', (items) => items.map((o) => o.value));
  check(JSON.stringify(offered) === JSON.stringify(['', '--trace', '--dot', '--steps']), 'balance offers its own options: ' + offered);

  // The limit is "at most": an input of exactly 16 MiB is run.
  await page.setInputFiles('#file', { name: 'limit.txt', mimeType: 'text/plain', buffer: Buffer.alloc(16 * 1024 * 1024, 97) });
  await page.waitForFunction(() => /16777216 bytes/.test(document.getElementById('source').textContent));
  await page.selectOption('#program', 'tally');
  await page.selectOption('#option', '');
  await page.click('#run');
  await page.waitForFunction(() => /^Done/.test(document.getElementById('state').textContent), null, { timeout: 60000 });
  check(await page.textContent('#stdout') === "'a' 16777216\n", 'an input of exactly 16 MiB is taken');

  // A file over the page's limit is refused, and said to be.
  await page.setInputFiles('#file', { name: 'big.txt', mimeType: 'text/plain', buffer: Buffer.alloc(16 * 1024 * 1024 + 1, 97) });
  await page.waitForFunction(() => /16777217 bytes/.test(document.getElementById('source').textContent));
  await page.selectOption('#program', 'tally');
  await page.click('#run');
  const refused = await page.textContent('#state');
  check(refused === 'The input is 16777217 bytes: this page takes at most 16777216.', 'a larger input is refused: ' + refused);

  check(errors.length === 0, 'no error in the page: ' + errors.join('; '));
  await browser.close();
  finish();
})().catch((e) => {
  console.log('web_browser: ' + e.message);
  process.exit(1);
});
