// The page's controls: each puts what the user did into the page's state.
// Every answer, trace and picture comes from the programs themselves; the
// page only gathers the input bytes and shows what comes back.
(function () {
  'use strict';
  const page = window.bytefiltersPage;
  const $ = (id) => document.getElementById(id);
  const EXAMPLES = window.bytefiltersExamples || [];

  // Input shown in the box at most: a larger file is sent whole all the same.
  const BOXED = 65536;

  // The input becomes bytes of an example, a file or a link, shown in the box
  // decoded as encoding.
  function load(bytes, kind, name, encoding, example) {
    const shown = new TextDecoder(encoding).decode(bytes.subarray(0, BOXED));
    page.set({
      source: { bytes, kind, name, encoding, example },
      text: bytes.length > BOXED ? shown + '\n' + page.t('restOfInput') : shown,
      showAs: null,
    });
  }

  function pickExample(index) {
    const example = EXAMPLES[index];
    page.set({ example: String(index), program: example.program });
    load(page.bytes.fromHex(example.input), 'example', example.name, example.encoding,
         example.program + '/' + example.name);
  }

  // Writes the run into the page's address, and so into the history's
  // entry of the page: only when asked, by Copy link.  False when the input
  // is too large for a link.
  function updateLink() {
    const state = page.state;
    const example = state.source !== null && state.source.kind === 'example' ? state.source.example : null;
    const input = example === null ? page.running.sourceBytes() : null;
    history.replaceState(null, '', page.link.write({ program: state.program, option: state.option,
                                                     lang: state.language, gbk: state.gbk, example, input }));
    return example !== null || input.length <= page.link.LINKED;
  }

  async function copyLink() {
    const fits = updateLink(), tooLong = { bytes: page.running.sourceBytes().length, limit: page.link.LINKED };
    try {
      await navigator.clipboard.writeText(location.href);
      page.say(fits ? 'linkCopied' : 'linkTooLong', tooLong);
    } catch (e) {
      // A page from a file may not reach the clipboard: the address bar has it.
      page.say(fits ? 'linkShown' : 'linkTooLong', tooLong);
    }
  }

  // Opens the page as its address says: program, option, language, input.
  // True when it names a run.  A link the page cannot follow is said to be
  // broken, and the page starts as usual.
  function restore() {
    const state = page.state;
    const read = page.link.read(location.hash, {
      programs: window.bytefilters.programs,
      languages: Object.keys(window.bytefiltersText),
      options: Object.fromEntries(Object.entries(state.options).map(([p, list]) => [p, list.map((o) => o.option)])),
      examples: EXAMPLES.map((e) => e.program + '/' + e.name),
    });
    if (read.broken) {
      page.say('linkBroken.' + read.broken.name, read.broken);
      return false;
    }
    const values = read.values;
    if (values.lang !== null)
      page.set({ language: values.lang });
    if (values.program === null && values.example === null)
      return false;
    if (values.program !== null)
      page.set({ program: values.program });
    page.set({ option: values.option || '', gbk: values.gbk });
    if (values.example !== null) {
      pickExample(EXAMPLES.findIndex((e) => e.program + '/' + e.name === values.example));
    } else if (values.input !== null) {
      const text = page.bytes.decoded(values.input, 'utf-8');
      // Bytes that are not UTF-8 text are kept as bytes.
      if (text !== null)
        page.set({ source: null, example: '', text });
      else
        load(values.input, 'file', 'link', 'utf-8', null);
    }
    return true;
  }

  function listen() {
    EXAMPLES.forEach((example, i) => $('example').append(new Option(example.program + ': ' + example.name, String(i))));
    $('example').addEventListener('change', () => {
      if ($('example').value === '')
        page.set({ example: '', source: null, showAs: null });
      else
        pickExample(Number($('example').value));
    });
    $('file').addEventListener('change', async () => {
      const file = $('file').files[0];
      if (file) {
        page.set({ example: '' });
        load(new Uint8Array(await file.arrayBuffer()), 'file', file.name, 'utf-8', null);
      }
    });
    $('input').addEventListener('input', () => page.set({ source: null, example: '', text: $('input').value, showAs: null }));
    $('program').addEventListener('change', () => {
      const program = $('program').value;
      const offered = (page.state.options[program] || []).some((o) => o.option === page.state.option);
      page.set({ program, option: offered ? page.state.option : '', showAs: null });
    });
    $('option').addEventListener('change', () => page.set({ option: $('option').value }));
    $('gbk').addEventListener('change', () => page.set({ gbk: $('gbk').checked, showAs: null }));
    $('encoding').addEventListener('change', () => page.set({ showAs: $('encoding').value }));
    $('language').addEventListener('change', () => page.set({ language: $('language').value }));
    $('controls').addEventListener('submit', (event) => {
      event.preventDefault();
      page.running.run();
    });
    $('stop').addEventListener('click', page.running.stop);
    $('copylink').addEventListener('click', copyLink);
    $('downloadall').addEventListener('click', () => {
      const result = page.state.result;
      if (result !== null)
        page.picture.download(new Blob([result.stdout]), result.program + '.out');
    });
    // Ctrl+Enter (or Cmd+Enter) runs from anywhere, the input box included.
    document.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
        event.preventDefault();
        page.running.run();
      }
    });
    page.picture.init();
    page.stepper.init();
  }

  async function start() {
    page.set({ language: /^zh\b/i.test(navigator.language || '') ? 'zh' : 'en' });
    listen();
    const options = {};
    for (const program of window.bytefilters.programs)
      options[program] = await window.bytefilters.options(program);
    page.set({ options });
    page.say('ready');
    const restored = restore();
    document.body.dataset.ready = 'true';
    if (restored)
      await page.running.run();
  }

  start().catch((e) => page.say('failed', { reason: e.message }));
})();
