// A run of the program chosen, in a worker, on the input's bytes: Run
// starts it, Stop ends it, and its result goes into the page's state.
//   page.running.run()    page.running.stop()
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

  // The bytes the run is given: the source's, converted from GBK first when
  // asked.  Null, said why, when they cannot be converted.
  function inputBytes() {
    let bytes = sourceBytes();
    if (page.state.gbk) {
      const text = page.bytes.decoded(bytes, 'gbk');
      if (text === null) {
        page.say('notGbk', { bytes: bytes.length });
        return null;
      }
      bytes = new TextEncoder().encode(text);
    }
    return bytes;
  }

  function refuse() {
    page.set({ result: null, step: 0 });
    document.getElementById('run').focus();
  }

  async function run() {
    if (going !== null)
      return;
    const { program, option } = page.state;
    const input = inputBytes();
    if (input === null) {
      refuse();
      return;
    }
    if (input.length > LIMIT) {
      page.say('tooLarge', { bytes: input.length, limit: LIMIT });
      refuse();
      return;
    }
    page.set({ running: true, said: { key: 'running', vars: { program, bytes: input.length }, busy: true } });
    const started = performance.now();
    going = window.bytefilters.start(program, input, option ? [option] : []);
    try {
      const result = await going.result;
      if (result.stopped) {
        page.say('stopped');
        return;
      }
      const drawing = (option === '--dot' || option === '--steps') && result.status === 0;
      const dot = drawing ? new TextDecoder('utf-8').decode(result.stdout) : null;
      const drawn = page.picture.drawn();
      page.set({ result: Object.assign({ program, option, dot }, result), step: 0 });
      if (drawing)
        page.say('drawing', {}, true);
      let stopped = false;
      going = { stop: () => { stopped = true; page.layout.stop(); } };
      await Promise.all([drawn, page.outputShown]);
      page.say(stopped ? 'stopped' : 'done', { ms: Math.round(performance.now() - started) });
    } catch (e) {
      page.say('failed', { reason: e.message });
    } finally {
      going = null;
      page.set({ running: false });
      document.getElementById('run').focus();
    }
  }

  function stop() {
    if (going !== null)
      going.stop();
  }

  page.running = { run, stop, sourceBytes };
})();
