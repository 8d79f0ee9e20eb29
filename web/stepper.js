// The steps of a --steps run, one at a time: the buttons, the slider, the
// keys and Play; beside the picture, what the step did (its sentence, the
// function that acted and that function's pseudocode, the acting line
// marked), the input with the bytes the step read marked, and the legend.
//   page.stepper.draw(state, k, steps)   the stepper, from the state
//   page.stepper.init()
(function () {
  'use strict';
  const page = window.bytefiltersPage = window.bytefiltersPage || {};
  const $ = (id) => document.getElementById(id);

  // Bytes of input shown around those a step read.
  const AROUND = 240;

  let playing = null;   // the timer of Play

  // The pseudocode, each line a span, the acting one marked; the lines are
  // made again only for another function's code.
  let drawnCode = null;
  function drawCode(code, acting) {
    if (code !== drawnCode) {
      drawnCode = code;
      $('stepcode').replaceChildren(...code.replace(/\n$/, '').split('\n').map((text) => {
        const span = document.createElement('span');
        span.textContent = text + '\n';
        return span;
      }));
    }
    Array.from($('stepcode').children).forEach((span, i) => span.classList.toggle('acting', i + 1 === acting));
  }

  // The input around the bytes [offset, offset + length), those marked.
  function drawInput(input, offset, length) {
    const from = Math.max(0, offset - AROUND), to = Math.min(input.length, offset + length + AROUND);
    const part = (a, b) => {
      const span = document.createElement('span');
      page.bytes.showNow(span, input.subarray(a, b), 'utf-8');
      return span;
    };
    const marked = document.createElement('mark');
    marked.append(part(offset, offset + length));
    $('stepinput').replaceChildren(from > 0 ? '\u2026' : '', part(from, offset), marked, part(offset + length, to),
                                   to < input.length ? '\u2026' : '');
    if (marked.scrollIntoView && $('stepinput').scrollHeight > $('stepinput').clientHeight)
      $('stepinput').scrollTop = marked.offsetTop - $('stepinput').offsetTop - $('stepinput').clientHeight / 2;
  }

  let drawnAbout = null;

  function drawInfo(about, input) {
    const has = about.bf_text !== undefined;
    $('stepinfo').hidden = !has;
    if (!has || about === drawnAbout)
      return;
    drawnAbout = about;
    page.setText($('steptext'), about.bf_text);
    page.setText($('stepfunction'), about.bf_function || '');
    drawCode(about.bf_code || '', Number(about.bf_line));
    const read = /^(\d+) (\d+)$/.exec(about.bf_input || '');
    $('stepinputbox').hidden = read === null;
    if (read !== null)
      drawInput(input, Number(read[1]), Number(read[2]));
    page.setText($('steplegend'), about.bf_legend || '');
  }

  function draw(state, k, steps) {
    const result = state.result;
    const stepping = result !== null && result.dot !== null && result.option === '--steps' && steps > 0;
    $('stepper').hidden = !stepping;
    $('zip').hidden = !stepping;
    if (!stepping) {
      $('stepinfo').hidden = true;
      pause();
      return;
    }
    const about = page.steps.about(page.steps.split(result)[k]);
    $('step').max = String(steps);
    $('step').value = String(k + 1);
    const operation = Number(about.bf_operation), operations = Number(about.bf_operations);
    page.setText($('stepcount'), page.t('stepOf', { k: k + 1, n: steps }) +
      (operations && operations !== steps ? ' ' + page.t('operationOf', { k: operation, n: operations }) : ''));
    $('prev').disabled = k === 0;
    $('next').disabled = k === steps - 1;
    // A step button that becomes disabled would drop the focus to the page:
    // the slider keeps it, and the keys still step.  Run and Check, disabled
    // while they work, get it back when they end.
    const focused = document.activeElement;
    if (focused && focused.disabled && (focused === $('prev') || focused === $('next')))
      $('step').focus();
    page.setText($('play'), page.t(state.playing ? 'pause' : 'play'));
    $('speed').value = String(state.speed);
    drawInfo(about, result.input);
    if (state.playing && playing === null)
      playing = setTimeout(advance, 1000 / state.speed);
    if (!state.playing)
      pause();
  }

  function pause() {
    clearTimeout(playing);
    playing = null;
  }

  // Play's next step; it stops at the last.
  function advance() {
    playing = null;
    const last = page.steps.split(page.state.result).length - 1;
    if (!page.state.playing)
      return;
    const k = Math.min(last, page.state.step + 1);
    page.set({ step: k, playing: k < last });
  }

  // Left and right step back and on, Home and End go to the first and the
  // last step, unless a field that takes those keys has them.
  function onKey(event) {
    if ($('stepper').hidden || event.altKey || event.ctrlKey || event.metaKey)
      return;
    const target = event.target;
    if (target !== $('step') && target.closest && target.closest('input, textarea, select'))
      return;
    const k = page.state.step, last = page.steps.split(page.state.result).length - 1;
    const to = { ArrowLeft: k - 1, ArrowRight: k + 1, Home: 0, End: last }[event.key];
    if (to === undefined)
      return;
    event.preventDefault();
    go(to);
  }

  function go(k) {
    const last = page.steps.split(page.state.result).length - 1;
    pause();
    page.set({ step: Math.max(0, Math.min(last, k)), playing: false });
  }

  function init() {
    $('prev').addEventListener('click', () => go(page.state.step - 1));
    $('next').addEventListener('click', () => go(page.state.step + 1));
    $('step').addEventListener('input', () => go(Number($('step').value) - 1));
    $('play').addEventListener('click', () => {
      const last = page.steps.split(page.state.result).length - 1;
      if (page.state.playing)
        page.set({ playing: false });
      else
        page.set({ playing: true, step: page.state.step >= last ? 0 : page.state.step });
    });
    $('speed').addEventListener('change', () => {
      pause();
      page.set({ speed: Number($('speed').value) });
    });
    document.addEventListener('keydown', onKey);
  }

  page.stepper = { draw, init };
})();
