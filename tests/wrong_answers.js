// Wrong answers as students' programs write them, for the page's tests of
// --check: each with its input, the words of the rule the report must name
// (in English) and the operation of --steps it names, or 0.  `typed`: the
// answer can be typed into a box (UTF-8 text with no CR); the others go in
// as files.  `input` likewise.
'use strict';

const b = (text) => Buffer.from(text, 'latin1');
const utf8 = (text) => Buffer.from(text, 'utf8');
const MATCHED = b('\xC6\xA5\xC5\xE4\xB3\xC9\xB9\xA6\n');   // 匹配成功 in GBK
const UNMATCHED = b('\xC6\xA5\xC5\xE4\xCA\xA7\xB0\xDC\n'); // 匹配失败 in GBK
const WORKED = b('Park Harbor 1.2\nHarbor Mill 0.8\nMill Bridge 2\nHarbor Castle 1.5\nCastle Field 3\nMill Castle 1\n' +
                 'Castle Gate 0.7\nEND! END! 0\nHarbor Field 2\n');
// Byte values from '!' on, value i (i + 2) / 2 times in a row: pairs of
// equal counts, more operations than --steps shows one a step.
const PAIRS = Buffer.concat(Array.from({ length: 60 }, (_, i) => Buffer.alloc((i >> 1) + 1, 0x21 + i)));
// Its answer, the largest counts first, each pair in the order seen; the
// pair of 25 swapped.
const PAIRS_SWAPPED = (() => {
  const lines = [];
  for (let count = 30; count >= 1; count--)
    lines.push(...[2 * count - 2, 2 * count - 1].map((i) => `'${String.fromCharCode(0x21 + i)}' ${count}\n`));
  [lines[10], lines[11]] = [lines[11], lines[10]];
  return b(lines.join(''));
})();

const typable = (bytes) => !bytes.includes(13) && !bytes.includes(0) && utf8(bytes.toString('utf8')).equals(bytes);

const ANSWERS = [
  // A sort that is not stable.
  { program: 'tally', name: 'an unstable sort', input: b('hello\n'), answer: b("'l' 2\n'e' 1\n'h' 1\n'o' 1\n'\\n' 1\n"),
    says: "'h' and 'e' both occur 1 time; 'h' first occurred at position 0, 'e' at 1, so 'h' comes first", step: 8 },
  // A histogram printed as it stands.
  { program: 'tally', name: 'ranked by value', input: b('hello\n'), answer: b("'\\n' 1\n'e' 1\n'h' 1\n'l' 2\n'o' 1\n"),
    says: 'ranks the bytes by their values', step: 7 },
  // Counts kept in one byte.
  { program: 'tally', name: 'a count in one byte', input: b('a'.repeat(300)), answer: b("'a' 44\n"),
    says: "'a' occurs 300 times in the input, but the answer says 44.", step: 0 },
  // Input read as a string, up to its first NUL.
  { program: 'tally', name: 'stopped at NUL', input: b('ab\0ba'), answer: b("'a' 1\n'b' 1\n"),
    says: 'counts only the bytes before the NUL byte at position 2', step: 0 },
  { program: 'tally', name: 'CR LF', input: b('hello\n'), answer: b("'l' 2\r\n'h' 1\r\n'e' 1\r\n'o' 1\r\n'\\n' 1\r\n"),
    says: 'end with a carriage return and a line feed', step: 0 },
  { program: 'tally', name: 'no final line feed', input: b('hello\n'), answer: b("'l' 2\n'h' 1\n'e' 1\n'o' 1\n'\\n' 1"),
    says: 'The line feed at its end is missing', step: 0 },
  // The tie is decided by an operation that --steps folds with others.
  { program: 'tally', name: 'an unstable sort, folded', input: PAIRS, answer: PAIRS_SWAPPED,
    says: "'Q' and 'R' both occur 25 times; 'Q' first occurred at position 600, 'R' at 625, so 'Q' comes first",
    step: 1494 },

  // A heap that takes the leaf first at a tie.
  { program: 'prefixcode', name: 'the leaf before the merged node', input: b('aabbbc'), answer: b('111100010\naabbbc\n9'),
    says: "Merge 2 is the first that goes the other way: #1 (3) is taken before 'b' (3).", step: 8 },
  // Merged nodes kept in a queue, the oldest first.
  { program: 'prefixcode', name: 'the oldest merged node first', input: b('abcd'), answer: b('00011011\nabcd\n8'),
    says: 'takes the oldest merged node first at equal count', step: 7 },
  // Children swapped.
  { program: 'prefixcode', name: 'children swapped', input: b('aabbbc'), answer: b('101000011\naabbbc\n9'),
    says: 'The code puts the second entry taken on the 0 side', step: 7 },
  // Two bits a byte.
  { program: 'prefixcode', name: 'a code of fixed length', input: b('aabbbc'), answer: b('000001010110\naabbbc\n9'),
    says: 'The code is not optimal: the input takes 12 characters in it, and 9 in a Huffman code.', step: 0 },
  // The echo written with its length, not as a string.
  { program: 'prefixcode', name: 'the echo not cut at NUL', input: b('a\0b'), answer: b('10110\na\0b\n5'),
    says: 'The echo goes past the first zero byte', step: 0 },
  { program: 'prefixcode', name: 'a final line feed too many', input: b('aabbbc'), answer: b('010111100\naabbbc\n9\n'),
    says: 'It ends with a line feed too many', step: 0 },

  // The message in UTF-8, as an editor saves it.
  { program: 'balance', name: 'the message in UTF-8', input: b('()'), answer: utf8('匹配成功\n'),
    says: 'The message is written in UTF-8', step: 0 },
  // A stack without a bound.
  { program: 'balance', name: 'a stack without a bound', input: b('('.repeat(31) + ')'.repeat(31)), answer: MATCHED,
    says: "'(' at offset 30 of the word is a 31st opening bracket pending, and the stack holds 30", step: 31 },
  // Bracket kinds ignored.
  { program: 'balance', name: 'kinds ignored', input: b('(]'), answer: MATCHED,
    says: "']' at offset 1 of the word meets '(' on top of the stack", step: 2 },
  // The stack not asked whether it is empty at the end.
  { program: 'balance', name: 'left open', input: b('(('), answer: MATCHED,
    says: "At the end of the word 2 opening brackets are still pending, the innermost '(' from offset 1", step: 3 },
  // The whole line checked, not its first word.
  { program: 'balance', name: 'the whole line', input: b('() )\n'), answer: UNMATCHED,
    says: 'Only the first word is checked, its 2 bytes', step: 0 },

  // Two or more for more than two.
  { program: 'interchange', name: 'two arcs are enough', input: b('A B 1\nA C 1\nB C 1\nA D 1\n'), answer: b('A 3\nB 2\nC 2\n'),
    says: 'B has 2 arcs: a transfer station needs more than two', step: 0 },
  { program: 'interchange', name: 'a station left out', input: WORKED, answer: b('Harbor 3\nCastle 4\n'),
    says: 'Mill has 3 arcs, more than two, but the answer leaves it out', step: 23 },
  // Sorted by count.
  { program: 'interchange', name: 'ranked by arcs', input: WORKED, answer: b('Castle 4\nHarbor 3\nMill 3\n'),
    says: 'The answer orders the stations by their arcs', step: 0 },
  // A record naming one station twice counted once.
  { program: 'interchange', name: 'a loop counted once', input: b('A A 1\nA B 1\nA C 1\n'), answer: b('A 3\n'),
    says: 'The record on line 1 names A twice: it gives A two arcs, one for each end, so A has 4, not 3.', step: 7 },
  // Records read past END!.
  { program: 'interchange', name: 'read past END!', input: WORKED, answer: b('Harbor 4\nMill 3\nCastle 4\n'),
    says: 'The map ends with the record on line 8: the answer reads records after it too.', step: 30 },
  { program: 'interchange', name: 'CR LF', input: WORKED, answer: b('Harbor 3\r\nMill 3\r\nCastle 4\r\n'),
    says: 'carriage return', step: 0 },
].map((c) => Object.assign(c, { typed: typable(c.answer), inputTyped: typable(c.input) }));

module.exports = { ANSWERS };
