// The picture of a --dot or --steps run: each graph laid out once, when it
// is first shown, at its own size times the zoom; Fit, the zooms and the
// downloads as SVG and PNG.
//   page.picture.draw(state)   shows the step the state names, laying it out first
//   page.picture.drawn()       a promise settled once that step is on screen
(function () {
  'use strict';
  const page = window.bytefiltersPage = window.bytefiltersPage || {};
  const $ = (id) => document.getElementById(id);

  // A graph's DOT text drawn at most: Graphviz would hold the page long past it.
  const DRAWN = 512 * 1024;

  // What was laid out for the run shown: step -> element, or null while pending.
  let laid = { result: null, shown: new Map() };
  let waiting = [];

  function note(text) {
    const p = document.createElement('p');
    p.className = 'note';
    p.textContent = text;
    return p;
  }

  function lay(result, k, dot) {
    laid.shown.set(k, null);
    const done = (element) => {
      if (laid.result === result) {
        laid.shown.set(k, element);
        page.redraw();
      }
    };
    if (dot.length > DRAWN) {
      Promise.resolve().then(() => done(note(page.t('tooLargeToDraw', { bytes: dot.length }))));
      return;
    }
    page.layout.svg(dot).then((text) => {
      const svg = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
      done(document.importNode(svg, true));
    }, (e) => done(note(page.t('failed', { reason: e.message }))));
  }

  function draw(state) {
    const result = state.result;
    const has = result !== null && result.dot !== null;
    $('drawing').hidden = !has;
    if (!has) {
      laid = { result: null, shown: new Map() };
      $('picture').replaceChildren();
      page.stepper.draw(state, null);
      settle();
      return;
    }
    if (laid.result !== result)
      laid = { result, shown: new Map() };
    const graphs = page.stepper.graphs(result);
    const k = Math.min(state.step, graphs.length - 1);
    if (!laid.shown.has(k))
      lay(result, k, graphs[k]);
    const shown = laid.shown.get(k);
    if (shown !== null && shown !== undefined) {
      if ($('picture').firstChild !== shown)
        $('picture').replaceChildren(shown);
      zoomTo(state.zoom);
      $('picture').setAttribute('aria-label', result.option === '--steps'
        ? page.t('stepOf', { k: k + 1, n: graphs.length }) + ': ' + page.stepper.labelOf(shown)
        : page.t('pictureOf', { program: result.program, option: result.option }));
      settle();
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
