// The picture of a --dot or --steps run: each graph laid out once, in the
// layout worker, the step shown first and the others after it; shown at its
// own size times the zoom; Fit, the zooms and the downloads as SVG and PNG.
//   page.picture.draw(state)   shows the step the state names, laying it out first
//   page.picture.drawn()       a promise settled once that step is on screen
(function () {
  'use strict';
  const page = window.bytefiltersPage = window.bytefiltersPage || {};
  const $ = (id) => document.getElementById(id);

  // A graph's DOT text laid out at most: past it Graphviz takes minutes.
  const DRAWN = 512 * 1024;

  // What was laid out for the run shown: step -> SVG text, or the note said
  // in its place; step -> the element made of it, once shown.
  let laid = { result: null, text: new Map(), shown: new Map() };
  let waiting = [];

  function note(key, vars) {
    const p = document.createElement('p');
    p.className = 'note';
    p.dataset.key = key;
    p.textContent = page.t(key, vars);
    return p;
  }

  // Asks for step k's layout, first when it is the one to show now.
  function lay(result, k, dot, first) {
    if (laid.text.has(k))
      return;
    if (dot.length > DRAWN) {
      laid.text.set(k, { key: 'tooLargeToDraw', vars: { bytes: dot.length } });
      return;
    }
    page.layout.svg(dot, {}, first).then((text) => {
      if (laid.result === result) {
        laid.text.set(k, text);
        page.redraw();
      }
    }, (e) => {
      if (laid.result === result) {
        laid.text.set(k, e.stopped ? { key: 'drawingStopped' }
          : e.tooLong ? { key: 'tooLongToDraw', vars: { seconds: page.layout.limit / 1000 } }
            : { key: 'failed', vars: { reason: e.message } });
        page.redraw();
      }
    });
  }

  // The element of step k, made of its SVG text the first time it is asked
  // for; undefined while the layout goes on.
  function element(k) {
    if (!laid.shown.has(k) && laid.text.has(k)) {
      const text = laid.text.get(k);
      if (typeof text === 'string') {
        const svg = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
        laid.shown.set(k, document.importNode(svg, true));
      } else {
        laid.shown.set(k, note(text.key, text.vars));
      }
    }
    return laid.shown.get(k);
  }

  // A new run's steps are laid out in the worker, each after the one shown,
  // so that a change of step finds its picture ready.
  function layAll(result, graphs, from) {
    for (let i = 1; i < graphs.length; i++) {
      const k = (from + i) % graphs.length;
      lay(result, k, graphs[k], false);
    }
  }

  function draw(state) {
    const result = state.result;
    const has = result !== null && result.dot !== null;
    $('drawing').hidden = !has;
    if (!has) {
      if (laid.result !== null)
        page.layout.drop();
      laid = { result: null, text: new Map(), shown: new Map() };
      $('picture').replaceChildren();
      page.stepper.draw(state, null);
      settle();
      return;
    }
    const graphs = page.stepper.graphs(result);
    const k = Math.min(state.step, graphs.length - 1);
    if (laid.result !== result) {
      page.layout.drop();
      laid = { result, text: new Map(), shown: new Map() };
      lay(result, k, graphs[k], true);
      layAll(result, graphs, k);
    } else if (!laid.text.has(k)) {
      lay(result, k, graphs[k], true);
    }
    const shown = element(k);
    if (shown !== undefined) {
      if ($('picture').firstChild !== shown)
        $('picture').replaceChildren(shown);
      zoomTo(state.zoom);
      $('picture').setAttribute('aria-label', result.option === '--steps'
        ? page.t('stepOf', { k: k + 1, n: graphs.length }) + ': ' + page.stepper.labelOf(shown)
        : page.t('pictureOf', { program: result.program, option: result.option }));
      if (shown.dataset && shown.dataset.key)
        shown.textContent = page.t(shown.dataset.key, (laid.text.get(k) || {}).vars);
      settle();
      // The next step's element is made after this one is painted, while
      // the page waits for a key.
      requestAnimationFrame(() => setTimeout(() => laid.result === result && element(k + 1), 0));
    }
    page.stepper.draw(state, shown);
  }

  function drawn() {
    return new Promise((resolve) => waiting.push(resolve));
  }

  function settle() {
    const now = waiting;
    waiting = [];
    now.forEach((resolve) => resolve());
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

  function zoomTo(zoom) {
    const svg = shownSvg();
    if (svg === null)
      return;
    const size = naturalSize(svg);
    svg.style.width = size.width * zoom + 'px';
    svg.style.height = size.height * zoom + 'px';
  }

  // The zoom at which the picture shown fills its place's width, at most 2.
  function fitZoom() {
    const svg = shownSvg();
    return svg === null ? 1 : Math.min(2, ($('picture').clientWidth - 4) / naturalSize(svg).width);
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

  function pictureName(extension) {
    const result = page.state.result;
    return result.program + (result.option ? '-' + result.option.slice(2) : '') + extension;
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

  function init() {
    $('fit').addEventListener('click', () => page.set({ zoom: fitZoom() }));
    $('zoomin').addEventListener('click', () => page.set({ zoom: page.state.zoom * 1.25 }));
    $('zoomout').addEventListener('click', () => page.set({ zoom: page.state.zoom / 1.25 }));
    $('svg').addEventListener('click', downloadSvg);
    $('png').addEventListener('click', downloadPng);
  }

  page.picture = { draw, drawn, download, init };
})();
