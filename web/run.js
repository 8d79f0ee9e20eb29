// Runs the programs, built to WebAssembly from the same sources as the
// native ones, on exact bytes:
//   window.bytefilters.run(program, input, args, env, files)
// input a Uint8Array, args an array of strings, env the environment's
// variables ({LANGUAGE: 'zh'}, say), files the files the program may read
// ({'/answer': Uint8Array}, say), each written into the module's own file
// system before the run; gives a promise of {stdout, stderr, status}, the
// streams as Uint8Arrays;
//   window.bytefilters.start(program, input, args, env, files)
// the same run in a worker of its own, so that the page goes on answering:
// {result, stop}, result the promise (of {stopped: true} once stop() has
// ended the run); window.bytefilters.workers() the number running;
//   window.bytefilters.options(program)
// a promise of the options the program takes, read from its --help;
//   window.bytefilters.programs
// the programs, as the build lists them in programs.js.  Works in a page
// (the modules loaded by <script> beside it) and in node (require).

// The runner itself, apart, so that a worker can be given its source.
function bytefiltersRunner(global, PROGRAMS) {
  'use strict';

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

  // Bytes written one at a time, kept in a buffer that doubles as it fills.
  function sink() {
    let bytes = new Uint8Array(4096), length = 0;
    return {
      put(b) {
        if (length === bytes.length) {
          const more = new Uint8Array(bytes.length * 2);
          more.set(bytes);
          bytes = more;
        }
        bytes[length++] = b & 255;
      },
      take: () => bytes.slice(0, length),
    };
  }

  // One run: every byte of input on standard input, then its end; every
  // byte written to standard output and standard error, as written.
  function run(program, input, args, env, files) {
    const factory = factoryOf(program);
    if (factory === null)
      return Promise.reject(new Error('no such program: ' + program));
    const bytes = input instanceof Uint8Array ? input : new Uint8Array(input || []);
    const out = sink(), err = sink();
    let at = 0, status = null;
    return factory({
      arguments: (args || []).map(String),
      thisProgram: program,
      stdin: () => (at < bytes.length ? bytes[at++] : null),
      stdout: out.put,
      stderr: err.put,
      print: () => {},
      printErr: () => {},
      preRun: [(module) => {
        Object.assign(module.ENV, env || {});
        for (const [name, bytes] of Object.entries(files || {}))
          module.FS.writeFile(name, bytes);
      }],
      onExit: (code) => { status = code; },
      // exit() ends the run, not the page or node's process.
      quit: (code, toThrow) => { status = code; throw toThrow; },
    }).then(() => ({ stdout: out.take(), stderr: err.take(), status: status === null ? 0 : status }));
  }

  return { run, programs: PROGRAMS.slice() };
}

(function (global) {
  'use strict';

  const programs = typeof global.bytefiltersPrograms === 'object' ? global.bytefiltersPrograms
    : require(__dirname + '/programs.js');
  const runner = bytefiltersRunner(global, programs);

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
    return runner.run(program, new Uint8Array(0), ['--help'])
      .then((r) => optionsIn(program, new TextDecoder('utf-8').decode(r.stdout)));
  }

  // A worker's script, made from the modules and the runner as the page
  // has them: a page opened from a file may start a worker only from a
  // Blob.  The modules read _scriptDir, which a worker has no use for.
  let workerURL = null;
  function workerSource() {
    if (workerURL === null) {
      const parts = ['var _scriptDir;\n'];
      for (const program of runner.programs)
        parts.push('var bytefilters_' + program + ' = ' + global['bytefilters_' + program].toString() + ';\n');
      parts.push(bytefiltersRunner.toString(), '\nconst runner = bytefiltersRunner(self, ' + JSON.stringify(programs) + ');\n',
                 'onmessage = (e) => runner.run(e.data.program, e.data.input, e.data.args, e.data.env, e.data.files).then(\n',
                 '  (r) => postMessage(r, [r.stdout.buffer, r.stderr.buffer]),\n',
                 '  (e) => postMessage({ error: String(e && e.message || e) }));\n');
      workerURL = URL.createObjectURL(new Blob(parts, { type: 'text/javascript' }));
    }
    return workerURL;
  }

  // The workers running.
  const live = new Set();

  // One run in a worker of its own, which stop() ends at once.
  function start(program, input, args, env, files) {
    const worker = new Worker(workerSource());
    live.add(worker);
    const end = () => {
      worker.terminate();
      live.delete(worker);
    };
    let settle = null;
    const result = new Promise((resolve, reject) => {
      settle = resolve;
      worker.onmessage = (e) => {
        end();
        if (e.data.error !== undefined)
          reject(new Error(e.data.error));
        else
          resolve(e.data);
      };
      worker.onerror = (e) => {
        end();
        reject(new Error(e.message));
      };
    });
    const bytes = input instanceof Uint8Array ? input.slice() : new Uint8Array(input || []);
    const copies = Object.fromEntries(Object.entries(files || {}).map(([name, b]) => [name, Uint8Array.from(b)]));
    worker.postMessage({ program, input: bytes, args: (args || []).map(String), env: env || {}, files: copies },
                       [bytes.buffer, ...Object.values(copies).map((b) => b.buffer)]);
    return {
      result,
      stop() {
        end();
        settle({ stopped: true });
      },
    };
  }

  const api = { run: runner.run, start, workers: () => live.size, options, optionsIn, programs: runner.programs };
  if (typeof module === 'object' && module.exports)
    module.exports = api;
  else
    global.bytefilters = api;
})(typeof window !== 'undefined' ? window : globalThis);
