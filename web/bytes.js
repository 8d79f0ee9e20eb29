// Bytes shown as text: decoded in an encoding where they are valid in it,
// byte by byte otherwise, every control character but the line feed and
// the tab made visible as \xHH.
//   page.bytes.decoded(bytes, encoding)     the text, or null where not valid
//   page.bytes.show(node, bytes, encoding, cut)
//   page.bytes.fromHex(hex)
(function () {
  'use strict';
  const page = window.bytefiltersPage = window.bytefiltersPage || {};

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

  function decoded(bytes, encoding) {
    try {
      return new TextDecoder(encoding, { fatal: true }).decode(bytes);
    } catch (e) {
      return null;
    }
  }

  // Shows bytes in node, decoded as encoding when they are valid in it,
  // otherwise byte by byte: printable ASCII as it is, the rest as \xHH.  A
  // part cut from a longer output may end inside a character: up to three
  // bytes are left off for it.
  function show(node, bytes, encoding, cut) {
    node.textContent = '';
    for (let end = bytes.length; end >= bytes.length - (cut ? 3 : 0) && end >= 0; end--) {
      const text = decoded(bytes.subarray(0, end), encoding);
      if (text !== null) {
        appendText(node, text);
        return;
      }
    }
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

  function fromHex(hex) {
    const bytes = new Uint8Array(hex.length / 2);
    for (let i = 0; i < bytes.length; i++)
      bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
    return bytes;
  }

  page.bytes = { decoded, show, fromHex };
})();
