// The page as people keep it open, in headless Chromium, each check through
// the page's own controls: it answers while a long run goes, and Stop ends
// the run; the limit of 16 MiB, and a refused input clearing the result
// before it; a link that restores the run; the picture's downloads; dark
// mode; the page in Chinese; the GBK conversion; and the page in one file,
// copied alone into an empty folder, giving every example the native
// programs' bytes.
//   node tests/web_page.js WEB_BUILD_DIR NATIVE_BUILD_DIR
'use strict';
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launch, checks, done, useControls } = require('./web_support.js');

const [webDir, nativeDir] = process.argv.slice(2).map((dir) => path.resolve(dir));
const examplesDir = path.join(__dirname, '..', 'examples');

const { check, finish } = checks();

// Opens the page; page.errors gathers its errors, window.violations what
// its Content-Security-Policy blocked.
async function open(browser, url, options) {
  const context = await browser.newContext(Object.assign({ acceptDownloads: true }, options || {}));
  await context.addInitScript(() => {
    window.violations = [];
    document.addEventListener('securitypolicyviolation', (e) => window.violations.push(e.violatedDirective + ' ' + e.blockedURI));
  });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(url);
  page.ready = await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 }).then(() => true, () => false);
  return page;
}

// The policy the page declares, whether it let the page work with nothing
// blocked, and whether it blocks an image from elsewhere.
async function policyOf(page) {
  const declared = await page.getAttribute('meta[http-equiv="Content-Security-Policy"]', 'content').catch(() => null);
  const blockedBefore = await page.evaluate(() => window.violations.slice());
  const remote = await page.evaluate(() => new Promise((resolve) => {
    document.addEventListener('securitypolicyviolation', (e) => resolve(e.violatedDirective), { once: true });
    const image = new Image();
    image.src = 'http://127.0.0.1:9/remote.png';
    document.body.append(image);
    setTimeout(() => resolve('not blocked'), 3000);
  }));
  return { declared, blockedBefore, remote };
}

// Picks a file of bytes, and waits until the page has read it.
async function loadFile(page, name, buffer) {
  await page.setInputFiles('#file', { name, mimeType: 'text/plain', buffer });
  await page.waitForFunction((n) => document.getElementById('source').textContent.includes(n + ' bytes'), buffer.length);
}

(async () => {
  const browser = await launch();
  const pageURL = 'file://' + path.join(webDir, 'index.html');
  let page = await open(browser, pageURL);

  // A run of 10 MB goes on in a worker: a control changed meanwhile
  // changes what the page shows before the run ends, and Stop ends it.
  // (tests/web_bench.js measures how soon.)
  await page.selectOption('#program', 'prefixcode');
  await page.selectOption('#option', '');
  // Bytes of every value in no order: a run of some seconds, whose answer
  // would be eight times as long as its input.
  const ten = Buffer.alloc(10 * 1024 * 1024);
  for (let i = 0, x = 12345; i < ten.length; i++) {
    x = (Math.imul(x, 1103515245) + 12345) >>> 0;
    ten[i] = x >>> 24;
  }
  await loadFile(page, 'ten.bin', ten);
  await page.click('#run');
  // Were the run on the page's own thread, Stop would be seen enabled, and
  // the language chosen, only once the run had ended.
  const going = await page.waitForFunction(() => !document.getElementById('stop').disabled).then(() => true, () => false);
  await page.selectOption('#language', 'zh');
  const during = await page.evaluate(() => ({ heading: document.querySelector('h1').textContent,
                                              run: document.getElementById('run').textContent,
                                              stop: !document.getElementById('stop').disabled,
                                              state: document.getElementById('state').textContent,
                                              workers: window.bytefilters.workers() }));
  check(going && during.heading === 'bytefilters 练习场' && during.run === '运行' && during.stop && during.workers === 1 &&
        during.state === '正在对 10485760 字节运行 prefixcode……', 'a control changed during a run changes the page before the run ends: ' +
        JSON.stringify(during));
  if (await page.isEnabled('#stop'))
    await page.click('#stop');
  await page.waitForFunction(() => !document.getElementById('run').disabled, null, { timeout: 20000 }).catch(() => {});
  check(await page.textContent('#state') === '已停止。' && await page.isEnabled('#run') &&
        await page.textContent('#status') === '-' && await page.evaluate(() => window.bytefilters.workers()) === 0,
        'Stop ends the run: ' + await page.textContent('#state'));
  await page.selectOption('#language', 'en');

  // Focus is back on Run after a run, and Ctrl+Enter runs from the input box.
  await useControls(page, 'tally', '', 'hello\n');
  check(await page.evaluate(() => document.activeElement.id) === 'run', 'focus is back on Run after a run');
  await page.fill('#input', 'ab');
  await page.focus('#input');
  await page.keyboard.press('Control+Enter');
  await done(page);
  check(await page.textContent('#stdout') === "'a' 1\n'b' 1\n", 'Ctrl+Enter runs');

  // Exactly 16 MiB is taken; one byte more is refused, and the result
  // before it is cleared.
  await loadFile(page, 'limit.txt', Buffer.alloc(16 * 1024 * 1024, 97));
  await page.click('#run');
  await done(page, 60000);
  check(await page.textContent('#stdout') === "'a' 16777216\n", 'an input of 16 MiB is run');
  await page.click('#copylink');
  check(/too large for a link \(16777216 bytes/.test(await page.textContent('#state')) && !page.url().includes('input='),
        'an input of 16 MiB is said to be too large for a link');
  await loadFile(page, 'big.txt', Buffer.alloc(16 * 1024 * 1024 + 1, 97));
  await page.click('#run');
  check(await page.textContent('#state') === 'The input is 16777217 bytes: this page takes at most 16777216.' &&
        await page.textContent('#stdout') === '' && await page.textContent('#status') === '-',
        'one byte more is refused, the result before it cleared');

  // An output of exactly 1 MiB is shown whole; one byte more is shown in
  // part, and said to be.  prefixcode writes 2 x 524284 + 2 + 6 bytes of
  // "ab" x 262142, and 524286 + 524283 + 2 + 6 of a x 524280 "bbc".
  for (const [input, bytes] of [['ab'.repeat(262142), 1048576], ['a'.repeat(524280) + 'bbc', 1048577]]) {
    await loadFile(page, 'bound.txt', Buffer.from(input));
    await page.selectOption('#program', 'prefixcode');
    await page.click('#run');
    await done(page);
    const shown = (await page.textContent('#stdout')).length, note = await page.textContent('#shown');
    check(bytes === 1048576 ? shown === bytes && note === '' : shown === 1048576 && note.includes(`first 1048576 of ${bytes} bytes`),
          `an output of ${bytes} bytes: ${shown} shown, ${JSON.stringify(note)}`);
  }

  // Bytes that are no UTF-8 are shown one by one, every part of a long
  // output in its place: prefixcode echoes 60 000 random bytes after its code.
  await loadFile(page, 'random.bin', ten.subarray(0, 60000));
  await page.click('#run');
  await done(page);
  const [echo] = await Promise.all([page.waitForEvent('download'), page.click('#downloadall')]);
  const escaped = Array.from(fs.readFileSync(await echo.path()), (b) => ((b >= 0x20 && b < 0x7f) || b === 10 || b === 9
    ? String.fromCharCode(b) : '\\x' + b.toString(16).toUpperCase().padStart(2, '0'))).join('');
  check(await page.textContent('#stdout') === escaped && await page.locator('#stdout > div').count() > 4,
        'an output of bytes that are no UTF-8, in parts, shown whole and in order');

  // Output past 1 MiB is shown in part, and Download all gives every byte.
  await loadFile(page, 'codes.txt', Buffer.from('abcdefgh'.repeat(65536)));
  await page.selectOption('#program', 'prefixcode');
  await page.click('#run');
  await done(page);
  const shownText = await page.textContent('#stdout');
  const [all] = await Promise.all([page.waitForEvent('download'), page.click('#downloadall')]);
  const allBytes = fs.readFileSync(await all.path());
  check(shownText === allBytes.subarray(0, 1024 * 1024).toString('latin1') && allBytes.length === 3 * 524288 + 1 + 524288 + 1 + 7 &&
        /first 1048576 of/.test(await page.textContent('#shown')), 'the first MiB shown, every byte downloaded');

  // Run writes nothing into the address or the history; Copy link puts the
  // program, the option, the language and the input there, and opening that
  // link runs them again.
  await page.selectOption('#language', 'zh');
  const before = await page.evaluate(() => [location.href, history.length]);
  await useControls(page, 'prefixcode', '--trace', 'abracadabra');
  const after = await page.evaluate(() => [location.href, history.length]);
  check(JSON.stringify(after) === JSON.stringify(before), 'Run leaves the address and the history as they were: ' + after);
  await page.click('#copylink');
  const link = page.url();
  const again = await open(browser, link);
  await done(again, 10000).catch(() => {});
  check(await page.evaluate(() => history.length) === before[1] && await again.inputValue('#program') === 'prefixcode' &&
        await again.inputValue('#option') === '--trace' && await again.inputValue('#input') === 'abracadabra' &&
        await again.inputValue('#language') === 'zh' &&
        (await again.textContent('#stdout')).startsWith("list 'a' 5, 'b' 2"), 'Copy link gives a link that restores the run: ' + link);
  await again.context().close();
  await page.selectOption('#language', 'en');

  // Bytes whose base64 holds both - and _ (+ and / in the other alphabet)
  // go through Copy link and come back whole.
  const awkward = Buffer.from([0xfb, 0xef, 0xff, 0xfb, 0xff]);
  await page.selectOption('#program', 'tally');
  await page.selectOption('#option', '');
  await loadFile(page, 'awkward.bin', awkward);
  await page.click('#run');
  await done(page);
  const awkwardShown = await page.textContent('#stdout');
  await page.click('#copylink');
  const awkwardLink = page.url();
  const back = await open(browser, awkwardLink);
  await done(back, 10000).catch(() => {});
  check(/input=[-_]+/.test(awkwardLink) && awkwardShown === "'\\xFB' 2\n'\\xFF' 2\n'\\xEF' 1\n" &&
        await back.textContent('#stdout') === awkwardShown, 'a link of bytes whose base64 has - and _: ' + awkwardLink);
  check((await back.textContent('#source')).startsWith('The input of the link (5 bytes)'),
        'bytes of a link are said to be: ' + await back.textContent('#source'));
  await back.context().close();
  const backZh = await open(browser, awkwardLink.replace(/lang=en/, 'lang=zh'));
  check((await backZh.textContent('#source')).startsWith('链接中的输入（5 字节）'),
        'bytes of a link are said to be, in Chinese: ' + await backZh.textContent('#source'));
  await backZh.context().close();

  // The picture comes first, and downloads as SVG and as PNG.
  await useControls(page, 'prefixcode', '--dot', 'abracadabra');
  const order = await page.evaluate(() => {
    const picture = document.getElementById('picture').getBoundingClientRect();
    const text = document.getElementById('stdout').getBoundingClientRect();
    return picture.top < text.top || picture.right <= text.left;
  });
  check(order, 'the picture stands before the text');
  const [svg] = await Promise.all([page.waitForEvent('download'), page.click('#svg')]);
  const svgPath = await svg.path();
  check(spawnSync('xmllint', ['--noout', svgPath]).status === 0 && fs.readFileSync(svgPath, 'utf8').includes('<svg'),
        'Download SVG gives an SVG that xmllint reads');
  const [png] = await Promise.all([page.waitForEvent('download'), page.click('#png')]);
  const pngBytes = fs.readFileSync(await png.path());
  check(pngBytes.subarray(0, 8).equals(Buffer.from([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A])), 'Download PNG gives a PNG');
  const width = () => page.evaluate(() => document.querySelector('#picture svg').getBoundingClientRect().width);
  const widths = [await width()];
  for (const button of ['#zoomin', '#zoomout', '#fit']) {
    await page.click(button);
    widths.push(await width());
  }
  // Fit: the whole picture in its place, as large as it fits, at most twice its size.
  const fitted = await page.evaluate(() => {
    const svg = document.querySelector('#picture svg').getBoundingClientRect(), place = document.getElementById('picture');
    return { width: svg.width, height: svg.height, room: place.clientWidth - 4, tall: window.innerHeight * 0.85 - 4 };
  });
  check(Math.abs(widths[1] - 1.25 * widths[0]) < 1 && Math.abs(widths[2] - widths[0]) < 1 &&
        fitted.width <= fitted.room + 1 && fitted.height <= fitted.tall + 1 &&
        (Math.abs(fitted.width - fitted.room) < 2 || Math.abs(fitted.height - fitted.tall) < 2 ||
         Math.abs(fitted.width - 2 * widths[0]) < 2), 'Zoom in, Zoom out and Fit: ' + widths + ' ' + JSON.stringify(fitted));
  check(await page.getAttribute('#picture', 'role') === 'img' && (await page.getAttribute('#picture', 'aria-label')).includes('--dot'),
        'the picture is an image with a description');

  // GBK: converted before the run, names are drawn as Chinese.
  const beijing = await page.evaluate(() => window.bytefiltersExamples.findIndex((e) => e.name.includes('beijing')));
  await page.selectOption('#example', String(beijing));
  await page.selectOption('#option', '');
  await page.click('#run');
  await done(page);
  const gbkShown = await page.textContent('#stdout');
  check(await page.inputValue('#encoding') === 'gbk' && gbkShown.includes('复兴门'), 'a GBK example is shown as GBK');
  // The output shown stays in the encoding of its run's input while
  // another input is typed.
  await page.fill('#input', 'x');
  check(await page.inputValue('#encoding') === 'gbk' && await page.textContent('#stdout') === gbkShown,
        'the output shown keeps its encoding while another input is typed');
  await page.selectOption('#example', String(beijing));
  await page.selectOption('#option', '--dot');
  await page.check('#gbk');
  await page.click('#run');
  await done(page);
  check(await page.inputValue('#encoding') === 'utf-8', 'converted input is shown as UTF-8');
  check((await page.textContent('#picture svg')).includes('公主坟'), 'GBK names converted are drawn as Chinese');
  // Bytes that are no GBK are not converted, nor run: the result is
  // cleared, and the first byte that is no GBK is named.
  for (const [bytes, at] of [[[0x41, 0x20, 0x81, 0x20, 0x31, 0x0A], '2 (0x81 0x20)'], [[0xD6, 0xD0, 0x41, 0xFF, 0x41], '3 (0xFF 0x41)'],
                             [[0xD6, 0xD0, 0x81], '2 (0x81)']]) {
    await loadFile(page, 'broken.txt', Buffer.from(bytes));
    await page.check('#gbk');
    await page.click('#run');
    const said = await page.textContent('#state');
    check(said === `The input is not valid GBK: the bytes at offset ${at} are no GBK character.` &&
          await page.textContent('#status') === '-', 'input that is no GBK is refused: ' + said);
  }
  await page.uncheck('#gbk');

  // A graph too large to draw is said to be, and the text is still shown.
  let big = '';
  for (let i = 0; i < 12000; i++)
    big += `Station${i} Station${i + 1} 1\n`;
  await page.selectOption('#program', 'interchange');
  await page.selectOption('#option', '--dot');
  await loadFile(page, 'map.txt', Buffer.from(big));
  await page.click('#run');
  await done(page);
  check(/too large to draw here/.test(await page.textContent('#picture')) && await page.locator('#picture svg').count() === 0 &&
        await page.textContent('#stdout') === '' && await page.isVisible('#dotsource'), 'a graph too large to draw is said to be');

  // Graphviz lays a graph out in a worker: Stop ends a long layout, and a
  // layout past the time limit is given up; each is said.  600 segments
  // among 300 stations take Graphviz minutes.
  let tangle = '';
  for (let i = 0, x = 99; i < 600; i++) {
    x = (Math.imul(x, 1103515245) + 12345) >>> 0;
    tangle += `S${(x >>> 16) % 300} S${(x >>> 4) % 300} ${1 + (i % 9)}\n`;
  }
  await page.fill('#input', tangle);
  await page.click('#run');
  await page.waitForFunction(() => /^Drawing/.test(document.getElementById('state').textContent));
  await page.click('#stop');
  await page.waitForFunction(() => !document.getElementById('run').disabled, null, { timeout: 5000 }).catch(() => {});
  check(await page.textContent('#state') === 'Stopped.' && await page.textContent('#picture') === 'The drawing was stopped.' &&
        await page.isVisible('#dotsource'), 'Stop ends a layout');
  await page.evaluate(() => { window.bytefiltersPage.layout.limit = 500; });
  await page.click('#run');
  await done(page);
  check(/took longer than 0.5 s/.test(await page.textContent('#picture')), 'a layout past the time limit is said to be');
  await page.evaluate(() => { window.bytefiltersPage.layout.limit = 20000; });

  await page.fill('#input', 'A B 1\n');
  check(await page.inputValue('#encoding') === 'utf-8', 'typed text is shown as UTF-8');
  // A byte shown as \xHH never breaks across lines.
  check(await page.evaluate(() => {
    const span = document.createElement('span');
    span.className = 'byte';
    document.body.append(span);
    return getComputedStyle(span).whiteSpace === 'nowrap';
  }), 'no line break inside \\xHH');

  // Dark mode follows the system.
  const light = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
  await page.emulateMedia({ colorScheme: 'dark' });
  const dark = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
  check(light !== dark, `dark mode changes the colours: ${light} then ${dark}`);
  check(page.errors.length === 0, 'no error in the page: ' + page.errors.join('; '));
  await page.context().close();

  // A link the page cannot follow (a name that is no program, option,
  // language or example of the page's, an object's own property among them,
  // an input or an answer that is no base64) says it is broken, and the page
  // starts as usual.
  for (const fragment of ['program=foo', 'program=constructor', 'lang=__proto__', 'program=tally&lang=toString',
                          'program=tally&option=--nope', 'program=tally&option=constructor',
                          'example=tally/nope', 'example=__proto__', 'program=tally&input=%25%25%25',
                          'program=balance&input=KA%3D%3D%3D', 'program=tally&input=aGk&answer=%25%25']) {
    const broken = await open(browser, pageURL + '#' + fragment);
    const shown = await broken.evaluate(() => ({ state: document.getElementById('state').textContent,
                                                  program: document.getElementById('program').value,
                                                  programs: window.bytefilters.programs,
                                                  lang: document.documentElement.lang,
                                                  status: document.getElementById('status').textContent,
                                                  run: !document.getElementById('run').disabled }));
    check(broken.ready && /^The link is broken/.test(shown.state) && shown.programs.includes(shown.program) && shown.lang === 'en' &&
          shown.status === '-' && shown.run && broken.errors.length === 0,
          `a broken link, #${fragment}, is said to be: ${JSON.stringify(shown)} ${broken.errors}`);
    await broken.context().close();
  }

  // Both base64 alphabets, padded or not; a + typed into a link arrives as a
  // space, and is read as the + it was.
  for (const [input, want] of [['--__', "'\\xFB' 1\n'\\xEF' 1\n'\\xFF' 1\n"], ['%2B%2B%2F%2F', "'\\xFB' 1\n'\\xEF' 1\n'\\xFF' 1\n"],
                               ['++//', "'\\xFB' 1\n'\\xEF' 1\n'\\xFF' 1\n"], ['-_8', "'\\xFB' 1\n'\\xFF' 1\n"],
                               ['%2B%2F8%3D', "'\\xFB' 1\n'\\xFF' 1\n"], ['aGk=', "'h' 1\n'i' 1\n"]]) {
    const linked = await open(browser, pageURL + '#program=tally&input=' + input);
    await done(linked, 10000).catch(() => {});
    const shown = await linked.textContent('#stdout');
    check(shown === want, `the input of a link, ${input}: ${JSON.stringify(shown)}`);
    await linked.context().close();
  }

  // The page declares a Content-Security-Policy: it runs, draws and steps
  // with nothing blocked, and an image from elsewhere is blocked.
  const guarded = await open(browser, pageURL);
  await useControls(guarded, 'interchange', '--steps', 'A B 1\nA C 2\nA D 3\n');
  await guarded.click('#next');
  const [guardedPng] = await Promise.all([guarded.waitForEvent('download'), guarded.click('#png')]);
  const guardedPolicy = await policyOf(guarded);
  check(/default-src 'none'/.test(guardedPolicy.declared) && guardedPolicy.blockedBefore.length === 0 &&
        guardedPolicy.remote === 'img-src' && fs.statSync(await guardedPng.path()).size > 0,
        'index.html works under its Content-Security-Policy, which blocks a remote image: ' + JSON.stringify(guardedPolicy));
  await guarded.context().close();

  // In Chinese, no control is named in English: the programs', the
  // options' and the encodings' names aside.
  const zh = await open(browser, pageURL, { locale: 'zh-CN' });
  const english = await zh.evaluate(() => {
    // The programs' and the exercise's functions' names, the encodings',
    // the formats', and the input's bytes, which the steps quote.
    const names = new RegExp('\\b(tally|prefixcode|balance|interchange|UTF-8|GBK|SVG|PNG|iconv|WebAssembly|bytefilters|DOT|dot|' +
      '\\\\n|END|insertNode|sortList|printList|buildHuffmanTree|generateCodes|calculateWeightedPathLength|push|pop|check|' +
      'find_or_create_head|add_arc|print_transfer_stations|main)\\b|--[a-z]+|-[ft]\\b|\'[^\']*\'', 'g');
    const found = [];
    for (const node of document.querySelectorAll('label, button, h1, h2, h3, p, aside, option, #state')) {
      // The languages' own names, the examples' file names, and the
      // programs' words, which the page quotes as they are.
      if (node.closest('#language') || node.closest('#example') || node.closest('#result pre') || node.id === 'stepinfo')
        continue;
      const text = node.textContent.replace(/\u201C[^\u201D]*\u201D/g, '').replace(names, '');
      if (/[A-Za-z]{2,}/.test(text))
        found.push(text.trim().slice(0, 40));
    }
    return found;
  });
  check(await zh.getAttribute('html', 'lang') === 'zh-CN' && english.length === 0,
        'the page in zh-CN names nothing in English: ' + JSON.stringify(english));
  await zh.context().close();

  // The page in one file, alone in an empty folder, runs every example as
  // the native programs do.
  const alone = fs.mkdtempSync(path.join(os.tmpdir(), 'bytefilters-'));
  fs.copyFileSync(path.join(webDir, 'bytefilters.html'), path.join(alone, 'bytefilters.html'));
  const single = await open(browser, 'file://' + path.join(alone, 'bytefilters.html'));
  for (const program of ['tally', 'prefixcode', 'balance', 'interchange']) {
    for (const file of fs.readdirSync(path.join(examplesDir, program)).filter((f) => f.endsWith('.in')).sort()) {
      const input = fs.readFileSync(path.join(examplesDir, program, file));
      for (const args of [[], ['--trace'], ['--steps']]) {
        const native = spawnSync(path.join(nativeDir, program, program), args, { input, maxBuffer: 1 << 28 });
        const got = await single.evaluate(async ([program, input, args]) => {
          const r = await window.bytefilters.start(program, new Uint8Array(input), args).result;
          return { stdout: Array.from(r.stdout), stderr: Array.from(r.stderr), status: r.status };
        }, [program, Array.from(input), args]);
        check(Buffer.from(got.stdout).equals(native.stdout) && Buffer.from(got.stderr).equals(native.stderr) &&
              got.status === native.status, `the single file: ${program} ${args.join(' ')} < ${file}`);
      }
    }
  }
  await single.selectOption('#option', '--dot');
  await single.click('#run');
  await done(single);
  check(await single.locator('#picture svg').count() === 1 && single.errors.length === 0,
        'the single file draws with its own Graphviz: ' + single.errors.join('; '));
  const singlePolicy = await policyOf(single);
  check(/default-src 'none'/.test(singlePolicy.declared) && singlePolicy.blockedBefore.length === 0 &&
        singlePolicy.remote === 'img-src',
        'the single file works under its Content-Security-Policy, which blocks a remote image: ' + JSON.stringify(singlePolicy));
  fs.rmSync(alone, { recursive: true });

  await browser.close();
  finish();
})().catch((e) => {
  console.log('web_page: ' + e.message);
  process.exit(1);
});
