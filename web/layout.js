// Graphviz's layout of a graph, as SVG text, made in a worker: however long
// a layout takes, the page goes on answering, Stop ends it at once, and a
// layout past the time limit is given up.  One graph is laid out at a time,
// in the order asked, those asked first ahead of the others.
//   page.layout.svg(dot, options, first)   a promise of {svg, texts}: the
//     SVG text, and [text, x, y, width] of each text as Graphviz measured it;
//     it rejects with error.stopped or error.tooLong when given up
//   page.layout.drop()    forgets the layouts waiting (each rejects, stopped)
//   page.layout.stop()    the same, and ends the one going on
//   page.layout.busy()    whether one is going on or waiting
//   page.layout.limit     the time limit of one layout, in ms
(function () {
  'use strict';
  const page = window.bytefiltersPage = window.bytefiltersPage || {};

  let url = null, worker = null;
  let going = null;   // the job being laid out: {dot, options, resolve, reject, timer}
  let waiting = [];

  // The worker's own part, after Graphviz: lays out each graph it is sent,
  // and gives its SVG and the width Graphviz gave each text, [text, x, y,
  // width] in the SVG's own units, which the page fits its fonts to.
  function layOut() {
    let viz = null;
    const texts = (json) => {
      const found = [];
      const take = (object) => {
        for (const name of ['_ldraw_', '_hldraw_', '_tldraw_'])
          for (const op of object[name] || [])
            if (op.op === 'T')
              found.push([op.text, op.pt[0], -op.pt[1], op.width]);
      };
      take(json);
      (json.objects || []).forEach(take);
      (json.edges || []).forEach(take);
      return found;
    };
    onmessage = async (event) => {
      try {
        if (viz === null)
          viz = await self.Viz.instance();
        const made = viz.renderFormats(event.data.dot, ['svg', 'json'], event.data.options);
        if (made.status !== 'success')
          throw new Error(made.errors.map((e) => e.message).join(' '));
        postMessage({ svg: made.output.svg, texts: texts(JSON.parse(made.output.json)) });
      } catch (error) {
        postMessage({ error: String((error && error.message) || error) });
      }
    };
  }

  function start() {
    if (url === null) {
      const parts = ['(', window.bytefiltersViz.toString(), ').call(self);\n(', layOut.toString(), ')();\n'];
      url = URL.createObjectURL(new Blob(parts, { type: 'text/javascript' }));
    }
    worker = new Worker(url);
    worker.onmessage = (event) => finish(event.data);
    worker.onerror = (event) => {
      event.preventDefault();
      finish({ error: event.message });
    };
  }

  function failure(words, flag) {
    return Object.assign(new Error(words), { [flag]: true });
  }

  function next() {
    if (going !== null || waiting.length === 0)
      return;
    if (worker === null)
      start();
    going = waiting.shift();
    const job = going;
    job.timer = setTimeout(() => {
      end();
      job.reject(failure('the layout took too long', 'tooLong'));
      next();
    }, page.layout.limit);
    worker.postMessage({ dot: job.dot, options: job.options });
  }

  function finish(answer) {
    const job = going;
    going = null;
    if (job === null)
      return;
    clearTimeout(job.timer);
    if (answer.error !== undefined)
      job.reject(new Error(answer.error));
    else
      job.resolve({ svg: answer.svg, texts: answer.texts });
    next();
  }

  // Ends the worker, and the layout going on with it.
  function end() {
    if (worker !== null)
      worker.terminate();
    worker = null;
    if (going !== null)
      clearTimeout(going.timer);
    going = null;
  }

  function svg(dot, options, first) {
    if (going !== null && going.dot === dot)
      return going.promise;
    const known = waiting.find((job) => job.dot === dot);
    if (known !== undefined) {
      if (first)
        waiting = [known].concat(waiting.filter((job) => job !== known));
      return known.promise;
    }
    const job = { dot, options: options || {} };
    job.promise = new Promise((resolve, reject) => Object.assign(job, { resolve, reject }));
    if (first)
      waiting.unshift(job);
    else
      waiting.push(job);
    next();
    return job.promise;
  }

  function drop() {
    const dropped = waiting;
    waiting = [];
    dropped.forEach((job) => job.reject(failure('stopped', 'stopped')));
  }

  function stop() {
    const job = going;
    end();
    if (job !== null)
      job.reject(failure('stopped', 'stopped'));
    drop();
  }

  page.layout = { svg, drop, stop, busy: () => going !== null || waiting.length > 0, limit: 20000 };
})();
