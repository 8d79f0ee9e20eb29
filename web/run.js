// Runs the four programs, built to WebAssembly from the same sources as the
// native ones, on exact bytes:
//   window.bytefilters.run(program, input, args)
// input a Uint8Array, args an array of strings; gives a promise of
// {stdout, stderr, status}, the streams as Uint8Arrays; and
//   window.bytefilters.options(program)
// a promise of the options the program takes, read from its --help.  Works in a page
// (the modules loaded by <script> beside it) and in node (require).
(function (global) {
  'use strict';

  const PROGRAMS = ['tally', 'prefixcode', 'balance', 'interchange'];

  // The factory of a program's module: bytefilters_tally and so on.
  function factoryOf(program) {
    if (!PROGRAMS.includes(program))
      return null;
    const name = 'bytefilters_' + program;
    if (typeof global[name] === 'function')
      return global[name];
    if (typeof require === 'function' && typeof __dirname === 'string')
      return require(__dirname + '/' + program + '.js');
    return null;
  }

  // One run: every byte of input on standard input, then its end; every
  // byte written to standard output and standard error, as written.
  function run(program, input, args) {
    const factory = factoryOf(program);
    if (factory === null)
      return Promise.reject(new Error('no such program: ' + program));
    const bytes = input instanceof Uint8Array ? input : new Uint8Array(input || []);
    const out = [], err = [];
    let at = 0, status = null;
    return factory({
      arguments: (args || []).map(String),
      thisProgram: program,
      stdin: () => (at < bytes.length ? bytes[at++] : null),
      stdout: (b) => { out.push(b & 255); },
      stderr: (b) => { err.push(b & 255); },
      print: () => {},
      printErr: () => {},
      onExit: (code) => { status = code; },
      // exit() ends the run, not the page or node's process.
      quit: (code, toThrow) => { status = code; throw toThrow; },
    }).then(() => ({ stdout: Uint8Array.from(out), stderr: Uint8Array.from(err), status: status === null ? 0 : status }));
  }

  // The options a program takes, as its --help gives them: each usage line
  // "PROGRAM OPTION < FILE" names one, and the option's own entry below
  // ("  OPTION  what it does") describes it, its first line kept.
  function optionsIn(program, help) {
    const lines = help.split('\n');
    const options = [];
    for (const line of lines) {
      const usage = line.match(/^(?:usage:)?\s+(\S+) (--[a-z]+) < FILE$/);
      if (usage === null || usage[1] !== program)
        continue;
      const entry = lines.find((l) => l.startsWith('  ' + usage[2] + ' '));
      options.push({ option: usage[2], description: entry ? entry.slice(usage[2].length + 2).trim() : '' });
    }
    return options;
  }

  // A promise of the options of program: [{option, description}].
  function options(program) {
    return run(program, new Uint8Array(0), ['--help'])
      .then((r) => optionsIn(program, new TextDecoder('utf-8').decode(r.stdout)));
  }

  const api = { run, options, optionsIn, programs: PROGRAMS.slice() };
  if (typeof module === 'object' && module.exports)
    module.exports = api;
  else
    global.bytefilters = api;
})(typeof window !== 'undefined' ? window : globalThis);
