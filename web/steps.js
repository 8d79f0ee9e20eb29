// The graphs of a --dot or --steps run, and what each step says of itself.
// A --steps run writes one Graphviz graph a step, each from a line
// "digraph stepK {"; its second line holds the step's own attributes,
//   graph [bf_step="3", bf_steps="9", bf_kind="merge", bf_text="..." + "...", ...];
// and its third line the graph's own title, graph [label="..."], which the
// page draws beside the picture instead of in it.
//   page.steps.split(result)        the graphs, one a step (a --dot run's one)
//   page.steps.about(graph)         the step's attributes: {bf_text: ..., ...}
//   page.steps.untitled(graph)      the graph without its title line
//   page.steps.nearest(result, n)   the step that shows operation n, {k, operation, folded}
(function () {
  'use strict';
  const page = window.bytefiltersPage = window.bytefiltersPage || {};

  let cut = { result: null, graphs: [] };

  function split(result) {
    if (cut.result !== result) {
      const text = result.dot;
      let graphs = [text];
      if (result.option === '--steps') {
        const starts = [];
        const re = /^digraph /gm;
        for (let m = re.exec(text); m !== null; m = re.exec(text))
          starts.push(m.index);
        graphs = starts.map((start, i) => text.slice(start, i + 1 < starts.length ? starts[i + 1] : text.length));
      }
      cut = { result, graphs };
    }
    return cut.graphs;
  }

  // Line n (from 0) of a graph, and where it starts and ends.
  function line(graph, n) {
    let start = 0;
    for (let i = 0; i < n; i++) {
      const next = graph.indexOf('\n', start);
      if (next < 0)
        return { text: '', start: graph.length, end: graph.length };
      start = next + 1;
    }
    const end = graph.indexOf('\n', start);
    return { text: graph.slice(start, end < 0 ? graph.length : end), start, end: end < 0 ? graph.length : end + 1 };
  }

  // A value of quoted strings joined by +, its escapes \", \\ and \n read.
  function unquote(value) {
    return Array.from(value.matchAll(/"((?:[^"\\]|\\.)*)"/g), (m) => m[1]).join('')
      .replace(/\\(.)/g, (_, c) => (c === 'n' ? '\n' : c));
  }

  const known = new Map();
  function about(graph) {
    if (!known.has(graph)) {
      const second = line(graph, 1).text;
      const found = {};
      if (/^\s*graph \[bf_/.test(second)) {
        for (const m of second.matchAll(/(\w+)=((?:"(?:[^"\\]|\\.)*"(?:\s*\+\s*)?)+)/g))
          found[m[1]] = unquote(m[2]);
      }
      if (known.size > 4000)
        known.clear();
      known.set(graph, found);
    }
    return known.get(graph);
  }

  // The graph with the label of its third line emptied, when its second
  // holds the step's attributes: the page says the step beside the picture.
  function untitled(graph) {
    const third = line(graph, 2);
    if (!/^\s*graph \[/.test(third.text) || !/^\s*graph \[bf_/.test(line(graph, 1).text))
      return graph;
    const emptied = third.text.replace(/\blabel=("(?:[^"\\]|\\.)*"(?:\s*\+\s*"(?:[^"\\]|\\.)*")*)/, 'label=""');
    return graph.slice(0, third.start) + emptied + '\n' + graph.slice(third.end);
  }

  // The step (k, from 0) whose bf_operation is n; where n was folded with
  // others into one step, the step whose operation is nearest to n, the
  // earlier of two as near.
  function nearest(result, n) {
    let best = { k: 0, operation: null, folded: true };
    split(result).forEach((graph, k) => {
      const operation = Number(about(graph).bf_operation);
      if (best.operation === null || Math.abs(operation - n) < Math.abs(best.operation - n))
        best = { k, operation, folded: operation !== n };
    });
    return best;
  }

  page.steps = { split, about, untitled, nearest };
})();
