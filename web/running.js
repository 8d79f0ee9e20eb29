// A run of the program chosen, in a worker, on the input's bytes, in the
// page's language (LANGUAGE in the program's environment): Run starts it,
// Stop ends it and clears the result before it.  With --dot or --steps the
// program runs a second time without the option, for its answer.  Check
// runs the program of the run shown with --check on the same input, the
// answer written into the module's file system; Stop ends that too.
//   page.running.run(keep)    page.running.check(given)    page.running.stop()
//   page.running.sourceBytes()
(function () {
  'use strict';
  const page = window.bytefiltersPage = window.bytefiltersPage || {};

  // Inputs larger than this are refused.
  const LIMIT = 16 * 1024 * 1024;

  let going = null;   // the run, or the layout of its picture, going on: {stop}

  // An example's, a file's or a link's bytes, or the typed text in UTF-8.
  function sourceBytes() {
    const state = page.state;
    return state.source !== null ? state.source.bytes : new TextEncoder().encode(state.text);
  }

  // Where bytes stop being GBK: the offset of the first byte of the first
  // sequence that is no GBK character.
  function firstNotGbk(bytes) {
    const valid = (end, stream) => {
      try {
        new TextDecoder('gbk', { fatal: true }).decode(bytes.subarray(0, end), { stream });
        return true;
      } catch (e) {
        return false;
      }
    };
    // The longest prefix that is GBK, or its beginning, cut inside a character.
    let good = 0, bad = bytes.length;
    while (bad - good > 1) {
      const middle = (good + bad) >> 1;
      if (valid(middle, true))
        good = middle;
      else
        bad = middle;
    }
    // A lead byte waiting for its second is where the bad character begins.
    return valid(good, false) ? good : good - 1;
  }

  // The bytes the run is given: a source's, converted from GBK first when
  // asked (typed text is UTF-8 already).  Null, said why, when they cannot
  // be converted.
  function inputBytes() {
    const bytes = sourceBytes();
    if (!page.state.gbk || page.state.source === null)
      return bytes;
    const text = page.bytes.decoded(bytes, 'gbk');
    if (text === null) {
      const at = firstNotGbk(bytes);
      const there = Array.from(bytes.subarray(at, at + 2), (b) => '0x' + b.toString(16).toUpperCase().padStart(2, '0'));
      page.say('notGbk', { offset: at, bytes: there.join(' ') });
      return null;
    }
    return new TextEncoder().encode(text);
  }

  function refuse() {
    page.set({ result: null, step: 0, playing: false });
    document.getElementById('run').focus();
  }

  // A run to its end: {stdout, stderr, status}, or {stopped: true}.
  function start(program, input, args, files) {
    going = window.bytefilters.start(program, input, args, { LANGUAGE: page.state.language }, files);
    return going.result;
  }

  // keep: {step} to keep, after the run, the step shown before it; or
  // {operation, input, inputEncoding}, a run on those bytes shown at the
  // step of that operation (the one a check names).
  async function run(keep) {
    if (going !== null)
      return;
    const { program, option } = page.state;
    const given = keep && keep.input !== undefined;
    const input = given ? keep.input : inputBytes();
    if (input === null) {
      refuse();
      return;
    }
    if (input.length > LIMIT) {
      page.say('tooLarge', { bytes: input.length, limit: LIMIT });
      refuse();
      return;
    }
    page.set({ running: true, playing: false, said: { key: 'running', vars: { program, bytes: input.length }, busy: true } });
    const started = performance.now();
    const inputEncoding = given ? keep.inputEncoding
      : page.state.source !== null && !page.state.gbk ? page.state.source.encoding : 'utf-8';
    try {
      const result = await start(program, input, option ? [option] : []);
      const drawing = (option === '--dot' || option === '--steps') && result.status === 0;
      const answer = drawing && !result.stopped ? await start(program, input, []) : result;
      if (result.stopped || answer.stopped) {
        page.set({ result: null, step: 0 });
        page.say('stopped');
        return;
      }
      const dot = drawing ? new TextDecoder('utf-8').decode(result.stdout) : null;
      const made = Object.assign({ program, option, input, inputEncoding, dot, answer }, result);
      const steps = dot !== null ? page.steps.split(made).length : 1;
      const went = keep && keep.operation && option === '--steps' && dot !== null
        ? Object.assign({ result: made, asked: keep.operation }, page.steps.nearest(made, keep.operation)) : null;
      const step = went !== null ? went.k : keep && keep.step ? keep.step : 0;
      const drawn = page.picture.drawn();
      page.set({ result: made, step: Math.max(0, Math.min(steps - 1, step)), wentTo: went });
      if (drawing)
        page.say('drawing', {}, true);
      let stopped = false;
      going = { stop: () => { stopped = true; page.layout.stop(); } };
      await Promise.all([drawn, page.outputShown]);
      page.say(stopped ? 'stopped' : 'done', { ms: Math.round(performance.now() - started) });
    } catch (e) {
      page.say('failed', { reason: e.message });
    } finally {
      ended('run');
    }
  }

  // After a run or a check: the page's controls free again, the focus
  // where it was or else on the button that started it.
  function ended(button) {
    going = null;
    page.set({ running: false });
    const focused = document.activeElement;
    if (!focused || focused === document.body || focused.disabled)
      document.getElementById(button).focus();
  }

  // Checks given, the bytes of an answer, against the run shown: its
  // program with --check on its input, in the page's language.  The exact
  // answer shown beside it is the run's own, or a plain run's where the run
  // shown wrote a trace.  The check goes into the state: {program, input,
  // inputEncoding, given, exact, status, report, stderr}.
  async function check(given) {
    const result = page.state.result;
    if (going !== null || result === null)
      return;
    if (given.length > LIMIT) {
      page.say('answerTooLarge', { bytes: given.length, limit: LIMIT });
      return;
    }
    const { program, input, inputEncoding } = result;
    page.set({ running: true, playing: false,
               said: { key: 'checking', vars: { program, bytes: given.length }, busy: true } });
    const started = performance.now();
    try {
      const plain = result.option === '' || result.dot !== null ? result.answer : await start(program, input, []);
      const checked = plain.stopped ? plain : await start(program, input, ['--check', '/answer'], { '/answer': given });
      if (checked.stopped) {
        page.say('stopped');
        return;
      }
      const text = (bytes) => new TextDecoder('utf-8').decode(bytes);
      page.set({ check: { program, input, inputEncoding, given, exact: plain.stdout, status: checked.status,
                          report: text(checked.stdout), stderr: text(checked.stderr) } });
      page.say('done', { ms: Math.round(performance.now() - started) });
    } catch (e) {
      page.say('failed', { reason: e.message });
    } finally {
      ended('check');
    }
  }

  function stop() {
    if (going !== null)
      going.stop();
  }

  page.running = { run, check, stop, sourceBytes };
})();
