#include "dot.h"

#include <cinttypes>
#include <cstdint>
#include <cstring>

void openDot(DotString *s, FILE *out, DotEscape escape)
{
    *s = {.out = out, .escape = escape, .used = 0};
    std::putc('"', out);
}

// Writes one unit of a string, which no piece boundary may split, of n
// bytes as written.
static void putUnit(DotString *s, const char *unit, size_t n)
{
    if (s->used + n > DOT_PIECE) {
        std::fputs("\" + \"", s->out);
        s->used = 0;
    }
    std::fwrite(unit, 1, n, s->out);
    s->used += n;
}

// The bytes of a character that starts at s[0] and holds n bytes at most:
// a UTF-8 character's lead byte and the continuation bytes after it.
static size_t characterLength(const unsigned char *s, size_t n)
{
    size_t length = 1;
    while (length < n && length < 4 && (s[length] & 0xC0) == 0x80)
        length++;
    return length;
}

void putDot(DotString *s, const char *text, size_t n)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    for (size_t i = 0; i < n;) {
        char b = text[i];
        if (b == '"' || b == '\\') {
            const char escaped[2] = {'\\', b};
            putUnit(s, escaped, 2);
        } else if (b == '&' && s->escape == DOT_LABEL) {
            putUnit(s, "&amp;", 5);
        } else if (b == '\n') {
            putUnit(s, "\\n", 2);
        } else {
            size_t length = bytes[i] >= 0xC0 ? characterLength(bytes + i, n - i) : 1;
            putUnit(s, text + i, length);
            i += length;
            continue;
        }
        i++;
    }
}

void putDotText(DotString *s, const char *text)
{
    putDot(s, text, std::strlen(text));
}

static void putIntoDot(void *s, const char *text, size_t n)
{
    putDot(static_cast<DotString *>(s), text, n);
}

void putDotShown(DotString *s, const char *bytes, size_t n, ShowIn where)
{
    showEach(bytes, n, where, putIntoDot, s);
}

// A label being written in lines of so many units.
struct DotLines {
    DotString *s;
    int width;
    int units; // units on the current line
};

static void putIntoLines(void *sink, const char *text, size_t n)
{
    auto *lines = static_cast<DotLines *>(sink);
    if (lines->units == lines->width) {
        putDotBreak(lines->s, "\\n");
        lines->units = 0;
    }
    putDot(lines->s, text, n);
    lines->units++;
}

void putDotShownLines(DotString *s, const char *bytes, size_t n, ShowIn where, int width)
{
    DotLines lines = {.s = s, .width = width, .units = 0};
    showEach(bytes, n, where, putIntoLines, &lines);
}

void putDotBreak(DotString *s, const char *escape)
{
    putUnit(s, escape, std::strlen(escape));
}

void putDotWords(DotString *s, const char *text, const Value *values, int count)
{
    const WordSink sink = {.put = putIntoDot, .sink = s};
    fillWords(&sink, text, values, count);
}

void closeDot(DotString *s)
{
    std::putc('"', s->out);
}

void putDotAttribute(FILE *out, const char *name, const char *text, DotEscape escape)
{
    DotString s;
    std::fprintf(out, "%s=", name);
    openDot(&s, out, escape);
    putDotText(&s, text);
    closeDot(&s);
}

// Writes a node's name: prefix and number, or prefix alone when number is
// negative.
static void putNodeName(FILE *out, const char *prefix, int64_t number)
{
    if (number < 0)
        std::fputs(prefix, out);
    else
        std::fprintf(out, "%s%" PRId64, prefix, number);
}

void openRow(FILE *out)
{
    std::fputs("    { rank=same;", out);
}

void putRowNode(FILE *out, const char *prefix, int64_t number)
{
    std::putc(' ', out);
    putNodeName(out, prefix, number);
    std::putc(';', out);
}

void closeRow(FILE *out)
{
    std::fputs(" }\n", out);
}

// Writes an invisible link from one node of a row to the next.
static void putOrderLink(FILE *out, const char *from, int64_t i, const char *to, int64_t j)
{
    std::fputs("    ", out);
    putNodeName(out, from, i);
    std::fputs(" -> ", out);
    putNodeName(out, to, j);
    std::fputs(" [style=invis];\n", out);
}

void putRow(FILE *out, const char *first, const char *prefix, int32_t from, int32_t to, const char *last, bool ordered)
{
    openRow(out);
    if (first != nullptr)
        putRowNode(out, first, -1);
    for (int32_t i = from; i < to; i++)
        putRowNode(out, prefix, i);
    if (last != nullptr)
        putRowNode(out, last, -1);
    closeRow(out);
    if (!ordered)
        return;
    if (first != nullptr && from < to)
        putOrderLink(out, first, -1, prefix, from);
    for (int32_t i = from; i + 1 < to; i++)
        putOrderLink(out, prefix, i, prefix, i + 1);
    if (last != nullptr && from < to)
        putOrderLink(out, prefix, to - 1, last, -1);
}
