// Runs the four programs, built to WebAssembly from the same sources as the
// native ones, on exact bytes:
//   window.bytefilters.run(program, input, args)
// input a Uint8Array, args an array of strings; gives a promise of
// {stdout, stderr, status}, the streams as Uint8Arrays.  Works in a page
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

  const api = { run, programs: PROGRAMS.slice() };
  if (typeof module === 'object' && module.exports)
    module.exports = api;
  else
    global.bytefilters = api;
})(typeof window !== 'undefined' ? window : globalThis);
