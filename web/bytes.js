// Bytes shown as text: decoded in an encoding where they are valid in it,
// byte by byte otherwise, every control character but the line feed and
// the tab made visible as \xHH.  A large text is shown in parts, the first
// at once and the others in later tasks, so that the page never holds long.
//   page.bytes.decoded(bytes, encoding)     the text, or null where not valid
//   page.bytes.show(node, bytes, encoding, cut)   a promise, settled once all is shown
//   page.bytes.showNow(node, bytes, encoding)     a few bytes, at once
//   page.bytes.fromHex(hex)
//   page.bytes.same(a, b)                   whether two Uint8Arrays hold the same bytes
(function () {
  'use strict';
  const page = window.bytefiltersPage = window.bytefiltersPage || {};

  // Characters a part holds at most (bytes shown one by one, a quarter of
  // that: each may be a \xHH of its own), and the time a task gives to
  // making parts: each part is one block, laid out on its own.
  const PART = 16384;
  const BYTE_PART = 4096;
  const SLICE_MS = 12;

  function hexOf(b) {
    return '\\x' + b.toString(16).toUpperCase().padStart(2, '0');
  }

  function byteSpan(b) {
    const span = document.createElement('span');
    span.className = 'byte';
    span.textContent = hexOf(b);
    return span;
  }

  // Appends text to node, each control character but the line feed and the
  // tab made visible as \xHH.  The text between them goes in whole.
  function appendText(node, text) {
    const parts = text.split(/([\x00-\x08\x0B-\x1F\x7F])/);
    for (let i = 0; i < parts.length; i++) {
      if (i % 2 === 0)
        node.append(parts[i]);
      else
        node.append(byteSpan(parts[i].charCodeAt(0)));
    }
  }

  // Appends bytes to node: printable ASCII, the line feed and the tab as
  // they are, every other byte as \xHH.
  function appendBytes(node, bytes) {
    let plain = '';
    for (const b of bytes) {
      if ((b >= 0x20 && b < 0x7F) || b === 0x0A || b === 0x09) {
        plain += String.fromCharCode(b);
      } else {
        node.append(plain, byteSpan(b));
        plain = '';
      }
    }
    node.append(plain);
  }

  function decoded(bytes, encoding) {
    try {
      return new TextDecoder(encoding, { fatal: true }).decode(bytes);
    } catch (e) {
      return null;
    }
  }

  // Where the part that starts at `at` of a text (or bytes) of `length`
  // ends: after its last line feed, or where a line longer than a part is
  // cut, at a whole number of rows of `row` characters, so that the cut
  // falls where the line wraps anyway.  `newline(i)` says whether i is a
  // line feed.
  function partEnd(at, length, newline, row, part) {
    if (length - at <= part)
      return length;
    for (let i = at + part - 1; i > at; i--)
      if (newline(i))
        return i + 1;
    return at + Math.max(row, part - part % row);
  }

  // The characters a row of node holds: a line longer than that wraps.
  function rowOf(node) {
    const probe = document.createElement('span');
    probe.textContent = '0'.repeat(64);
    node.append(probe);
    const width = probe.getBoundingClientRect().width / 64;
    const room = node.clientWidth - 16;
    probe.remove();
    return width > 0 && room > width ? Math.floor(room / width) : 80;
  }

  let shows = new WeakMap();   // node -> the show going on in it

  // Copying from parts gives the text shown, without the line break a
  // browser puts between blocks.
  function copyWhole(event) {
    const selection = document.getSelection();
    if (selection === null || selection.rangeCount === 0)
      return;
    event.clipboardData.setData('text/plain', selection.getRangeAt(0).cloneContents().textContent);
    event.preventDefault();
  }

  // Shows bytes in node, decoded as encoding when they are valid in it,
  // otherwise byte by byte.  A part cut from a longer output may end inside
  // a character: up to three bytes are left off for it.
  function show(node, bytes, encoding, cut) {
    node.textContent = '';
    if (!shows.has(node))
      node.addEventListener('copy', copyWhole);
    const token = {};
    shows.set(node, token);
    let text = null;
    for (let end = bytes.length; end >= bytes.length - (cut ? 3 : 0) && end >= 0 && text === null; end--)
      text = decoded(bytes.subarray(0, end), encoding);
    const length = text !== null ? text.length : bytes.length;
    const newline = text !== null ? (i) => text.charCodeAt(i) === 10 : (i) => bytes[i] === 10;
    const row = length > PART ? rowOf(node) : 80;
    let at = 0;
    // Makes parts until the task's time is up; true when all are made.
    const makeParts = () => {
      const started = performance.now();
      while (at < length && performance.now() - started < SLICE_MS) {
        let end = partEnd(at, length, newline, row, text !== null ? PART : BYTE_PART);
        // A character of two UTF-16 units stays whole.
        if (text !== null && end < length && (text.charCodeAt(end) & 0xFC00) === 0xDC00)
          end++;
        const part = document.createElement('div');
        if (text !== null)
          appendText(part, text.slice(at, end));
        else
          appendBytes(part, bytes.subarray(at, end));
        // Parts after the first two are laid out only once scrolled to;
        // until then each stands in at about its height.
        if (node.childElementCount >= 2) {
          let rows = 0;
          for (let i = at, start = at; i <= end; i++) {
            if (i === end || newline(i)) {
              rows += Math.max(1, Math.ceil((i - start) / row));
              start = i + 1;
            }
          }
          part.className = 'far';
          part.style.containIntrinsicSize = `auto ${rows * 1.2}em`;
        }
        node.append(part);
        at = end;
      }
      return at >= length;
    };
    if (makeParts())
      return Promise.resolve();
    return new Promise((resolve) => {
      const next = () => {
        if (shows.get(node) !== token || makeParts())
          resolve();
        else
          setTimeout(next, 0);
      };
      setTimeout(next, 0);
    });
  }

  // Shows a few bytes in node at once, as show does.
  function showNow(node, bytes, encoding) {
    node.textContent = '';
    const text = decoded(bytes, encoding);
    if (text !== null)
      appendText(node, text);
    else
      appendBytes(node, bytes);
  }

  function fromHex(hex) {
    const bytes = new Uint8Array(hex.length / 2);
    for (let i = 0; i < bytes.length; i++)
      bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
    return bytes;
  }

  function same(a, b) {
    if (a === b)
      return true;
    if (a.length !== b.length)
      return false;
    for (let i = 0; i < a.length; i++)
      if (a[i] !== b[i])
        return false;
    return true;
  }

  page.bytes = { decoded, show, showNow, fromHex, same };
})();
