// The page's address: its fragment holds the program, the option, the
// language, the conversion from GBK and the input (an example's name, or
// the bytes themselves in base64url when they fit), so that a link opens
// the page on the same run, from a file as from any web server.
//   page.link.read(fragment)   {program, option, lang, gbk, example, input}
//   page.link.write(values)    the fragment, '#' first
(function () {
  'use strict';
  const page = window.bytefiltersPage = window.bytefiltersPage || {};

  // Input bytes a link holds at most.
  const LINKED = 8 * 1024;

  function toBase64(bytes) {
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function fromBase64(text) {
    const s = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    return Uint8Array.from(s, (c) => c.charCodeAt(0));
  }

  function read(fragment) {
    const params = new URLSearchParams(fragment.replace(/^#/, ''));
    const values = {};
    for (const name of ['program', 'option', 'lang', 'example'])
      values[name] = params.has(name) ? params.get(name) : null;
    values.gbk = params.get('gbk') === '1';
    values.input = params.has('input') ? fromBase64(params.get('input')) : null;
    return values;
  }

  // values: {program, option, lang, gbk, example, input}; the input is left
  // out when it is larger than a link holds.
  function write(values) {
    const params = new URLSearchParams();
    params.set('program', values.program);
    if (values.option)
      params.set('option', values.option);
    params.set('lang', values.lang);
    if (values.gbk)
      params.set('gbk', '1');
    if (values.example)
      params.set('example', values.example);
    else if (values.input && values.input.length <= LINKED)
      params.set('input', toBase64(values.input));
    return '#' + params.toString();
  }

  page.link = { read, write, LINKED };
})();
