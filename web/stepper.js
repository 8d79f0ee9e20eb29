// The stepper: shows the graphs of a --steps run one at a time.  The
// program writes one Graphviz graph a step, each beginning with a line
// "digraph ..."; the stepper cuts the stream there and draws only the
// graph of the step asked for, keeping what it drew for a step revisited.
//   window.bytefiltersStepper.show(dotText, draw)   draw(dot) gives an SVG element
//   window.bytefiltersStepper.hide()
(function () {
  'use strict';

  const $ = (id) => document.getElementById(id);
  let graphs = [], drawn = new Map(), drawGraph = null, current = 0;

  // The graphs of a stream of them, each from its "digraph" line.
  function split(text) {
    const starts = [];
    const re = /^digraph /gm;
    for (let m = re.exec(text); m !== null; m = re.exec(text))
      starts.push(m.index);
    return starts.map((start, i) => text.slice(start, i + 1 < starts.length ? starts[i + 1] : text.length));
  }

  // The lines of the graph's own label, as Graphviz drew them.
  function labelOf(svg) {
    const graph = svg.querySelector('g.graph');
    if (!graph)
      return '';
    return Array.from(graph.children).filter((e) => e.tagName === 'text').map((e) => e.textContent).join(' \u2014 ');
  }

  function go(k) {
    if (graphs.length === 0)
      return;
    current = Math.max(0, Math.min(graphs.length - 1, k));
    if (!drawn.has(current))
      drawn.set(current, drawGraph(graphs[current]));
    const svg = drawn.get(current);
    $('picture').replaceChildren(svg);
    $('picture').setAttribute('aria-label', 'Step ' + (current + 1) + ': ' + labelOf(svg));
    $('step').value = String(current + 1);
    $('stepcount').textContent = 'Step ' + (current + 1) + ' of ' + graphs.length;
    $('steplabel').textContent = labelOf(svg);
    $('prev').disabled = current === 0;
    $('next').disabled = current === graphs.length - 1;
  }

  function show(text, draw) {
    graphs = split(text);
    drawn = new Map();
    drawGraph = draw;
    $('step').max = String(Math.max(1, graphs.length));
    $('stepper').hidden = graphs.length === 0;
    go(0);
  }

  function hide() {
    graphs = [];
    drawn = new Map();
    $('stepper').hidden = true;
  }

  // Left and right step back and on, Home and End go to the first and the
  // last step, unless a field that takes those keys has them.
  function onKey(event) {
    if ($('stepper').hidden || event.altKey || event.ctrlKey || event.metaKey)
      return;
    const target = event.target;
    if (target !== $('step') && target.closest('input, textarea, select'))
      return;
    const to = { ArrowLeft: current - 1, ArrowRight: current + 1, Home: 0, End: graphs.length - 1 }[event.key];
    if (to === undefined)
      return;
    event.preventDefault();
    go(to);
  }

  function init() {
    $('prev').addEventListener('click', () => go(current - 1));
    $('next').addEventListener('click', () => go(current + 1));
    $('step').addEventListener('input', () => go(Number($('step').value) - 1));
    document.addEventListener('keydown', onKey);
  }

  init();
  window.bytefiltersStepper = { show, hide };
})();
