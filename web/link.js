// The page's address: its fragment holds the program, the option, the
// language, the conversion from GBK, the input (an example's name, or the
// bytes themselves in base64url when they fit), the answer checked (its
// bytes in base64url, when they fit) and the step shown, so that a link
// opens the page on the same run and check at the same step, from a file
// as from any web server.
//   page.link.read(fragment, known)   {values} or {broken}, see read
//   page.link.write(values)           the fragment, '#' first
(function () {
  'use strict';
  const page = window.bytefiltersPage = window.bytefiltersPage || {};

  // Input bytes a link holds at most, and answer bytes.
  const LINKED = 8 * 1024;

  function toBase64(bytes) {
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  // The bytes of base64 in either alphabet, padded or not; null when it is
  // not base64.  A + written into a link by hand reaches the page as a
  // space (a form's encoding), and base64 has no space: it was a +.
  function fromBase64(text) {
    const plain = text.replace(/ /g, '+').replace(/-/g, '+').replace(/_/g, '/').replace(/=+$/, '');
    if (!/^[A-Za-z0-9+/]*$/.test(plain) || plain.length % 4 === 1 || text.length - text.replace(/=+$/, '').length > 2)
      return null;
    const s = atob(plain + '='.repeat((4 - plain.length % 4) % 4));
    return Uint8Array.from(s, (c) => c.charCodeAt(0));
  }

  // Reads a fragment against what the page knows: known.programs,
  // known.languages, known.options[program] and known.examples (names
  // "program/name").  Gives {values: {program, option, lang, gbk, example,
  // input, answer, step}}, each null where the link has none, or {broken:
  // {name, value}}, the first value the page does not know (name 'input' or
  // 'answer': not base64; 'step': not a number from 1).
  function read(fragment, known) {
    const params = new URLSearchParams(fragment.replace(/^#/, ''));
    const values = {};
    for (const name of ['program', 'option', 'lang', 'example', 'input', 'answer', 'step'])
      values[name] = params.has(name) ? params.get(name) : null;
    values.gbk = params.get('gbk') === '1';
    const program = values.program !== null ? values.program : known.programs[0];
    const unknown = [
      ['program', known.programs], ['lang', known.languages], ['example', known.examples],
      ['option', known.programs.includes(program) ? known.options[program] : []],
    ].find(([name, list]) => values[name] !== null && values[name] !== '' && !list.includes(values[name]));
    if (unknown !== undefined)
      return { broken: { name: unknown[0], value: values[unknown[0]] } };
    if (values.step !== null && !/^[1-9][0-9]{0,8}$/.test(values.step))
      return { broken: { name: 'step', value: values.step } };
    values.step = values.step !== null ? Number(values.step) : null;
    for (const name of ['input', 'answer']) {
      if (values[name] !== null) {
        values[name] = fromBase64(values[name]);
        if (values[name] === null)
          return { broken: { name, value: '' } };
      }
    }
    return { values };
  }

  // values: {program, option, lang, gbk, example, input, answer, step};
  // the input and the answer are each left out when larger than a link
  // holds, the step when it is the first.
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
    if (values.answer && values.answer.length <= LINKED)
      params.set('answer', toBase64(values.answer));
    if (values.step > 1)
      params.set('step', String(values.step));
    return '#' + params.toString();
  }

  page.link = { read, write, LINKED };
})();
