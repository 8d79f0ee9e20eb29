// What the page gives to keep: the picture shown as SVG or PNG, every step
// in one ZIP of SVGs, the output and the DOT source.  A picture is kept at
// its own size, whatever the zoom on screen, and named with the program and
// the step: prefixcode-step-3.svg.
//   page.downloads.save(blob, name)
(function () {
  'use strict';
  const page = window.bytefiltersPage = window.bytefiltersPage || {};
  const $ = (id) => document.getElementById(id);

  function save(blob, name) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  // The name of step k's picture (k from 0), or of a --dot run's one.
  function nameOf(k, extension) {
    const result = page.state.result;
    return result.option === '--steps' ? `${result.program}-step-${k + 1}${extension}`
      : result.program + (result.option ? '-' + result.option.slice(2) : '') + extension;
  }

  // The SVG's text at its own size: the zoom on screen set its style only.
  function svgText(svg) {
    const copy = svg.cloneNode(true);
    copy.removeAttribute('style');
    return '<?xml version="1.0" encoding="UTF-8"?>\n' + new XMLSerializer().serializeToString(copy);
  }

  function downloadSvg() {
    const svg = page.picture.shownSvg();
    if (svg !== null)
      save(new Blob([svgText(svg)], { type: 'image/svg+xml' }), nameOf(page.state.step, '.svg'));
  }

  // The picture as PNG, at twice its own size for a sharp print, on white.
  function downloadPng() {
    const svg = page.picture.shownSvg();
    if (svg === null)
      return;
    const size = page.picture.naturalSize(svg), name = nameOf(page.state.step, '.png');
    const image = new Image();
    image.onload = () => {
      const canvas = document.createElement('canvas');
      canvas.width = Math.ceil(size.width * 2);
      canvas.height = Math.ceil(size.height * 2);
      const context = canvas.getContext('2d');
      context.fillStyle = '#fff';
      context.fillRect(0, 0, canvas.width, canvas.height);
      context.drawImage(image, 0, 0, canvas.width, canvas.height);
      canvas.toBlob((png) => save(png, name), 'image/png');
      URL.revokeObjectURL(image.src);
    };
    image.src = URL.createObjectURL(new Blob([svgText(svg)], { type: 'image/svg+xml' }));
  }

  // Every step's SVG in one ZIP, made by fflate in its own workers.
  async function downloadSteps() {
    const result = page.state.result;
    const steps = page.steps.split(result).length;
    const files = {};
    page.say('zipping', { steps }, true);
    for (let k = 0; k < steps; k++) {
      const svg = await page.picture.svgOf(k);
      if (page.state.result !== result)
        return;
      if (svg !== null)
        files[nameOf(k, '.svg')] = new TextEncoder().encode(svgText(svg));
    }
    window.fflate.zip(files, { level: 6 }, (error, zipped) => {
      if (error) {
        page.say('failed', { reason: error.message });
        return;
      }
      save(new Blob([zipped], { type: 'application/zip' }), `${result.program}-steps.zip`);
      page.say('zipped', { files: Object.keys(files).length });
    });
  }

  function init() {
    $('svg').addEventListener('click', downloadSvg);
    $('png').addEventListener('click', downloadPng);
    $('zip').addEventListener('click', downloadSteps);
    $('downloadall').addEventListener('click', () => {
      const result = page.state.result;
      if (result !== null)
        save(new Blob([result.answer.stdout]), result.program + '.out');
    });
    $('downloaddot').addEventListener('click', () => {
      const result = page.state.result;
      if (result !== null && result.dot !== null)
        save(new Blob([result.stdout]), `${result.program}-${result.option.slice(2)}.dot`);
    });
  }

  page.downloads = { save, init };
})();
