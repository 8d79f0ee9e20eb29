// The page's controls: each puts what the user did into the page's state.
// Every answer, trace and picture comes from the programs themselves; the
// page only gathers the input bytes and shows what comes back.
(function () {
  'use strict';
  const page = window.bytefiltersPage;
  const $ = (id) => document.getElementById(id);
  const EXAMPLES = window.bytefiltersExamples || [];
  const LESSONS = window.bytefiltersLessons || [];

  // Input shown in the box at most: a larger file is sent whole all the same.
  const BOXED = 65536;

  // The input becomes bytes of an example, a file or a link, shown in the box
  // decoded as encoding.  Bytes that are no UTF-8 but are GBK are offered
  // the conversion.
  function load(bytes, kind, name, encoding, example) {
    const shown = new TextDecoder(encoding).decode(bytes.subarray(0, BOXED));
    const gbkOffer = encoding === 'utf-8' && page.bytes.decoded(bytes, 'utf-8') === null &&
      page.bytes.decoded(bytes, 'gbk') !== null;
    page.set({
      source: { bytes, kind, name, encoding, example, gbkOffer },
      text: bytes.length > BOXED ? shown + '\n' + page.t('restOfInput') : shown,
      gbk: false,
      showAs: null,
    });
  }

  // The example files' and the lessons' names in a link: "program/name".
  const exampleIds = EXAMPLES.map((e) => e.program + '/' + e.name);
  const lessonIds = LESSONS.map((l) => l.program + '/' + l.id);

  // Picks an example file (its index) or a lesson ('lesson-I').
  function pick(value) {
    if (value.startsWith('lesson-')) {
      const lesson = LESSONS[Number(value.slice(7))];
      page.set({ example: value, program: lesson.program, option: lesson.option, source: null, text: lesson.input,
                 gbk: false, showAs: null });
      return;
    }
    const example = EXAMPLES[Number(value)];
    page.set({ example: value, program: example.program });
    load(page.bytes.fromHex(example.input), 'example', example.name, example.encoding, exampleIds[Number(value)]);
  }

  // Whether the controls make the run shown: its check then goes with them.
  function makeShown(state) {
    const shown = state.result;
    if (shown === null || shown.program !== state.program || shown.option !== state.option)
      return false;
    const bytes = page.running.sourceBytes();
    const text = state.gbk && state.source !== null ? page.bytes.decoded(bytes, 'gbk') : null;
    return page.bytes.same(text !== null ? new TextEncoder().encode(text) : bytes, shown.input);
  }

  // Writes the run into the page's address, and so into the history's
  // entry of the page: only when asked, by Copy link.  The answer of the
  // check shown goes with it, where the link makes that run again.  Gives
  // what did not fit: {key, vars} of the words that say so, or null.
  function updateLink() {
    const state = page.state;
    const lesson = state.example.startsWith('lesson-') ? lessonIds[Number(state.example.slice(7))] : null;
    const example = lesson !== null ? lesson
      : state.source !== null && state.source.kind === 'example' ? state.source.example : null;
    const input = example === null ? page.running.sourceBytes() : null;
    const fits = example !== null || input.length <= page.link.LINKED;
    const check = page.check.shown(state);
    const answer = check !== null && fits && makeShown(state) ? check.given : null;
    const step = state.result !== null && state.result.option === '--steps' ? state.step + 1 : null;
    history.replaceState(null, '', page.link.write({ program: state.program, option: state.option,
                                                     lang: state.language, gbk: state.gbk, example, input, answer, step }));
    if (!fits)
      return { key: 'linkTooLong', vars: { bytes: input.length, limit: page.link.LINKED } };
    if (answer !== null && answer.length > page.link.LINKED)
      return { key: 'answerTooLong', vars: { bytes: answer.length, limit: page.link.LINKED } };
    return null;
  }

  async function copyLink() {
    const left = updateLink();
    try {
      await navigator.clipboard.writeText(location.href);
      page.say(left ? left.key : 'linkCopied', left && left.vars);
    } catch (e) {
      // A page from a file may not reach the clipboard: the address bar has it.
      page.say(left ? left.key : 'linkShown', left && left.vars);
    }
  }

  // Opens the page as its address says: program, option, language, input,
  // answer, step.  The run it names, {step, answer}, or null.  A link the
  // page cannot follow is said to be broken, and the page starts as usual.
  function restore() {
    const state = page.state;
    const read = page.link.read(location.hash, {
      programs: window.bytefilters.programs,
      languages: Object.keys(window.bytefiltersText),
      options: Object.fromEntries(Object.entries(state.options).map(([p, list]) => [p, list.map((o) => o.option)])),
      examples: exampleIds.concat(lessonIds),
    });
    if (read.broken) {
      page.say('linkBroken.' + read.broken.name, read.broken);
      return null;
    }
    const values = read.values;
    if (values.lang !== null)
      page.set({ language: values.lang });
    if (values.program === null && values.example === null)
      return null;
    if (values.example !== null) {
      const lesson = lessonIds.indexOf(values.example);
      pick(lesson >= 0 ? 'lesson-' + lesson : String(exampleIds.indexOf(values.example)));
    } else {
      page.set({ program: values.program, example: '' });
      if (values.input !== null) {
        const text = page.bytes.decoded(values.input, 'utf-8');
        // Bytes that are not UTF-8 text are kept as bytes.
        if (text !== null)
          page.set({ source: null, text });
        else
          load(values.input, 'link', '', 'utf-8', null);
      }
    }
    if (values.program !== null)
      page.set({ program: values.program });
    page.set({ option: values.option || '', gbk: values.gbk && page.state.source !== null });
    if (values.answer !== null)
      page.check.take(values.answer, 'link', '');
    return { step: values.step !== null ? values.step - 1 : 0, answer: values.answer };
  }

  function listen() {
    $('example').addEventListener('change', () => {
      if ($('example').value === '')
        page.set({ example: '', source: null, showAs: null, gbk: false });
      else
        pick($('example').value);
    });
    $('file').addEventListener('change', async () => {
      const file = $('file').files[0];
      if (file) {
        page.set({ example: '' });
        load(new Uint8Array(await file.arrayBuffer()), 'file', file.name, 'utf-8', null);
      }
    });
    // Typed text is UTF-8: it is never converted from GBK.
    $('input').addEventListener('input', () => page.set({ source: null, example: '', text: $('input').value, showAs: null,
                                                          gbk: false }));
    $('program').addEventListener('change', () => {
      const program = $('program').value;
      const offered = (page.state.options[program] || []).some((o) => o.option === page.state.option);
      page.set({ program, option: offered ? page.state.option : '', showAs: null });
    });
    $('option').addEventListener('change', () => page.set({ option: $('option').value }));
    $('gbk').addEventListener('change', () => page.set({ gbk: $('gbk').checked, showAs: null }));
    $('convert').addEventListener('click', () => {
      page.set({ gbk: true, showAs: null });
      $('gbk').focus();
    });
    $('encoding').addEventListener('change', () => page.set({ showAs: $('encoding').value }));
    // The programs write their steps' words and their reports in the
    // page's language: a run shown is run again in the new one, at the same
    // step, and so is its check.
    $('language').addEventListener('change', async () => {
      const result = page.state.result, check = page.check.shown(page.state);
      page.set({ language: $('language').value });
      if (result !== null && result.option !== '' && !page.state.running) {
        page.set({ program: result.program, option: result.option });
        await page.running.run({ step: page.state.step, input: result.input, inputEncoding: result.inputEncoding });
      }
      if (check !== null && !page.state.running)
        await page.running.check(check.given);
    });
    $('controls').addEventListener('submit', (event) => {
      event.preventDefault();
      page.running.run();
    });
    $('stop').addEventListener('click', page.running.stop);
    $('copylink').addEventListener('click', copyLink);
    $('dotsource').addEventListener('toggle', () => page.redraw());
    // Ctrl+Enter (or Cmd+Enter) runs from anywhere, the input box included;
    // from the check's controls it checks.
    document.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
        event.preventDefault();
        if (event.target.closest && event.target.closest('#checking'))
          page.check.check();
        else
          page.running.run();
      }
    });
    page.picture.init();
    page.downloads.init();
    page.stepper.init();
    page.check.init();
  }

  async function start() {
    page.set({ language: /^zh\b/i.test(navigator.language || '') ? 'zh' : 'en' });
    listen();
    const options = {};
    for (const program of window.bytefilters.programs)
      options[program] = await window.bytefilters.options(program);
    page.set({ options });
    page.say('ready');
    // A link's run, or else the first lesson at its first step.
    let run = restore();
    if (run === null && location.hash.length <= 1 && LESSONS.length > 0) {
      pick('lesson-0');
      run = { step: 0 };
    }
    if (run !== null)
      await page.running.run(run);
    if (run !== null && run.answer)
      await page.running.check(run.answer);
    document.body.dataset.ready = 'true';
  }

  start().catch((e) => page.say('failed', { reason: e.message }));
})();
