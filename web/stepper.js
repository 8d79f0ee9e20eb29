// The steps of a --steps run: the program writes one Graphviz graph a step,
// each beginning with a line "digraph ..."; the page shows one at a time.
//   page.stepper.graphs(result)   the graphs of a run's DOT, one a step
//   page.stepper.draw(state)      the stepper's controls, from the state
//   page.stepper.labelOf(svg)     the lines of a graph's own label
(function () {
  'use strict';
  const page = window.bytefiltersPage = window.bytefiltersPage || {};
  const $ = (id) => document.getElementById(id);

  let split = { result: null, graphs: [] };

  // The graphs of a stream of them, each from its "digraph" line; a --dot
  // run's one graph whole.
  function graphs(result) {
    if (split.result !== result) {
      const text = result.dot;
      let list = [text];
      if (result.option === '--steps') {
        const starts = [];
        const re = /^digraph /gm;
        for (let m = re.exec(text); m !== null; m = re.exec(text))
          starts.push(m.index);
        list = starts.map((start, i) => text.slice(start, i + 1 < starts.length ? starts[i + 1] : text.length));
      }
      split = { result, graphs: list };
    }
    return split.graphs;
  }

  function labelOf(shown) {
    const graph = shown && shown.querySelector ? shown.querySelector('g.graph') : null;
    if (!graph)
      return '';
    return Array.from(graph.children).filter((e) => e.tagName === 'text').map((e) => e.textContent).join(' \u2014 ');
  }

  // The step's controls: hidden but for a --steps run.
  function draw(state, shown) {
    const steps = state.result !== null && state.result.dot !== null && state.result.option === '--steps'
      ? graphs(state.result).length : 0;
    $('stepper').hidden = steps === 0;
    if (steps === 0)
      return;
    const k = state.step;
    $('step').max = String(steps);
    $('step').value = String(k + 1);
    $('stepcount').textContent = page.t('stepOf', { k: k + 1, n: steps });
    $('steplabel').textContent = labelOf(shown);
    $('prev').disabled = k === 0;
    $('next').disabled = k === steps - 1;
  }

  // Left and right step back and on, Home and End go to the first and the
  // last step, unless a field that takes those keys has them.
  function onKey(event) {
    if ($('stepper').hidden || event.altKey || event.ctrlKey || event.metaKey)
      return;
    const target = event.target;
    if (target !== $('step') && target.closest && target.closest('input, textarea, select'))
      return;
    const k = page.state.step, last = graphs(page.state.result).length - 1;
    const to = { ArrowLeft: k - 1, ArrowRight: k + 1, Home: 0, End: last }[event.key];
    if (to === undefined)
      return;
    event.preventDefault();
    go(to);
  }

  function go(k) {
    const last = graphs(page.state.result).length - 1;
    page.set({ step: Math.max(0, Math.min(last, k)) });
  }

  function init() {
    $('prev').addEventListener('click', () => go(page.state.step - 1));
    $('next').addEventListener('click', () => go(page.state.step + 1));
    $('step').addEventListener('input', () => go(Number($('step').value) - 1));
    document.addEventListener('keydown', onKey);
  }

  page.stepper = { graphs, draw, labelOf, init };
})();
