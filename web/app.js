// The page's controls.  Every answer, trace and picture comes from the
// programs themselves, run in a worker through window.bytefilters.start;
// the page only gathers the input bytes and shows what comes back.
(function () {
  'use strict';

  // Inputs larger than this are refused.
  const LIMIT = 16 * 1024 * 1024;
  // Output shown at most: the rest is one click away, in Download all.
  const SHOWN = 1024 * 1024;
  // A graph's DOT text drawn at most: Graphviz would hold the page long past it.
  const DRAWN = 512 * 1024;
  // Input bytes a link holds at most.
  const LINKED = 8 * 1024;

  const $ = (id) => document.getElementById(id);
  const TEXT = window.bytefiltersText;
  const EXAMPLES = window.bytefiltersExamples || [];
  // Each program's options, read from its own --help when the page opens.
  const OPTIONS = {};

  let language = 'en';
  let loaded = null;       // {bytes, encoding, source, name}: an example or a file; null for typed text
  let running = null;      // the run going on: {stop}
  let last = null;         // the last run: {program, option, result}
  let said = ['ready', {}]; // what the status line says, to say again in another language
  let zoom = 1;

  // The page's words for key in its language, with {name} filled from vars.
  function t(key, vars) {
    const text = key in TEXT[language] ? TEXT[language][key] : TEXT.en[key];
    return String(text).replace(/\{(\w+)\}/g, (_, name) => String(vars && name in vars ? vars[name] : ''));
  }

  function say(key, vars, busy) {
    said = [key, vars || {}];
    $('state').textContent = t(key, vars);
    $('state').classList.toggle('busy', !!busy);
  }

  function hexOf(b) {
    return '\\x' + b.toString(16).toUpperCase().padStart(2, '0');
  }

  function byteSpan(b) {
    const span = document.createElement('span');
    span.className = 'byte';
    span.textContent = hexOf(b);
    return span;
  }

  // Appends text to node, each control character but the line feed and the
  // tab made visible as \xHH.  The text between them goes in whole.
  function appendText(node, text) {
    const parts = text.split(/([\x00-\x08\x0B-\x1F\x7F])/);
    for (let i = 0; i < parts.length; i++) {
      if (i % 2 === 0)
        node.append(parts[i]);
      else
        node.append(byteSpan(parts[i].charCodeAt(0)));
    }
  }

  // The bytes decoded as encoding, or null where they are not valid in it.
  function decoded(bytes, encoding) {
    try {
      return new TextDecoder(encoding, { fatal: true }).decode(bytes);
    } catch (e) {
      return null;
    }
  }

  // Shows bytes in node, decoded as encoding when they are valid in it,
  // otherwise byte by byte: printable ASCII as it is, the rest as \xHH.  A
  // part cut from a longer output may end inside a character: up to three
  // bytes are left off for it.
  function showBytes(node, bytes, encoding, cut) {
    node.textContent = '';
    for (let end = bytes.length; end >= bytes.length - (cut ? 3 : 0) && end >= 0; end--) {
      const text = decoded(bytes.subarray(0, end), encoding);
      if (text !== null) {
        appendText(node, text);
        return;
      }
    }
    let plain = '';
    for (const b of bytes) {
      if ((b >= 0x20 && b < 0x7F) || b === 0x0A || b === 0x09) {
        plain += String.fromCharCode(b);
      } else {
        node.append(plain, byteSpan(b));
        plain = '';
      }
    }
    node.append(plain);
  }

  // The encoding to show a program's output in: balance answers in GBK;
  // the others write what they read, so their output is in the input's
  // encoding (a typed text's, or a converted one's, is UTF-8).
  function displayEncoding() {
    if ($('program').value === 'balance')
      return 'gbk';
    return loaded !== null && !$('gbk').checked ? loaded.encoding : 'utf-8';
  }

  function fitOptions() {
    const select = $('option'), chosen = select.value;
    select.options[0].textContent = t('option.none');
    while (select.options.length > 1)
      select.remove(1);
    for (const { option, description } of OPTIONS[$('program').value] || []) {
      const item = document.createElement('option');
      item.value = option;
      const words = 'option.' + option in TEXT.en ? t('option.' + option) : description;
      item.textContent = words ? option + ': ' + words : option;
      select.append(item);
    }
    select.value = Array.from(select.options).some((o) => o.value === chosen) ? chosen : '';
  }

  function explain() {
    const lines = TEXT[language]['explain.' + $('program').value];
    lines.forEach((line, i) => { $('explain' + i).textContent = line; });
  }

  function describeSource() {
    if (loaded === null)
      $('source').textContent = t('typed');
    else
      $('source').textContent = t('loaded', { source: t(loaded.source, { name: loaded.name }), bytes: loaded.bytes.length });
  }

  // Puts the page's words in the language chosen, and says so to the document.
  function setLanguage(chosen) {
    language = chosen in TEXT ? chosen : 'en';
    document.documentElement.lang = language === 'zh' ? 'zh-CN' : 'en';
    $('language').value = language;
    document.title = t('title');
    for (const node of document.querySelectorAll('[data-text]'))
      node.textContent = t(node.dataset.text);
    for (const item of $('program').options)
      item.textContent = t('program.' + item.value);
    fitOptions();
    explain();
    describeSource();
    $('state').textContent = t(said[0], said[1]);
    window.bytefiltersStepper.relabel();
    if (last !== null)
      showResult();
  }

  function load(bytes, source, name, encoding) {
    loaded = { bytes, source, name, encoding };
    describeSource();
    const shown = new TextDecoder(encoding).decode(bytes.subarray(0, 65536));
    $('input').value = bytes.length > 65536 ? shown + '\n' + t('restOfInput') : shown;
    $('encoding').value = displayEncoding();
  }

  // An example's or a file's bytes, or the typed text in UTF-8.
  function sourceBytes() {
    return loaded !== null ? loaded.bytes : new TextEncoder().encode($('input').value);
  }

  // The bytes the run is given: the source's, converted from GBK first when
  // asked.  Null, said why, when they cannot be converted.
  function inputBytes() {
    let bytes = sourceBytes();
    if ($('gbk').checked) {
      const text = decoded(bytes, 'gbk');
      if (text === null) {
        say('notGbk', { bytes: bytes.length });
        return null;
      }
      bytes = new TextEncoder().encode(text);
    }
    return bytes;
  }

  let viz = null;

  // What to show for one graph: its SVG, or a note that it is too large.
  function drawGraph(dot) {
    if (dot.length > DRAWN) {
      const note = document.createElement('p');
      note.className = 'note';
      note.textContent = t('tooLargeToDraw', { bytes: dot.length });
      return note;
    }
    return viz.renderSVGElement(dot);
  }

  // Draws the picture of a --dot or --steps run, before the text.
  async function drawPicture(dot, steps) {
    if (viz === null)
      viz = await window.Viz.instance();
    $('drawing').hidden = false;
    $('picture').setAttribute('aria-label', t('pictureOf', { program: last.program, option: last.option }));
    if (steps) {
      window.bytefiltersStepper.show(dot, drawGraph, (k, n) => t('stepOf', { k, n }));
    } else {
      window.bytefiltersStepper.hide();
      $('picture').replaceChildren(drawGraph(dot));
    }
    applyZoom();
  }

  function clearResult() {
    last = null;
    for (const id of ['stdout', 'stderr', 'shown', 'picture'])
      $(id).textContent = '';
    $('status').textContent = '-';
    $('drawing').hidden = true;
    $('downloadall').disabled = true;
    window.bytefiltersStepper.hide();
  }

  // Shows the last run's output in the encoding chosen: its first SHOWN
  // bytes, and how many there are.
  function showResult() {
    const { stdout, stderr, status } = last.result;
    const cut = stdout.length > SHOWN;
    showBytes($('stdout'), cut ? stdout.subarray(0, SHOWN) : stdout, $('encoding').value, cut);
    $('shown').textContent = cut ? t('shownPart', { shown: SHOWN, bytes: stdout.length }) : '';
    showBytes($('stderr'), stderr, 'utf-8', false);
    $('status').textContent = String(status);
    $('downloadall').disabled = stdout.length === 0;
  }

  function download(blob, name) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  // The picture's size as drawn, in CSS pixels, from its width and height
  // in points.
  function naturalSize(svg) {
    const px = (value) => parseFloat(value) * (String(value).endsWith('pt') ? 4 / 3 : 1);
    return { width: px(svg.getAttribute('width')), height: px(svg.getAttribute('height')) };
  }

  function shownSvg() {
    return $('picture').querySelector('svg');
  }

  function applyZoom() {
    const svg = shownSvg();
    if (svg === null)
      return;
    const size = naturalSize(svg);
    svg.style.width = size.width * zoom + 'px';
    svg.style.height = size.height * zoom + 'px';
  }

  function fit() {
    const svg = shownSvg();
    if (svg === null)
      return;
    zoom = Math.min(2, ($('picture').clientWidth - 4) / naturalSize(svg).width);
    applyZoom();
  }

  function pictureName(extension) {
    return last.program + (last.option ? '-' + last.option.slice(2) : '') + extension;
  }

  function svgText(svg) {
    return '<?xml version="1.0" encoding="UTF-8"?>\n' + new XMLSerializer().serializeToString(svg);
  }

  function downloadSvg() {
    const svg = shownSvg();
    if (svg !== null)
      download(new Blob([svgText(svg)], { type: 'image/svg+xml' }), pictureName('.svg'));
  }

  // The picture as PNG, at twice its size, on white.
  function downloadPng() {
    const svg = shownSvg();
    if (svg === null)
      return;
    const size = naturalSize(svg);
    const image = new Image();
    image.onload = () => {
      const canvas = document.createElement('canvas');
      canvas.width = Math.ceil(size.width * 2);
      canvas.height = Math.ceil(size.height * 2);
      const context = canvas.getContext('2d');
      context.fillStyle = '#fff';
      context.fillRect(0, 0, canvas.width, canvas.height);
      context.drawImage(image, 0, 0, canvas.width, canvas.height);
      canvas.toBlob((png) => download(png, pictureName('.png')), 'image/png');
      URL.revokeObjectURL(image.src);
    };
    image.src = URL.createObjectURL(new Blob([svgText(svg)], { type: 'image/svg+xml' }));
  }

  // Bytes in a link: base64url.
  function toBase64(bytes) {
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function fromBase64(text) {
    const s = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    return Uint8Array.from(s, (c) => c.charCodeAt(0));
  }

  // The page's address: its fragment holds the program, the option, the
  // language, the conversion from GBK and the input (an example's name, or
  // the bytes themselves when they fit).  False when the input did not fit.
  function updateLink() {
    const params = new URLSearchParams();
    params.set('program', $('program').value);
    if ($('option').value)
      params.set('option', $('option').value);
    params.set('lang', language);
    if ($('gbk').checked)
      params.set('gbk', '1');
    let fits = true;
    if (loaded !== null && loaded.source === 'exampleSource') {
      params.set('example', loaded.program + '/' + loaded.name);
    } else {
      const bytes = sourceBytes();
      fits = bytes.length <= LINKED;
      if (fits)
        params.set('input', toBase64(bytes));
    }
    history.replaceState(null, '', '#' + params.toString());
    return fits;
  }

  async function copyLink() {
    const fits = updateLink(), tooLong = { bytes: sourceBytes().length, limit: LINKED };
    try {
      await navigator.clipboard.writeText(location.href);
      say(fits ? 'linkCopied' : 'linkTooLong', tooLong);
    } catch (e) {
      // A page from a file may not reach the clipboard: the address bar has it.
      say(fits ? 'linkShown' : 'linkTooLong', tooLong);
    }
  }

  async function runNow(event) {
    if (event)
      event.preventDefault();
    if (running !== null)
      return;
    const program = $('program').value, option = $('option').value;
    const input = inputBytes();
    if (input === null) {
      clearResult();
      return;
    }
    if (input.length > LIMIT) {
      clearResult();
      say('tooLarge', { bytes: input.length, limit: LIMIT });
      $('run').focus();
      return;
    }
    say('running', { program, bytes: input.length }, true);
    $('run').disabled = true;
    $('stop').disabled = false;
    const started = performance.now();
    running = window.bytefilters.start(program, input, option ? [option] : []);
    try {
      const result = await running.result;
      if (result.stopped) {
        say('stopped');
        return;
      }
      clearResult();
      last = { program, option, result };
      $('encoding').value = displayEncoding();
      showResult();
      if ((option === '--dot' || option === '--steps') && result.status === 0)
        await drawPicture(new TextDecoder('utf-8').decode(result.stdout), option === '--steps');
      // A link holds the run, unless its input is too large for one.
      const fits = updateLink();
      say(fits ? 'done' : 'doneNoLink', { ms: Math.round(performance.now() - started), bytes: input.length,
                                          limit: LINKED });
    } catch (e) {
      say('failed', { reason: e.message });
    } finally {
      running = null;
      $('run').disabled = false;
      $('stop').disabled = true;
      $('run').focus();
    }
  }

  function stop() {
    if (running !== null)
      running.stop();
  }

  // Opens the page as its address says: program, option, language, input.
  function restore() {
    const params = new URLSearchParams(location.hash.slice(1));
    if (params.has('lang'))
      setLanguage(params.get('lang'));
    if (!params.has('program'))
      return false;
    $('program').value = params.get('program');
    fitOptions();
    $('option').value = params.get('option') || '';
    $('gbk').checked = params.get('gbk') === '1';
    if (params.has('example')) {
      const index = EXAMPLES.findIndex((e) => e.program + '/' + e.name === params.get('example'));
      if (index >= 0)
        pickExample(index);
    } else if (params.has('input')) {
      loaded = null;
      $('example').value = '';
      const bytes = fromBase64(params.get('input'));
      const text = decoded(bytes, 'utf-8');
      // Bytes that are not UTF-8 text are kept as bytes.
      if (text !== null)
        $('input').value = text;
      else
        load(bytes, 'fileSource', 'link', 'utf-8');
    }
    explain();
    describeSource();
    $('encoding').value = displayEncoding();
    return true;
  }

  function hexToBytes(hex) {
    const bytes = new Uint8Array(hex.length / 2);
    for (let i = 0; i < bytes.length; i++)
      bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
    return bytes;
  }

  function pickExample(index) {
    const example = EXAMPLES[index];
    $('example').value = String(index);
    $('program').value = example.program;
    fitOptions();
    explain();
    load(hexToBytes(example.input), 'exampleSource', example.name, example.encoding);
    loaded.program = example.program;
  }

  function init() {
    EXAMPLES.forEach((example, i) => {
      const item = document.createElement('option');
      item.value = String(i);
      item.textContent = example.program + ': ' + example.name;
      $('example').append(item);
    });
    $('example').addEventListener('change', () => {
      if ($('example').value === '') {
        loaded = null;
        describeSource();
        $('encoding').value = displayEncoding();
        return;
      }
      pickExample(Number($('example').value));
    });
    $('file').addEventListener('change', async () => {
      const file = $('file').files[0];
      if (file) {
        $('example').value = '';
        load(new Uint8Array(await file.arrayBuffer()), 'fileSource', file.name, 'utf-8');
      }
    });
    $('input').addEventListener('input', () => {
      loaded = null;
      $('example').value = '';
      describeSource();
      $('encoding').value = displayEncoding();
    });
    $('program').addEventListener('change', () => {
      fitOptions();
      explain();
      $('encoding').value = displayEncoding();
    });
    $('gbk').addEventListener('change', () => { $('encoding').value = displayEncoding(); });
    $('encoding').addEventListener('change', () => {
      if (last !== null)
        showResult();
    });
    $('language').addEventListener('change', () => {
      setLanguage($('language').value);
      updateLink();
    });
    $('controls').addEventListener('submit', runNow);
    $('stop').addEventListener('click', stop);
    $('copylink').addEventListener('click', copyLink);
    $('downloadall').addEventListener('click', () => {
      if (last !== null)
        download(new Blob([last.result.stdout]), last.program + '.out');
    });
    $('fit').addEventListener('click', fit);
    $('zoomin').addEventListener('click', () => { zoom *= 1.25; applyZoom(); });
    $('zoomout').addEventListener('click', () => { zoom /= 1.25; applyZoom(); });
    $('svg').addEventListener('click', downloadSvg);
    $('png').addEventListener('click', downloadPng);
    $('picture').addEventListener('drawn', applyZoom);
    // Ctrl+Enter (or Cmd+Enter) runs from anywhere, the input box included.
    document.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
        event.preventDefault();
        runNow(null);
      }
    });
  }

  async function start() {
    setLanguage(/^zh\b/i.test(navigator.language || '') ? 'zh' : 'en');
    say('loading');
    init();
    for (const program of window.bytefilters.programs)
      OPTIONS[program] = await window.bytefilters.options(program);
    fitOptions();
    const restored = restore();
    say('ready');
    document.body.dataset.ready = 'true';
    if (restored)
      await runNow(null);
  }

  start().catch((e) => say('failed', { reason: e.message }));
})();
