// Graphviz's layout of a graph, as SVG text.
//   page.layout.svg(dot)   a promise of the SVG text of the graph
(function () {
  'use strict';
  const page = window.bytefiltersPage = window.bytefiltersPage || {};

  let viz = null;

  async function svg(dot) {
    if (viz === null)
      viz = await window.Viz.instance();
    return viz.renderString(dot, { format: 'svg' });
  }

  page.layout = { svg };
})();
