// The page's one state, and the one function that draws the page from it.
//   page.state           every fact the page shows
//   page.set(changes)    merges changes into the state and draws the page
//   page.say(key, vars, busy)   the status line
//   page.redraw()        draws the page again, after a picture is laid out
//   page.t(key, vars)    the page's words for key in its language
//   page.shownEncoding() the encoding the output is shown in
//   page.stale(part, ...values)  whether part, drawn from values, needs drawing again
//   page.setText(node, text)     text into node, unless it is there
(function () {
  'use strict';
  const page = window.bytefiltersPage = window.bytefiltersPage || {};
  const $ = (id) => document.getElementById(id);
  const TEXT = window.bytefiltersText;
  const EXAMPLES = window.bytefiltersExamples || [];
  const LESSONS = window.bytefiltersLessons || [];

  // Output shown at most: the rest is one click away, in Download all.
  const SHOWN = 1024 * 1024;

  const state = {
    language: 'en',
    program: window.bytefilters.programs[0],
    option: '',
    options: {},        // each program's options, as its --help names them
    example: '',        // the example or lesson picked: its index, 'lesson-I', or ''
    source: null,       // {bytes, encoding, kind, name, gbkOffer}: an example's, a file's or a link's bytes; null: the box's text
    text: '',           // what the input box holds
    gbk: false,         // convert the source's bytes from GBK to UTF-8 first
    showAs: null,       // the output's encoding as chosen; null: as the input says
    said: { key: 'loading', vars: {}, busy: false },
    running: false,
    // The last run: {program, option, input, inputEncoding, stdout, stderr,
    // status, dot, answer: {stdout, stderr, status}}: with --dot or --steps,
    // dot is the DOT text and answer a second run's, without the option.
    result: null,
    step: 0,
    zoom: 1,
    fit: false,         // fit each step to its place
    playing: false,
    speed: 1,           // steps a second
    answerText: '',     // what the Answer box holds
    answerSource: null, // {bytes, kind, name}: a file's or a link's answer; null: the box's text
    // The last check: {program, input, inputEncoding, given, exact, status,
    // report, stderr}, shown while the run shown is of that program on that
    // input.
    check: null,
    // The step a check's button went to: {result, asked, k, operation,
    // folded}, the operation asked for and the step shown for it.
    wentTo: null,
  };

  function t(key, vars) {
    const words = Object.hasOwn(TEXT[state.language], key) ? TEXT[state.language][key] : TEXT.en[key];
    return String(words).replace(/\{(\w+)\}/g, (_, name) => String(vars && Object.hasOwn(vars, name) ? vars[name] : ''));
  }

  // The encoding the output is shown in, unless one is chosen: balance
  // answers in GBK; the others write what they read, so their output is in
  // the encoding of the input of the run shown (a typed text's, or a
  // converted one's, is UTF-8), or, before a run, of the input to run.
  function shownEncoding() {
    if (state.showAs !== null)
      return state.showAs;
    const shown = state.result;
    if ((shown !== null ? shown.program : state.program) === 'balance')
      return 'gbk';
    if (shown !== null)
      return shown.inputEncoding;
    return state.source !== null && !state.gbk ? state.source.encoding : 'utf-8';
  }

  // What each part was last drawn from: a part is drawn again only when
  // one of its values changed.  Other modules' parts are named after them.
  const drawnFrom = {};
  function stale(part, ...values) {
    const before = drawnFrom[part];
    if (before && before.length === values.length && before.every((v, i) => v === values[i]))
      return false;
    drawnFrom[part] = values;
    return true;
  }

  // Writes text into node unless it is there already: an unchanged text
  // costs the page no new layout.
  function setText(node, text) {
    if (node.textContent !== text)
      node.textContent = text;
  }

  function drawWords() {
    document.documentElement.lang = state.language === 'zh' ? 'zh-CN' : 'en';
    document.title = t('title');
    for (const node of document.querySelectorAll('[data-text]'))
      node.textContent = t(node.dataset.text);
    const select = $('program');
    if (select.options.length === 0) {
      for (const program of window.bytefilters.programs)
        select.append(new Option('', program));
    }
    for (const item of select.options)
      item.textContent = t('program.' + item.value);
    for (const item of $('speed').options)
      item.textContent = t('speedOf', { n: item.value });
    drawExamples();
  }

  // The lessons, in the page's language, then the example files.
  function drawExamples() {
    const lessons = document.createElement('optgroup');
    lessons.label = t('lessons');
    LESSONS.forEach((lesson, i) => lessons.append(new Option(t('program.' + lesson.program).split(/[:：]/)[0] + ': ' +
                                                             lesson[state.language], 'lesson-' + i)));
    const files = document.createElement('optgroup');
    files.label = t('exampleFiles');
    EXAMPLES.forEach((example, i) => files.append(new Option(example.program + ': ' + example.name, String(i))));
    $('example').replaceChildren(new Option(t('ownInput'), ''), lessons, files);
  }

  function drawOptions() {
    const select = $('option');
    select.replaceChildren(new Option(t('option.none'), ''));
    for (const { option, description } of state.options[state.program] || []) {
      const words = Object.hasOwn(TEXT.en, 'option.' + option) ? t('option.' + option) : description;
      select.append(new Option(words ? option + ': ' + words : option, option));
    }
  }

  function drawControls() {
    $('language').value = state.language;
    $('program').value = state.program;
    $('option').value = state.option;
    $('example').value = state.example;
    if ($('input').value !== state.text)
      $('input').value = state.text;
    $('gbk').checked = state.gbk;
    $('gbk').disabled = state.source === null;
    $('encoding').value = shownEncoding();
    const source = state.source;
    setText($('source'), source === null ? t('typed')
      : t('loaded', { source: t(source.kind + 'Source', { name: source.name }), bytes: source.bytes.length }));
    $('gbkoffer').hidden = !(source !== null && source.gbkOffer && !state.gbk);
    setText($('gbkoffertext'), t('gbkOffer'));
    TEXT[state.language]['explain.' + state.program].forEach((line, i) => setText($('explain' + i), line));
    setText($('state'), t(state.said.key, state.said.vars));
    $('state').classList.toggle('busy', state.said.busy);
    $('run').disabled = state.running;
    $('stop').disabled = !state.running;
  }

  // Shows the answer's first SHOWN bytes, and how many there are; the text
  // in parts, page.outputShown settled once every part is on screen.
  function drawOutput() {
    const result = state.result;
    if (result === null) {
      for (const id of ['stdout', 'stderr', 'shown', 'answernote', 'dot'])
        $(id).textContent = '';
      $('status').textContent = '-';
      $('downloadall').disabled = true;
      $('dotsource').hidden = true;
      page.outputShown = Promise.resolve();
      return;
    }
    const { stdout } = result.answer;
    const cut = stdout.length > SHOWN, encoding = shownEncoding();
    page.outputShown = Promise.all([
      page.bytes.show($('stdout'), cut ? stdout.subarray(0, SHOWN) : stdout, encoding, cut),
      page.bytes.show($('stderr'), result.stderr, 'utf-8', false),
    ]);
    $('shown').textContent = cut ? t('shownPart', { shown: SHOWN, bytes: stdout.length }) : '';
    const notes = [];
    if (result.dot !== null)
      notes.push(t('answerShown', { option: result.option }));
    if (encoding === 'gbk')
      notes.push(t(result.program === 'balance' && state.showAs === null ? 'shownAsGbkBalance' : 'shownAsGbk'));
    $('answernote').textContent = notes.join(' ');
    $('status').textContent = String(result.status);
    $('downloadall').disabled = stdout.length === 0;
    $('dotsource').hidden = result.dot === null;
  }

  // The DOT source, folded away under the picture, is shown once unfolded.
  function drawDot() {
    const result = state.result;
    if (result !== null && result.dot !== null && $('dotsource').open)
      page.bytes.show($('dot'), result.stdout, 'utf-8', false);
    else
      $('dot').textContent = '';
  }

  function draw() {
    if (stale('words', state.language))
      drawWords();
    if (stale('options', state.language, state.program, state.options[state.program]))
      drawOptions();
    if (stale('controls', state.language, state.program, state.option, state.options, state.example, state.text,
              state.gbk, state.source, state.showAs, state.said, state.running))
      drawControls();
    if (stale('output', state.result, shownEncoding(), state.language))
      drawOutput();
    if (stale('dot', state.result, $('dotsource').open))
      drawDot();
    page.picture.draw(state);
    page.check.draw(state, shownEncoding());
  }

  function set(changes) {
    Object.assign(state, changes);
    draw();
  }

  function say(key, vars, busy) {
    set({ said: { key, vars: vars || {}, busy: !!busy } });
  }

  page.outputShown = Promise.resolve();
  Object.assign(page, { state, set, say, redraw: draw, t, setText, stale, shownEncoding, SHOWN });
})();
