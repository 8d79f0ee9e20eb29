// The page's controls.  Every answer, trace and picture comes from the
// programs themselves, through window.bytefilters.run; the page only
// gathers the input bytes and shows what comes back.
(function () {
  'use strict';

  // Inputs larger than this are refused: a run holds the page until it ends.
  const LIMIT = 16 * 1024 * 1024;
  // Each program's options, read from its own --help when the page opens.
  const OPTIONS = {};
  const $ = (id) => document.getElementById(id);
  let loaded = null; // the bytes of an example or a file; null for typed text

  function hexToBytes(hex) {
    const bytes = new Uint8Array(hex.length / 2);
    for (let i = 0; i < bytes.length; i++)
      bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
    return bytes;
  }

  function hexOf(b) {
    return '\\x' + b.toString(16).toUpperCase().padStart(2, '0');
  }

  // Appends text to node, each control character but the line feed and the
  // tab made visible as \xHH.
  function appendText(node, text) {
    let plain = '';
    const flush = () => { if (plain) node.append(plain); plain = ''; };
    for (const ch of text) {
      const code = ch.codePointAt(0);
      if ((code < 0x20 && ch !== '\n' && ch !== '\t') || code === 0x7F) {
        flush();
        const span = document.createElement('span');
        span.className = 'byte';
        span.textContent = hexOf(code);
        node.append(span);
      } else {
        plain += ch;
      }
    }
    flush();
  }

  // Shows bytes in node, decoded as encoding when they are valid in it,
  // otherwise byte by byte: printable ASCII as it is, the rest as \xHH.
  function showBytes(node, bytes, encoding) {
    node.textContent = '';
    try {
      appendText(node, new TextDecoder(encoding, { fatal: true }).decode(bytes));
      return;
    } catch (e) {
      // Not valid in that encoding: each byte on its own.
    }
    let text = '';
    for (const b of bytes)
      text += (b >= 0x20 && b < 0x7F) || b === 0x0A || b === 0x09 ? String.fromCharCode(b) : '\u0000' + hexOf(b);
    for (const [i, part] of text.split('\u0000').entries()) {
      if (i === 0) { node.append(part); continue; }
      const span = document.createElement('span');
      span.className = 'byte';
      span.textContent = part.slice(0, 4);
      node.append(span, part.slice(4));
    }
  }

  function setState(text, busy) {
    $('state').textContent = text;
    $('state').classList.toggle('busy', busy);
  }

  // Offers the options of the program chosen, keeping the one chosen when
  // that program takes it too.
  function fitOptions() {
    const select = $('option'), chosen = select.value;
    while (select.options.length > 1)
      select.remove(1);
    for (const { option, description } of OPTIONS[$('program').value] || []) {
      const item = document.createElement('option');
      item.value = option;
      item.textContent = description ? option + ': ' + description : option;
      select.append(item);
    }
    select.value = Array.from(select.options).some((o) => o.value === chosen) ? chosen : '';
  }

  function load(bytes, source, encoding) {
    loaded = bytes;
    $('source').textContent = source + ' (' + bytes.length + ' bytes) is sent as its bytes; typing in the box ' +
      'sends the text as UTF-8 instead.';
    const shown = new TextDecoder(encoding).decode(bytes.subarray(0, 65536));
    $('input').value = bytes.length > 65536 ? shown + '\n[... the rest is not shown]' : shown;
  }

  function inputBytes() {
    return loaded !== null ? loaded : new TextEncoder().encode($('input').value);
  }

  let viz = null;
  async function draw(dot, steps) {
    $('picture').textContent = 'Drawing...';
    if (viz === null)
      viz = await window.Viz.instance();
    $('picture').textContent = '';
    if (steps)
      window.bytefiltersStepper.show(dot, (graph) => viz.renderSVGElement(graph));
    else
      $('picture').append(viz.renderSVGElement(dot));
  }

  async function runNow(event) {
    event.preventDefault();
    const program = $('program').value, option = $('option').value;
    const input = inputBytes();
    if (input.length > LIMIT) {
      setState('The input is ' + input.length + ' bytes: this page takes at most ' + LIMIT + '.', false);
      return;
    }
    setState('Running ' + program + ' on ' + input.length + ' bytes...', true);
    $('run').disabled = true;
    // Let the page show that it is running before the run holds it.
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    const started = performance.now();
    try {
      const result = await window.bytefilters.run(program, input, option ? [option] : []);
      const encoding = $('encoding').value;
      showBytes($('stdout'), result.stdout, encoding);
      showBytes($('stderr'), result.stderr, 'utf-8');
      $('status').textContent = String(result.status);
      $('picture').textContent = '';
      window.bytefiltersStepper.hide();
      if ((option === '--dot' || option === '--steps') && result.status === 0)
        await draw(new TextDecoder('utf-8').decode(result.stdout), option === '--steps');
      setState('Done in ' + Math.round(performance.now() - started) + ' ms.', false);
    } catch (e) {
      setState('The run failed: ' + e.message, false);
    } finally {
      $('run').disabled = false;
    }
  }

  async function init() {
    for (const program of window.bytefilters.programs)
      OPTIONS[program] = await window.bytefilters.options(program);
    const examples = window.bytefiltersExamples || [];
    examples.forEach((example, i) => {
      const item = document.createElement('option');
      item.value = String(i);
      item.textContent = example.program + ': ' + example.name;
      $('example').append(item);
    });
    $('example').addEventListener('change', () => {
      const example = examples[Number($('example').value)];
      if (!example) {
        loaded = null;
        return;
      }
      $('program').value = example.program;
      fitOptions();
      $('encoding').value = example.encoding;
      load(hexToBytes(example.input), 'The example ' + example.name, example.encoding);
    });
    $('file').addEventListener('change', async () => {
      const file = $('file').files[0];
      if (file) {
        $('example').value = '';
        load(new Uint8Array(await file.arrayBuffer()), 'The file ' + file.name, 'utf-8');
      }
    });
    $('input').addEventListener('input', () => {
      loaded = null;
      $('example').value = '';
      $('source').textContent = 'Typed text is sent as UTF-8; a file or an example is sent as its bytes.';
    });
    $('program').addEventListener('change', () => {
      fitOptions();
      $('encoding').value = $('program').value === 'balance' ? 'gbk' : 'utf-8';
    });
    $('controls').addEventListener('submit', runNow);
    fitOptions();
    setState('Ready.', false);
    document.body.dataset.ready = 'true';
  }

  init().catch((e) => setState('The programs could not be loaded: ' + e.message, false));
})();
