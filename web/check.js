// An answer checked, after a run: the Answer box (its text sent as UTF-8)
// or an answer file (sent as its bytes), and Check, which runs the program
// with --check on the run's input.  The page shows the verdict, from the
// exit status; the report's first line and its rule as the program wrote
// them, in the page's language; the two answers side by side, the first
// byte that differs marked in each; and, where the report names an
// operation of --steps, a button that goes to its step.
//   page.check.draw(state, encoding)   the check, from the state
//   page.check.shown(state)            the check that belongs to the run shown, or null
//   page.check.answerBytes()           the answer to check: a file's or a link's bytes, or the box's text in UTF-8
//   page.check.take(bytes, kind, name) an answer, from a file or a link, into the box
//   page.check.check()                 what Check does
//   page.check.init()
(function () {
  'use strict';
  const page = window.bytefiltersPage = window.bytefiltersPage || {};
  const $ = (id) => document.getElementById(id);

  // Answer shown in the box at most: a larger file is sent whole all the same.
  const BOXED = 65536;
  // Of each answer, the bytes shown before and after the first difference
  // at most, and the lines before and after its line.
  const AROUND = 1024;
  const LINES = 8;
  // The line of the report that names an operation of --steps, its number
  // before the option's name ("See operation 8 of --steps.") or after it
  // ("见 --steps 的第 8 个操作。").
  const STEP = /^\D*?(\d+)\D*--steps\D*$|^\D*--steps\D*?(\d+)\D*$/;

  // A check belongs to the run shown when that run is of its program on
  // its input: a run of --steps for its step keeps it, a run of another
  // input hides it.  The answer is kept for the pair last compared.
  let compared = { result: null, check: null, same: false };
  function shown(state) {
    const { result, check } = state;
    if (result === null || check === null)
      return null;
    if (compared.result !== result || compared.check !== check)
      compared = { result, check, same: result.program === check.program && page.bytes.same(result.input, check.input) };
    return compared.same ? check : null;
  }

  function answerBytes() {
    const state = page.state;
    return state.answerSource !== null ? state.answerSource.bytes : new TextEncoder().encode(state.answerText);
  }

  // An answer's bytes into the box: text where typing it back gives the
  // same bytes (no CR, which a box turns into a line feed, and no byte
  // order mark, which decoding drops), otherwise kept as bytes and shown
  // decoded as the output is.
  function take(bytes, kind, name) {
    const text = page.bytes.decoded(bytes, 'utf-8');
    if (kind === 'link' && text !== null && !text.includes('\r') && page.bytes.same(new TextEncoder().encode(text), bytes)) {
      page.set({ answerText: text, answerSource: null });
      return;
    }
    const boxed = new TextDecoder(page.shownEncoding()).decode(bytes.subarray(0, BOXED));
    page.set({ answerSource: { bytes, kind, name },
               answerText: bytes.length > BOXED ? boxed + '\n' + page.t('restOfInput') : boxed });
  }

  // The report's parts: its first line (where they differ, or that the
  // answer is right), the rule's sentence that follows the caret line
  // under the two answers, and the operation of --steps it names.
  function partsOf(report) {
    const lines = report.replace(/\n$/, '').split('\n');
    const caret = lines.findIndex((line) => /^\s*\^$/.test(line));
    const after = caret >= 0 ? lines.slice(caret + 1) : [];
    const step = after.find((line) => STEP.test(line));
    return {
      first: lines[0] || '',
      rule: after.filter((line) => line !== step).join('\n'),
      operation: step !== undefined ? Number(STEP.exec(step).slice(1).find((n) => n !== undefined)) : null,
    };
  }

  function firstDifference(a, b) {
    let at = 0;
    while (at < a.length && at < b.length && a[at] === b[at])
      at++;
    return at;
  }

  const valid = (bytes, from, to, encoding) => page.bytes.decoded(bytes.subarray(from, to), encoding) !== null;

  // Where the part shown of both answers begins: a few lines before at, at
  // most AROUND bytes, past a character cut there.  The bytes before at
  // are the same in both.
  function startOf(bytes, at, encoding) {
    let from = at, lines = 0;
    while (from > 0 && at - from < AROUND && !(bytes[from - 1] === 10 && ++lines > LINES))
      from--;
    for (let cut = 0; cut < 3 && from > 0 && bytes[from - 1] !== 10 && !valid(bytes, from, at, encoding); cut++)
      from++;
    return from;
  }

  // Where the part shown of an answer ends: a few lines after at, at most
  // AROUND bytes, before a character cut there (the bytes from `end`, past
  // the marked character, shown as characters).
  function endOf(bytes, at, end, encoding) {
    let to = at, lines = 0;
    while (to < bytes.length && to - at < AROUND && !(bytes[to] === 10 && ++lines > LINES))
      to++;
    to = Math.max(end, Math.min(bytes.length, to + (to < bytes.length && bytes[to] === 10 ? 1 : 0)));
    for (let cut = 0; cut < 3 && to > end && to < bytes.length && !valid(bytes, end, to, encoding); cut++)
      to--;
    return to;
  }

  // The character of bytes that holds the byte at `at`, as shown in
  // encoding: [start, end), with the bytes from `from` to start shown as
  // characters too.  The byte alone where no character holds it.
  function characterAt(bytes, from, at, encoding) {
    for (let start = at; start >= Math.max(from, at - 3); start--) {
      for (let end = at + 1; end <= Math.min(bytes.length, start + 4); end++) {
        if (valid(bytes, start, end, encoding) && valid(bytes, from, start, encoding))
          return [start, end];
      }
    }
    return [at, at + 1];
  }

  function part(bytes, from, to, encoding) {
    const span = document.createElement('span');
    page.bytes.showNow(span, bytes.subarray(from, to), encoding);
    return span;
  }

  // Shows bytes from `from` to their part's end in node, the character
  // that holds the byte at `at` marked: "(the end)" marked where the
  // answer ends at `at`.  Unmarked where both answers are the same.
  function showAnswer(node, bytes, from, at, encoding, same) {
    const [start, end] = same || at >= bytes.length ? [at, at] : characterAt(bytes, from, at, encoding);
    const to = endOf(bytes, at, end, encoding);
    const children = [from > 0 ? '\u2026' : ''];
    if (same) {
      children.push(part(bytes, from, to, encoding));
    } else {
      const mark = document.createElement('mark');
      if (at < bytes.length) {
        mark.append(part(bytes, start, end, encoding));
        // A line feed, marked, is seen by its sign.
        mark.classList.toggle('newline', bytes[at] === 10);
      } else {
        mark.className = 'end';
        mark.textContent = page.t('theEnd');
      }
      children.push(part(bytes, from, start, encoding), mark, part(bytes, end, to, encoding));
    }
    children.push(to < bytes.length ? '\u2026' : '');
    node.replaceChildren(...children);
    const mark = node.querySelector('mark');
    if (mark !== null && node.scrollHeight > node.clientHeight)
      node.scrollTop = mark.offsetTop - node.offsetTop - node.clientHeight / 2;
  }

  function drawAnswers(check, encoding) {
    const { exact, given } = check;
    const at = firstDifference(exact, given), same = at === exact.length && at === given.length;
    const from = startOf(exact, at, encoding);
    showAnswer($('exact'), exact, from, at, encoding, same);
    showAnswer($('given'), given, from, at, encoding, same);
  }

  function drawControls(state) {
    if ($('answer').value !== state.answerText)
      $('answer').value = state.answerText;
    const source = state.answerSource;
    page.setText($('answersource'), source === null ? page.t('answerTyped')
      : page.t('loaded', { source: source.kind === 'link' ? page.t('linkAnswerSource') : page.t('fileSource', { name: source.name }),
                           bytes: source.bytes.length }));
  }

  function drawCheck(check, state, encoding) {
    $('checked').hidden = check === null;
    if (check === null)
      return;
    const status = [0, 1, 2].includes(check.status) ? check.status : 2;
    const parts = partsOf(check.report);
    page.setText($('verdict'), page.t('verdict.' + status));
    $('verdict').className = ['right', 'wrong', 'trouble'][status];
    page.setText($('checkwhere'), status === 2 ? check.stderr : status === 1 ? parts.first : '');
    $('checkwhere').hidden = status === 0;
    page.setText($('checkruletext'), parts.rule);
    $('checkrule').hidden = status !== 1 || parts.rule === '';
    $('norule').hidden = status !== 1 || parts.rule !== '';
    $('gostepbox').hidden = status !== 1 || parts.operation === null;
    page.setText($('gostep'), parts.operation !== null ? page.t('goToStep', { n: parts.operation }) : '');
    $('answers').hidden = status === 2;
    const notes = [];
    if (encoding === 'gbk')
      notes.push(page.t(check.program === 'balance' && state.showAs === null ? 'shownAsGbkBalance' : 'shownAsGbk'));
    page.setText($('checknote'), notes.join(' '));
    if (status !== 2 && page.stale('check.answers', check, encoding, state.language))
      drawAnswers(check, encoding);
    page.setText($('report'), check.report);
    page.setText($('checkstatus'), String(check.status));
  }

  // Under the stepper, where the step a check asked for was folded: which
  // step is shown for it.
  function drawWent(state) {
    const went = state.wentTo;
    const here = went !== null && went.result === state.result && went.k === state.step && went.folded;
    page.setText($('drawnote'), here ? page.t('foldedStep', { asked: went.asked, k: went.k + 1, operation: went.operation }) : '');
  }

  function draw(state, encoding) {
    $('checking').hidden = state.result === null;
    $('check').disabled = state.running || state.result === null;
    $('gostep').disabled = state.running;
    if (page.stale('check.controls', state.language, state.answerText, state.answerSource))
      drawControls(state);
    const check = shown(state);
    if (page.stale('check', check, state.language, encoding, state.showAs))
      drawCheck(check, state, encoding);
    drawWent(state);
  }

  function check() {
    if (!$('check').disabled)
      page.running.check(answerBytes());
  }

  // Goes to the step of --steps that the check's report names: in the run
  // shown when it is of --steps, otherwise in a run of --steps on the
  // check's input; the slider then has the focus, the picture in view.
  async function goToStep() {
    const state = page.state, check = shown(state);
    const operation = check !== null ? partsOf(check.report).operation : null;
    if (operation === null || state.running)
      return;
    const result = state.result;
    if (result.option === '--steps' && result.dot !== null) {
      const went = page.steps.nearest(result, operation);
      page.set({ step: went.k, playing: false, wentTo: Object.assign({ result, asked: operation }, went) });
    } else {
      page.set({ program: check.program, option: '--steps' });
      await page.running.run({ operation, input: check.input, inputEncoding: check.inputEncoding });
    }
    if (!$('stepper').hidden) {
      $('drawing').scrollIntoView({ block: 'start' });
      $('step').focus({ preventScroll: true });
    }
  }

  function init() {
    // Typed text is UTF-8: the bytes of a file are sent no more.
    $('answer').addEventListener('input', () => page.set({ answerText: $('answer').value, answerSource: null }));
    $('answerfile').addEventListener('change', async () => {
      const file = $('answerfile').files[0];
      if (file)
        take(new Uint8Array(await file.arrayBuffer()), 'file', file.name);
    });
    $('check').addEventListener('click', check);
    $('gostep').addEventListener('click', goToStep);
  }

  page.check = { draw, shown, answerBytes, take, check, init };
})();
