/*
 * Checks a program's answer against the exact one, then reports where the two first differ and
 * which rule the answer breaks. checkAnswer reads standard input through a replay, so that the
 * program's own answer function can read the same bytes again. It makes the exact answer in
 * memory, reads the given one from a file and, when they differ, lets diagnoseAnswer name a rule.
 * writeCheckReport then prints the first difference with context and a caret. The sentences come
 * from commonWords, indexed by CommonText and, for the common rules, by rule number counted on
 * from TEXT_RULES, so the table's order must follow both enums.
 */
#include "answer.h"

#include <cerrno>
#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <err.h>
#include <fcntl.h>
#include <unistd.h>

#include "blockread.h"
#include "replay.h"
#include "util.h"

// Each entry holds one sentence in two languages, and its {n} marks take the values passed with
// it. The first six entries follow CommonText, and the five rule sentences follow CommonRule from
// RULE_CR_LF, so RULE_TEXT_AFTER (5) reads entry 6 + 5 - 1 = 10, the last.
static const Words commonWords[] = {
    // The report.
    {"The answer is exactly right: every byte is the exact answer's.", "答案完全正确：每个字节都与标准答案相同。"},
    {"The answers differ at line {0}, column {1} (byte {2}):", "两个答案在第 {0} 行第 {1} 列（第 {2} 个字节）处不同："},
    {"  expected: ", "  应为：    "},
    {"  given:    ", "  给出：    "},
    {"See operation {0} of --steps.", "见 --steps 的第 {0} 个操作。"},
    {"(the end)", "（结尾）"},
    // The rules every answer can break.
    {"Its lines end with a carriage return and a line feed (CR LF, as programs on Windows write them): the exact "
     "answer's lines end with the line feed alone.",
     "它的每行以回车加换行（CR LF，Windows 上的程序这样写）结束：标准答案的每行只以换行结束。"},
    {"The line feed at its end is missing: the exact answer's last line ends with one.",
     "它结尾缺少换行：标准答案的最后一行以换行结束。"},
    {"It ends with a line feed too many: the exact answer has none after its last byte.",
     "它结尾多了一个换行：标准答案的最后一个字节之后没有换行。"},
    {"It writes '{0}' before the answer: the program must write its answer alone, with no prompt and no heading.",
     "它在答案之前写了 '{0}'：程序只能写答案本身，不能有提示或标题。"},
    {"It writes '{0}' after the answer: nothing may follow it.", "它在答案之后写了 '{0}'：答案之后不能再有任何内容。"},
};

enum CommonText {
    TEXT_SAME,
    TEXT_DIFFER,
    TEXT_EXPECTED,
    TEXT_GIVEN,
    TEXT_STEP,
    TEXT_END,
    TEXT_RULES, // the words of RULE_CR_LF and the rules after it, in their order
};

const WordBook answerBook = bookOf(commonWords);

bool readAllOf(int fd, const char *name, Bytes *bytes)
{
    BlockInput in;
    blockBegin(&in, fd);
    *bytes = {.data = nullptr, .length = 0, .room = 0};
    for (;;) {
        // At least 64 KiB stays free before each read: room starts at 65536, and after a first
        // full block it doubles to 131072. The loop stops at the first readBlock that gives 0, and
        // only then is a failure told apart from the end of input.
        if (bytes->room - bytes->length < 65536) {
            bytes->room = bytes->room == 0 ? 65536 : 2 * bytes->room;
            bytes->data = static_cast<char *>(erealloc(bytes->data, bytes->room));
        }
        size_t got = readBlock(&in, bytes->data + bytes->length, bytes->room - bytes->length);
        if (got == 0)
            break;
        bytes->length += got;
    }
    if (in.error != 0) {
        errno = in.error;
        warn("%s", name);
        return false;
    }
    return true;
}

void noRule(Finding *finding)
{
    finding->rule = 0;
    finding->words = nullptr;
    finding->count = 0;
    finding->operation = 0;
}

// At most FINDING_VALUES values are kept, each copied, so values may be a local array, or null
// when count is 0; operation is left as it was.
void nameRule(Finding *finding, int rule, const Words *words, const Value *values, int count)
{
    finding->rule = rule;
    finding->words = words;
    finding->count = count < FINDING_VALUES ? count : FINDING_VALUES;
    for (int i = 0; i < finding->count; i++)
        finding->values[i] = values[i];
}

static bool equal(const char *a, size_t n, const char *b, size_t m)
{
    // The n == 0 test keeps the null data of an empty Bytes away from memcmp.
    return n == m && (n == 0 || std::memcmp(a, b, n) == 0);
}

// True when given is expected with each line feed written as CR LF.
static bool crlf(const Bytes *expected, const Bytes *given)
{
    size_t g = 0, feeds = 0;
    // g runs one ahead of e for each line feed, since each expected line feed must be met by CR
    // and then LF. For expected "a\n" and given "a\r\n": 'a' matches at g 0, the '\n' finds '\r'
    // at g 1 and itself at g 2, and g ends at 3, the given length.
    for (size_t e = 0; e < expected->length; e++, g++) {
        if (expected->data[e] == '\n') {
            if (g >= given->length || given->data[g] != '\r')
                return false;
            g++;
            feeds++;
        }
        if (g >= given->length || given->data[g] != expected->data[e])
            return false;
    }
    // At least one line feed must be met, or two equal answers without line feeds would count as
    // CR LF.
    return g == given->length && feeds > 0;
}

// Names a rule whose value is the bytes[0..n) shown, held in the finding.
static void nameShown(Finding *finding, int rule, const char *bytes, size_t n)
{
    // The shown text lives in finding->held[0], so the value is good as long as the finding is;
    // nameRule copies the Value, so the local can go.
    showQuoted(bytes, n, finding->held[0]);
    const Value shown = stringValue(finding->held[0]);
    nameRule(finding, rule, &commonWords[TEXT_RULES + rule - RULE_CR_LF], &shown, 1);
}

bool lineEndRule(const Bytes *expected, const Bytes *given, Finding *finding)
{
    const char *e = expected->data, *g = given->data;
    size_t n = expected->length, m = given->length;
    int rule = 0;
    // The tests run in this order. For expected "3\n" (n 2) and given "3" (m 1), m + 1 == n,
    // expected ends with '\n' and the first byte agrees, so the line feed is missing; n is at
    // least 1 there, so e[n - 1] is in range.
    if (crlf(expected, given))
        rule = RULE_CR_LF;
    else if (m + 1 == n && e[n - 1] == '\n' && equal(e, m, g, m))
        rule = RULE_MISSING_LINE_FEED;
    else if (m == n + 1 && g[m - 1] == '\n' && equal(e, n, g, n))
        rule = RULE_EXTRA_LINE_FEED;
    if (rule == 0)
        return false;
    nameRule(finding, rule, &commonWords[TEXT_RULES + rule - RULE_CR_LF], nullptr, 0);
    return true;
}

bool extraTextRule(const Bytes *expected, const Bytes *given, Finding *finding)
{
    const char *e = expected->data, *g = given->data;
    // Text before is tried first, so for expected "1\n" and given "1\n1\n" (m 4, n 2) the first
    // "1\n" is named as the text before.
    size_t n = expected->length, m = given->length;
    // Where the exact answer is empty, whatever is written is a prompt.
    if (m > n && equal(e, n, g + (m - n), n)) {
        nameShown(finding, RULE_TEXT_BEFORE, g, m - n);
        return true;
    }
    if (m > n && n > 0 && equal(e, n, g, n)) {
        nameShown(finding, RULE_TEXT_AFTER, g + n, m - n);
        return true;
    }
    return false;
}

// Bytes of context shown before and after the first difference.
constexpr size_t BEFORE = 24, AFTER = 40;

// Writes shown text to a stream and counts the columns written.
struct ColumnSink {
    FILE *out;
    size_t columns;
};

// One byte written counts as one column.
static void putCounted(void *sink, const char *text, size_t n)
{
    auto *s = static_cast<ColumnSink *>(sink);
    std::fwrite(text, 1, n, s->out);
    s->columns += n;
}

// Writes label and the bytes of b around at, as an answer is shown, and
// gives the column, after the label, at which the byte at at is shown.
static size_t putContext(FILE *out, const char *label, const Bytes *b, size_t at, Language language)
{
    std::fputs(label, out);
    // at is at most b->length, so the subtraction cannot wrap. For at 30 in a 100-byte answer,
    // bytes 6 to 70 are shown, with "..." at both ends.
    size_t from = at > BEFORE ? at - BEFORE : 0, to = b->length - at > AFTER ? at + AFTER : b->length;
    ColumnSink sink = {.out = out, .columns = 0};
    if (from > 0)
        putCounted(&sink, "...", 3);
    showEach(b->data + from, at < b->length ? at - from : b->length - from, SHOW_TEXT, putCounted, &sink);
    // The column counts what is shown before at, "..." included. Both answers share those bytes
    // and the same from, so the byte at at stands in the same column on both lines.
    size_t column = sink.columns;
    if (at < b->length)
        showEach(b->data + at, to - at, SHOW_TEXT, putCounted, &sink);
    else
        std::fputs(said(&commonWords[TEXT_END], language), out);
    if (to < b->length)
        putCounted(&sink, "...", 3);
    std::putc('\n', out);
    return column;
}

// The width in columns of a label as a terminal shows it: a character of
// Chinese takes two.
static size_t widthOf(const char *text)
{
    size_t width = 0;
    for (const auto *s = reinterpret_cast<const unsigned char *>(text); *s != '\0'; s++) {
        // A byte of the form 10xxxxxx continues a UTF-8 character and adds nothing, while a lead
        // byte from 0xE0 up adds two. By this count the labels of both languages are 12 columns
        // wide.
        if ((*s & 0xC0) != 0x80)
            width += *s >= 0xE0 ? 2 : 1;
    }
    return width;
}

int writeCheckReport(FILE *out, const Bytes *expected, const Bytes *given, const Finding *finding, Language language)
{
    size_t at = 0;
    while (at < expected->length && at < given->length && expected->data[at] == given->data[at])
        at++;
    if (at == expected->length && at == given->length) {
        std::fprintf(out, "%s\n", said(&commonWords[TEXT_SAME], language));
        return 0;
    }
    int64_t line = 1, column = 1;
    for (size_t i = 0; i < at; i++) {
        column = expected->data[i] == '\n' ? 1 : column + 1;
        line += expected->data[i] == '\n';
    }
    const Value where[] = {numberValue(line), numberValue(column), numberValue(static_cast<int64_t>(at))};
    putWords(out, said(&commonWords[TEXT_DIFFER], language), where, 3);
    std::putc('\n', out);
    const char *expectedLabel = said(&commonWords[TEXT_EXPECTED], language);
    size_t caret = putContext(out, expectedLabel, expected, at, language);
    putContext(out, said(&commonWords[TEXT_GIVEN], language), given, at, language);
    std::fprintf(out, "%*s^\n", static_cast<int>(widthOf(expectedLabel) + caret), "");
    if (finding->words != nullptr) {
        putWords(out, said(finding->words, language), finding->values, finding->count);
        std::putc('\n', out);
    }
    if (finding->operation > 0) {
        const Value step = numberValue(finding->operation);
        putWords(out, said(&commonWords[TEXT_STEP], language), &step, 1);
        std::putc('\n', out);
    }
    return 1;
}

void diagnoseAnswer(DiagnoseAnswer diagnose, const Bytes *input, const Bytes *expected, const Bytes *given,
                    Finding *finding)
{
    // The line ends are tried first and end the search at once; the text rule runs only when the
    // program's diagnose named none.
    noRule(finding);
    if (lineEndRule(expected, given, finding))
        return;
    diagnose(input, expected, given, finding);
    if (finding->rule == 0)
        extraTextRule(expected, given, finding);
}

// Any end of the run before the report is written, a failure of reading or
// of memory, is trouble.
static void inTrouble()
{
    // Registered with atexit, it turns every std::exit, whatever its status, into status 2 without
    // flushing stdio; checkAnswer ends with _exit so that its own status stands.
    _exit(2);
}

void checkAnswer(const CheckedProgram *program, const char *path, Language language)
{
    std::atexit(inTrouble);
    Bytes input, expected, given;
    Replay replay;
    // The input is read whole and rewound, so that program->answer reads the same bytes again from
    // replay.fd.
    if (!beginReplay(&replay, STDIN_FILENO) || !readAllOf(replay.fd, "stdin", &input) || !rewindReplay(&replay))
        std::exit(2);
    char *text = nullptr;
    size_t length = 0;
    FILE *answer = open_memstream(&text, &length);
    if (answer == nullptr)
        enomem();
    bool read = program->answer(replay.fd, answer);
    // The stream's text and length are final only once it is closed.
    if (std::fclose(answer) != 0)
        enomem();
    endReplay(&replay);
    if (!read)
        std::exit(2);
    expected = {.data = text, .length = length, .room = length};
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        warn("%s", path);
        std::exit(2);
    }
    if (!readAllOf(fd, path, &given))
        std::exit(2);
    close(fd);
    Finding finding;
    // When the answers are the same, diagnoseAnswer is not called, yet writeCheckReport still
    // reads the finding.
    noRule(&finding);
    if (!sameBytes(&expected, &given))
        diagnoseAnswer(program->diagnose, &input, &expected, &given, &finding);
    int status = writeCheckReport(stdout, &expected, &given, &finding, language);
    // _exit flushes nothing, so the report is flushed here, and a failed flush makes the status 2.
    if (!flushed(stdout, "stdout"))
        status = 2;
    freeBytes(&input);
    freeBytes(&expected);
    freeBytes(&given);
    // The report is written: the run ends with its own status, not trouble's.
    _exit(status);
}
