#include "verdict.h"

#include <cinttypes>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "show.h"

// A line shown longer than this is cut, around its difference if it has one.
constexpr size_t SHOWN_LINE = 96;

// Outputs and inputs of more lines show only those around the difference.
constexpr size_t SHOWN_LINES = 12;

// An input longer than this is not written out as a command.
constexpr size_t COMMAND_INPUT = 4096;

// The words for how a run failed.
static void putFailure(FILE *out, const Failure *f)
{
    switch (f->kind) {
    case FAIL_NONE:
        std::fputs("the exact answer and status 0", out);
        break;
    case FAIL_WRONG:
        std::fputs("a wrong answer", out);
        break;
    case FAIL_STATUS:
        std::fprintf(out, "exit status %d", f->detail);
        break;
    case FAIL_SIGNAL: {
        const char *name = sigabbrev_np(f->detail), *words = sigdescr_np(f->detail);
        std::fprintf(out, "killed by signal %d", f->detail);
        if (name != nullptr)
            std::fprintf(out, ", SIG%s (%s)", name, words);
        break;
    }
    case FAIL_TIME:
        std::fputs("still running at the time limit, and stopped", out);
        break;
    case FAIL_OUTPUT:
        std::fprintf(out, "more than %zu MiB of output, cut there, and stopped", OUTPUT_LIMIT >> 20);
        break;
    }
}

// The number of lines of bytes[0..n): a last line without its line feed counts.
static size_t countLines(const char *bytes, size_t n)
{
    size_t lines = 0;
    for (size_t i = 0; i < n; i++)
        lines += bytes[i] == '\n' ? 1 : 0;
    return lines + (n > 0 && bytes[n - 1] != '\n' ? 1 : 0);
}

// Writes line number number, bytes[0..n) without its line feed, shown as
// the programs show a name, cut to SHOWN_LINE bytes around column from.
static void putLine(FILE *out, size_t number, const char *bytes, size_t n, size_t from)
{
    std::fprintf(out, "  %4zu  ", number);
    size_t start = from > SHOWN_LINE / 2 && n > SHOWN_LINE ? from - SHOWN_LINE / 2 : 0;
    size_t shown = n - start > SHOWN_LINE ? SHOWN_LINE : n - start;
    if (start > 0)
        std::fputs("...", out);
    putShown(out, bytes + start, shown, SHOW_NAME);
    if (start + shown < n)
        std::fputs("...", out);
    std::fputc('\n', out);
}

// Writes bytes[0..n) line by line, numbered from 1; of many lines, those
// around line focus (from 1), whose column from (from 0) is shown.
static void putLines(FILE *out, const char *bytes, size_t n, size_t focus, size_t from)
{
    if (n == 0) {
        std::fputs("        (nothing)\n", out);
        return;
    }
    size_t lines = countLines(bytes, n);
    size_t first = 1, last = lines;
    if (lines > SHOWN_LINES) {
        first = focus > SHOWN_LINES / 2 ? focus - SHOWN_LINES / 2 : 1;
        last = first + SHOWN_LINES - 1 < lines ? first + SHOWN_LINES - 1 : lines;
    }
    if (first > 1)
        std::fprintf(out, "        ... %zu lines before\n", first - 1);
    size_t number = 1;
    for (size_t i = 0; i < n && number <= last; number++) {
        const void *feed = std::memchr(bytes + i, '\n', n - i);
        size_t end = feed != nullptr ? static_cast<size_t>(static_cast<const char *>(feed) - bytes) : n;
        if (number >= first)
            putLine(out, number, bytes + i, end - i, number == focus ? from : 0);
        i = end + 1;
    }
    if (last < lines)
        std::fprintf(out, "        ... %zu lines after\n", lines - last);
    if (bytes[n - 1] != '\n')
        std::fputs("        (no line feed at the end)\n", out);
}

// Where expected and given first differ: the byte offset, and the line
// and column (from 1) in both.
struct Difference {
    size_t offset, line, column;
};

static Difference firstDifference(const Bytes *expected, const Bytes *given)
{
    Difference d = {.offset = 0, .line = 1, .column = 1};
    while (d.offset < expected->length && d.offset < given->length &&
           expected->data[d.offset] == given->data[d.offset]) {
        if (expected->data[d.offset] == '\n') {
            d.line++;
            d.column = 1;
        } else {
            d.column++;
        }
        d.offset++;
    }
    return d;
}

static void putBytes(FILE *out, const char *what, const Bytes *b, const Difference *d)
{
    std::fprintf(out, "%s, %zu byte%s:\n", what, b->length, b->length == 1 ? "" : "s");
    putLines(out, b->data, b->length, d->line, d->column - 1);
}

// Shell words that need no quotes: letters, digits and a few signs.
static bool plainWord(const char *s)
{
    if (*s == '\0')
        return false;
    for (; *s != '\0'; s++) {
        if (std::strchr("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_./=:,+-@%^", *s) == nullptr)
            return false;
    }
    return true;
}

// Writes s as one shell word: as it is, or between apostrophes, with each
// apostrophe as '\''.
static void putShellWord(FILE *out, const char *s)
{
    if (plainWord(s)) {
        std::fputs(s, out);
        return;
    }
    std::fputc('\'', out);
    for (; *s != '\0'; s++) {
        if (*s == '\'')
            std::fputs("'\\''", out);
        else
            std::fputc(*s, out);
    }
    std::fputc('\'', out);
}

// True when an ARG names the input file through "{}".
static bool namesInput(char **argv)
{
    for (size_t i = 1; argv[i] != nullptr; i++) {
        if (std::strstr(argv[i], "{}") != nullptr)
            return true;
    }
    return false;
}

void writeShellCommand(FILE *out, const Bytes *input, char **argv)
{
    // printf takes its format's escapes alike in dash, bash and POSIX: a
    // byte as three octal digits, % doubled, the backslash doubled.  The
    // format is between apostrophes; an apostrophe is an octal escape, and
    // so is a leading -, which printf would take for an option.
    std::fputs("printf '", out);
    for (size_t i = 0; i < input->length; i++) {
        auto b = static_cast<unsigned char>(input->data[i]);
        if (b == '%')
            std::fputs("%%", out);
        else if (b == '\\')
            std::fputs("\\\\", out);
        else if (b >= 0x20 && b < 0x7F && b != '\'' && !(i == 0 && b == '-'))
            std::fputc(b, out);
        else
            std::fprintf(out, "\\%03o", b);
    }
    std::fputs("'", out);
    bool file = namesInput(argv);
    std::fputs(file ? " > input; " : " | ", out);
    for (size_t i = 0; argv[i] != nullptr; i++) {
        if (i > 0)
            std::fputc(' ', out);
        if (i == 0 || std::strstr(argv[i], "{}") == nullptr) {
            putShellWord(out, argv[i]);
            continue;
        }
        // {} is the input file, here named input.
        Bytes word = {.data = nullptr, .length = 0, .room = 0};
        for (const char *s = argv[i]; *s != '\0'; s++) {
            if (s[0] == '{' && s[1] == '}') {
                addString(&word, "input");
                s++;
            } else {
                addByte(&word, *s);
            }
        }
        addByte(&word, '\0');
        putShellWord(out, word.data);
        freeBytes(&word);
    }
    if (file)
        std::fputs(" < input", out);
    std::fputc('\n', out);
}

static void putCommandLine(FILE *out, char **argv)
{
    for (size_t i = 0; argv[i] != nullptr; i++) {
        std::fputc(' ', out);
        putShellWord(out, argv[i]);
    }
}

static void putHeading(FILE *out, const Verdict *v)
{
    std::fprintf(out, "judge %s --", v->program);
    putCommandLine(out, v->argv);
    std::fprintf(out, "\n%zu fixed cases and %zu random ones (seed %" PRIu64 ")%s\n", v->fixed, v->random, v->seed,
                 v->beyond ? ", with cases past the exercise's limits" : "");
}

void writeVerdict(FILE *out, const Verdict *v)
{
    putHeading(out, v);
    if (!v->failed) {
        std::fputs("PASSED: every case.\n", out);
        return;
    }
    const Found *f = v->found;
    std::fprintf(out, "FAILED on case %zu of %zu (%s): ", v->index + 1, v->fixed + v->random, v->label);
    putFailure(out, &f->failure);
    std::fputs(".\n", out);
    if (v->index == 1)
        std::fputs("The case before it passed.\n", out);
    else if (v->index > 1)
        std::fprintf(out, "The %zu cases before it passed.\n", v->index);
    if (v->caseBeyond)
        std::fputs("The case lies past the exercise's limits: this project's own choices decide its answer.\n", out);
    if (v->varies) {
        std::fputs("Run again alone it gave ", out);
        putFailure(out, &v->again);
        std::fputs(": the failure varies between runs, and the case is not shrunk.\n", out);
    }

    const Bytes *input = &f->probe.input;
    std::fprintf(out, "\n%s input, %zu byte%s", v->varies ? "The failing" : "The smallest failing", input->length,
                 input->length == 1 ? "" : "s");
    if (!v->varies)
        std::fprintf(out, " (the case had %zu)", v->caseLength);
    std::fputs(":\n", out);
    putLines(out, input->data, input->length, 1, 0);
    std::fputs("As a command:\n  ", out);
    if (input->length <= COMMAND_INPUT)
        writeShellCommand(out, input, v->argv);
    else
        std::fputs("(too long to write out: --save FILE keeps it)\n", out);

    Difference d = firstDifference(&f->probe.expected, &f->outcome.out);
    std::fputc('\n', out);
    putBytes(out, "Expected output", &f->probe.expected, &d);
    putBytes(out, f->outcome.outCut ? "Given output, cut" : "Given output", &f->outcome.out, &d);
    if (!sameBytes(&f->probe.expected, &f->outcome.out))
        std::fprintf(out, "They differ first at line %zu, column %zu (byte %zu).\n", d.line, d.column, d.offset);
    if (v->rule != nullptr && v->ruleKind > 0)
        std::fprintf(out, "Rule broken: %s\n", v->rule);
    if (f->outcome.errLength > 0) {
        std::fprintf(out, "Standard error, %zu byte%s%s:\n", f->outcome.errLength, f->outcome.errLength == 1 ? "" : "s",
                     f->outcome.errLength > f->outcome.err.length ? ", the first shown" : "");
        putLines(out, f->outcome.err.data, f->outcome.err.length, 1, 0);
    }
}

// Writes text as a JSON string: control bytes escaped, UTF-8 as it is.
static void putJsonString(FILE *out, const char *text, size_t n)
{
    std::fputc('"', out);
    for (size_t i = 0; i < n; i++) {
        auto b = static_cast<unsigned char>(text[i]);
        if (b == '"' || b == '\\')
            std::fprintf(out, "\\%c", b);
        else if (b < 0x20 || b == 0x7F)
            std::fprintf(out, "\\u%04x", b);
        else
            std::fputc(b, out);
    }
    std::fputc('"', out);
}

// Writes bytes[0..n), shown as the programs show a name, as a JSON string.
static void putJsonShown(FILE *out, const char *bytes, size_t n)
{
    char *shown = nullptr;
    size_t length = 0;
    FILE *text = open_memstream(&shown, &length);
    if (text == nullptr) {
        std::fputs("null", out);
        return;
    }
    putShown(text, bytes, n, SHOW_NAME);
    std::fclose(text);
    putJsonString(out, shown, length);
    std::free(shown);
}

static const char *failureName(failure_kind kind)
{
    static const char *const names[] = {"none", "wrong answer", "exit status", "signal", "time limit", "output limit"};
    return names[kind];
}

void writeSummary(FILE *out, const Verdict *v)
{
    std::fprintf(out, "{\"program\":\"%s\",\"command\":[", v->program);
    for (size_t i = 0; v->argv[i] != nullptr; i++) {
        if (i > 0)
            std::fputc(',', out);
        putJsonShown(out, v->argv[i], std::strlen(v->argv[i]));
    }
    std::fprintf(out, "],\"seed\":%" PRIu64 ",\"cases\":%zu,\"beyond_limits\":%s,\"verdict\":\"%s\"", v->seed,
                 v->fixed + v->random, v->beyond ? "true" : "false", v->failed ? "failed" : "passed");
    if (!v->failed) {
        std::fputs(",\"case\":null,\"label\":null,\"failure\":null,\"detail\":null,\"varies\":false,\"rule\":null,"
                   "\"rule_words\":null,\"input_bytes\":null,\"input\":null}\n",
                   out);
        return;
    }
    const Found *f = v->found;
    std::fprintf(out, ",\"case\":%zu,\"label\":", v->index + 1);
    putJsonString(out, v->label, std::strlen(v->label));
    std::fprintf(out, ",\"failure\":\"%s\",\"detail\":%d,\"varies\":%s,\"rule\":%d,\"rule_words\":",
                 failureName(f->failure.kind), f->failure.detail, v->varies ? "true" : "false", v->ruleKind);
    if (v->rule != nullptr && v->ruleKind > 0)
        putJsonString(out, v->rule, std::strlen(v->rule));
    else
        std::fputs("null", out);
    std::fprintf(out, ",\"input_bytes\":%zu,\"input\":", f->probe.input.length);
    if (f->probe.input.length <= COMMAND_INPUT)
        putJsonShown(out, f->probe.input.data, f->probe.input.length);
    else
        std::fputs("null", out);
    std::fputs("}\n", out);
}
