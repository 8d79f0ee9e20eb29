// The picture of a --dot or --steps run: each graph laid out once, in the
// layout worker, the step shown first and the others after it; its texts
// fitted to the widths Graphviz gave them, so that none is cut or leaves its
// box whatever font the browser has; shown at its own size times the zoom,
// or fitted to its place step after step once Fit is pressed; the marked
// nodes scrolled into view.
//   page.picture.draw(state)     shows the step the state names, laying it out first
//   page.picture.drawn()         a promise settled once that step is on screen
//   page.picture.svgOf(k)        a promise of step k's SVG element, texts fitted
//   page.picture.shownSvg()      the SVG element on screen, or null
//   page.picture.naturalSize(svg)
(function () {
  'use strict';
  const page = window.bytefiltersPage = window.bytefiltersPage || {};
  const $ = (id) => document.getElementById(id);

  // A graph's DOT text laid out at most: past it Graphviz takes minutes.
  const DRAWN = 512 * 1024;
  // The colour the programs mark what a step touched with.
  const MARK = '#c0392b';

  // What was laid out for the run shown: step -> {svg, texts}, or the note
  // said in its place; step -> the element made of it.
  let laid = { result: null, made: new Map(), shown: new Map(), asked: new Map() };
  let waiting = [];
  let scrolledTo = null;

  function note(key, vars) {
    const p = document.createElement('p');
    p.className = 'note';
    p.dataset.key = key;
    p.dataset.vars = JSON.stringify(vars || {});
    p.textContent = page.t(key, vars);
    return p;
  }

  // Asks for step k's layout, first when it is the one to show now; a
  // promise settled once it is laid out, or given up.
  function lay(k, first) {
    const result = laid.result;
    if (laid.asked.has(k)) {
      if (first && !laid.made.has(k))
        page.layout.svg(page.steps.untitled(page.steps.split(result)[k]), {}, true).catch(() => {});
      return laid.asked.get(k);
    }
    const dot = page.steps.untitled(page.steps.split(result)[k]);
    const settled = (made) => {
      if (laid.result === result) {
        laid.made.set(k, made);
        page.redraw();
      }
    };
    let asked;
    if (dot.length > DRAWN) {
      asked = Promise.resolve().then(() => settled({ key: 'tooLargeToDraw', vars: { bytes: dot.length } }));
    } else {
      asked = page.layout.svg(dot, {}, first).then(settled, (e) => settled(
        e.stopped ? { key: 'drawingStopped' } : e.tooLong ? { key: 'tooLongToDraw', vars: { seconds: page.layout.limit / 1000 } }
          : { key: 'failed', vars: { reason: e.message } }));
    }
    laid.asked.set(k, asked);
    return asked;
  }

  // Fits each text of svg to the width Graphviz gave it, where the browser's
  // font draws it wider: Graphviz sized the boxes around its own measure.
  const canvas = document.createElement('canvas').getContext('2d');
  function fitTexts(svg, texts) {
    // A text is known by where it stands: Graphviz escapes the texts it
    // gives apart, not those of the SVG.
    const widths = new Map();
    for (const [, x, y, width] of texts)
      widths.set(x.toFixed(1) + '|' + y.toFixed(1), width);
    for (const node of svg.querySelectorAll('text')) {
      const key = parseFloat(node.getAttribute('x')).toFixed(1) + '|' + parseFloat(node.getAttribute('y')).toFixed(1);
      const width = widths.get(key);
      if (width === undefined)
        continue;
      canvas.font = [node.getAttribute('font-style'), node.getAttribute('font-weight'),
                     node.getAttribute('font-size') + 'px', node.getAttribute('font-family')].filter(Boolean).join(' ');
      if (canvas.measureText(node.textContent).width > width) {
        node.setAttribute('textLength', String(width));
        node.setAttribute('lengthAdjust', 'spacingAndGlyphs');
      }
    }
    return svg;
  }

  function elementOf(made) {
    if (made.svg === undefined)
      return note(made.key, made.vars);
    const svg = new DOMParser().parseFromString(made.svg, 'image/svg+xml').documentElement;
    return fitTexts(document.importNode(svg, true), made.texts);
  }

  // The element of step k, made the first time it is asked for; undefined
  // while the layout goes on.
  function element(k) {
    if (!laid.shown.has(k) && laid.made.has(k))
      laid.shown.set(k, elementOf(laid.made.get(k)));
    return laid.shown.get(k);
  }

  // Step k's SVG, fitted; for the downloads.  Null where it has none.
  async function svgOf(k) {
    await lay(k, false);
    const made = laid.made.get(k);
    return made && made.svg !== undefined ? element(k) : null;
  }

  function draw(state) {
    const result = state.result;
    const has = result !== null && result.dot !== null;
    $('drawing').hidden = !has;
    if (!has) {
      if (laid.result !== null)
        page.layout.drop();
      laid = { result: null, made: new Map(), shown: new Map(), asked: new Map() };
      $('picture').replaceChildren();
      page.stepper.draw(state, 0, 0);
      settle();
      return;
    }
    const graphs = page.steps.split(result);
    const k = Math.min(state.step, graphs.length - 1);
    if (laid.result !== result) {
      page.layout.drop();
      laid = { result, made: new Map(), shown: new Map(), asked: new Map() };
      scrolledTo = null;
      lay(k, true);
      // The other steps are laid out in the worker after it, each after the
      // one before, so that a change of step finds its picture ready.
      for (let i = 1; i < graphs.length; i++)
        lay((k + i) % graphs.length, false);
    } else {
      lay(k, true);
    }
    const shown = element(k);
    if (shown !== undefined) {
      if ($('picture').firstChild !== shown)
        $('picture').replaceChildren(shown);
      if (shown.dataset.key !== undefined)
        page.setText(shown, page.t(shown.dataset.key, JSON.parse(shown.dataset.vars)));
      zoomTo(state.fit ? fitZoom() : state.zoom);
      if (scrolledTo !== shown) {
        scrolledTo = shown;
        showMarked(shown);
      }
      const about = page.steps.about(graphs[k]);
      $('picture').setAttribute('aria-label', about.bf_text || (result.option === '--steps'
        ? page.t('stepOf', { k: k + 1, n: graphs.length })
        : page.t('pictureOf', { program: result.program, option: result.option })));
      settle();
      // The next step's element is made once the page is idle, this one
      // painted, while it waits for a key.
      requestIdleCallback(() => laid.result === result && k + 1 < graphs.length && element(k + 1), { timeout: 1000 });
    }
    page.stepper.draw(state, k, graphs.length);
  }

  function drawn() {
    return new Promise((resolve) => waiting.push(resolve));
  }

  function settle() {
    const now = waiting;
    waiting = [];
    now.forEach((resolve) => resolve());
  }

  // Scrolls the picture's place so that every node or edge the step marked
  // is in view, unless it is already.
  function showMarked(svg) {
    if (!svg.querySelectorAll)
      return;
    const marked = Array.from(svg.querySelectorAll(`g.node, g.edge, g.cluster`))
      .filter((g) => g.querySelector(`[stroke="${MARK}"], [fill="${MARK}"]`) !== null);
    if (marked.length === 0)
      return;
    const place = $('picture'), room = place.getBoundingClientRect();
    const boxes = marked.map((g) => g.getBoundingClientRect());
    const box = {
      left: Math.min(...boxes.map((b) => b.left)), right: Math.max(...boxes.map((b) => b.right)),
      top: Math.min(...boxes.map((b) => b.top)), bottom: Math.max(...boxes.map((b) => b.bottom)),
    };
    const inView = box.left >= room.left && box.right <= room.right && box.top >= room.top && box.bottom <= room.bottom;
    if (!inView) {
      place.scrollLeft += (box.left + box.right) / 2 - (room.left + room.right) / 2;
      place.scrollTop += (box.top + box.bottom) / 2 - (room.top + room.bottom) / 2;
    }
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

  // The zoom at which the picture shown fits its place, at most 2.
  function fitZoom() {
    const svg = shownSvg();
    if (svg === null)
      return 1;
    const size = naturalSize(svg), place = $('picture');
    const height = Math.max(200, window.innerHeight * 0.85 - 4);
    return Math.min(2, (place.clientWidth - 4) / size.width, height / size.height);
  }

  function init() {
    $('fit').addEventListener('click', () => page.set({ fit: true }));
    $('zoomin').addEventListener('click', () => page.set({ fit: false, zoom: (page.state.fit ? fitZoom() : page.state.zoom) * 1.25 }));
    $('zoomout').addEventListener('click', () => page.set({ fit: false, zoom: (page.state.fit ? fitZoom() : page.state.zoom) / 1.25 }));
  }

  page.picture = { draw, drawn, svgOf, shownSvg, naturalSize, init, MARK };
})();
