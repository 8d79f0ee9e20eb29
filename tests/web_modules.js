// The WebAssembly modules give the same bytes as the native programs: for
// every example and a table of cases (each option, usage errors, empty
// input, NUL and 0x80-0xFF bytes, GBK, the warnings), and for --check on
// students' wrong answers and on each example's own answer in both
// languages, the answer a file in the module's file system, standard
// output, standard error and the exit status must be identical.
//   node tests/web_modules.js WEB_BUILD_DIR NATIVE_BUILD_DIR
'use strict';
const { spawnSync } = require('child_process');
// Each module's instance listens to the process; there are many here.
process.setMaxListeners(0);
const fs = require('fs');
const os = require('os');
const path = require('path');
const { ANSWERS } = require('./wrong_answers.js');

const [webDir, nativeDir] = process.argv.slice(2).map((dir) => path.resolve(dir));
const { run, optionsIn } = require(path.join(webDir, 'run.js'));
const examplesDir = path.join(__dirname, '..', 'examples');

// A native run; files, {'/answer': bytes} say, are written where the
// arguments name them, under a folder of the run's own.
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'bytefilters-modules-'));
function native(program, input, args, env, files) {
  const real = (arg) => (files && Object.hasOwn(files, arg) ? path.join(scratch, arg) : arg);
  for (const [name, bytes] of Object.entries(files || {}))
    fs.writeFileSync(path.join(scratch, name), bytes);
  const result = spawnSync(path.join(nativeDir, program, program), args.map(real),
                           { input, maxBuffer: 1 << 28, env: env || process.env });
  return { stdout: result.stdout, stderr: result.stderr, status: result.status };
}

const bytes = (...parts) => Buffer.concat(parts.map((p) => (typeof p === 'string' ? Buffer.from(p, 'latin1') : Buffer.from(p))));
const every = Buffer.from(Array.from({ length: 256 }, (_, b) => b));
const gbkPoem = fs.readFileSync(path.join(examplesDir, 'tally', 'poem-gbk.in'));

// Each program's options, as the native program's --help gives them.
const OPTIONS = {};
for (const program of ['tally', 'prefixcode', 'balance', 'interchange'])
  OPTIONS[program] = optionsIn(program, native(program, Buffer.alloc(0), ['--help']).stdout.toString()).map((o) => o.option);
const INPUTS = {
  tally: [bytes('hello\n'), bytes('ba\0ab\n'), every, gbkPoem],
  prefixcode: [bytes('aabbbc'), bytes('abracadabra'), bytes('a\0b\xff\xfe\x80'), every, gbkPoem],
  balance: [bytes('{[()]}'), bytes('([)]'), bytes('x)('), bytes('('.repeat(31) + ')'), bytes('\xd6\xd0(\xce\xc4)')],
  interchange: [bytes('A B 1\nA C 2\nA D 3\nB C x\nA E 1\n'), bytes('A B 1\nA C 1\nA D 1\nEND! x 1\n'),
                bytes('A \x81\x5c 1\nA B 1\nA C 1\n'), bytes('a\x01b c\x00d 1\na\x01b e 1\na\x01b f 2e3\n'), bytes('P Q')],
};

const cases = [];
for (const program of Object.keys(OPTIONS)) {
  for (const file of fs.readdirSync(path.join(examplesDir, program)).filter((f) => f.endsWith('.in')).sort()) {
    const input = fs.readFileSync(path.join(examplesDir, program, file));
    for (const option of ['', ...OPTIONS[program]])
      cases.push([program, 'example ' + file, input, option ? [option] : []]);
  }
  for (const [i, input] of INPUTS[program].entries()) {
    for (const option of ['', ...OPTIONS[program]])
      cases.push([program, 'input ' + i, input, option ? [option] : []]);
  }
  cases.push([program, 'empty input', Buffer.alloc(0), []]);
  for (const args of [['--help'], ['--version'], ['notes.txt'], ['--dot', '--trace'], ['\x1b[31m\xd6'], ['--check'],
                      ['--check', '/nonexistent/answer']])
    cases.push([program, 'arguments ' + JSON.stringify(args), Buffer.alloc(0), args]);
  for (const file of fs.readdirSync(path.join(examplesDir, program)).filter((f) => f.endsWith('.in')).sort()) {
    const input = fs.readFileSync(path.join(examplesDir, program, file));
    const answer = fs.readFileSync(path.join(examplesDir, program, file.replace(/\.in$/, '.out')));
    cases.push([program, '--check of the answer of example ' + file, input, ['--check', '/answer'], {}, { '/answer': answer }]);
  }
}
for (const c of ANSWERS) {
  for (const language of ['en', 'zh'])
    cases.push([c.program, `--check of ${c.name}, LANGUAGE=${language}`, c.input, ['--check', '/answer'], { LANGUAGE: language },
                { '/answer': c.answer }]);
}

(async () => {
  let passed = 0, failed = 0;
  // The page's words: every program the build lists has its name and its
  // explanation in each language, and each language has every key.
  const sandbox = { window: {} };
  require('vm').runInNewContext(fs.readFileSync(path.join(webDir, 'text.js'), 'utf8'), sandbox);
  const TEXT = sandbox.window.bytefiltersText;
  const programs = require(path.join(webDir, 'programs.js'));
  const keys = (language) => Object.keys(TEXT[language]).sort().join(' ');
  const missing = [];
  for (const language of Object.keys(TEXT)) {
    for (const program of programs) {
      for (const key of ['program.' + program, 'explain.' + program])
        if (!Object.hasOwn(TEXT[language], key))
          missing.push(language + ' ' + key);
    }
    if (keys(language) !== keys('en'))
      missing.push(language + ' has other keys than en');
  }
  if (programs.length > 0 && missing.length === 0) {
    passed++;
  } else {
    failed++;
    console.log('differs: the page\'s words: ' + missing.join(', '));
  }
  // The page offers what --help names: every option, once, with its entry;
  // --check, which reads an answer's file, is the page's Check an answer.
  for (const program of Object.keys(OPTIONS)) {
    const offered = await require(path.join(webDir, 'run.js')).options(program);
    const help = native(program, Buffer.alloc(0), ['--help']).stdout.toString();
    const named = [...new Set(help.match(/--(?!help|version|check)[a-z]+/g))];
    if (JSON.stringify(offered.map((o) => o.option)) === JSON.stringify(named) && offered.every((o) => o.description !== '')) {
      passed++;
    } else {
      failed++;
      console.log(`differs: the options of ${program}: ${JSON.stringify(offered)} where --help names ${named}`);
    }
  }
  for (const [program, name, input, args, env, files] of cases) {
    const want = native(program, input, args, env, files);
    const got = await run(program, new Uint8Array(input), args, env, files);
    const same = Buffer.compare(Buffer.from(got.stdout), want.stdout) === 0 &&
      Buffer.compare(Buffer.from(got.stderr), want.stderr) === 0 && got.status === want.status;
    if (same) {
      passed++;
    } else {
      failed++;
      console.log(`differs: ${program} ${args.join(' ')} on ${name}: status ${got.status} vs ${want.status}, ` +
        `stderr ${JSON.stringify(Buffer.from(got.stderr).toString('latin1'))} vs ${JSON.stringify(want.stderr.toString('latin1'))}, ` +
        `stdout ${got.stdout.length} vs ${want.stdout.length} bytes`);
    }
  }
  fs.rmSync(scratch, { recursive: true });
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
})();
