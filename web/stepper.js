// The stepper: shows the graphs of a --steps run one at a time.  The
// program writes one Graphviz graph a step, each beginning with a line
// "digraph ..."; the stepper cuts the stream there and draws only the
// graph of the step asked for, keeping what it drew for a step revisited.
//   window.bytefiltersStepper.show(dotText, draw, stepOf)
//     draw(dot) gives what to show for a graph: its SVG, or a note;
//     stepOf(k, n) the words "Step K of N"
//   window.bytefiltersStepper.hide()
//   window.bytefiltersStepper.relabel()   after a change of language
(function () {
  'use strict';

  const $ = (id) => document.getElementById(id);
  let graphs = [], drawn = new Map(), drawGraph = null, stepOf = null, current = 0;

  // The graphs of a stream of them, each from its "digraph" line.
  function split(text) {
    const starts = [];
    const re = /^digraph /gm;
    for (let m = re.exec(text); m !== null; m = re.exec(text))
      starts.push(m.index);
    return starts.map((start, i) => text.slice(start, i + 1 < starts.length ? starts[i + 1] : text.length));
  }

  // The lines of the graph's own label, as Graphviz drew them.
  function labelOf(shown) {
    const graph = shown.querySelector ? shown.querySelector('g.graph') : null;
    if (!graph)
      return '';
    return Array.from(graph.children).filter((e) => e.tagName === 'text').map((e) => e.textContent).join(' \u2014 ');
  }

  function relabel() {
    if (graphs.length > 0)
      $('stepcount').textContent = stepOf(current + 1, graphs.length);
  }

  function go(k) {
    if (graphs.length === 0)
      return;
    current = Math.max(0, Math.min(graphs.length - 1, k));
    if (!drawn.has(current))
      drawn.set(current, drawGraph(graphs[current]));
    const shown = drawn.get(current);
    $('picture').replaceChildren(shown);
    $('step').value = String(current + 1);
    relabel();
    $('steplabel').textContent = labelOf(shown);
    $('picture').setAttribute('aria-label', $('stepcount').textContent + ': ' + labelOf(shown));
    $('prev').disabled = current === 0;
    $('next').disabled = current === graphs.length - 1;
    $('picture').dispatchEvent(new Event('drawn'));
  }

  function show(text, draw, steps) {
    graphs = split(text);
    drawn = new Map();
    drawGraph = draw;
    stepOf = steps;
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
    if (target !== $('step') && target.closest && target.closest('input, textarea, select'))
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
  window.bytefiltersStepper = { show, hide, relabel };
})();
