#include "util.h"

#include <cstdlib>
#include <err.h>

// malloc rather than new: the programs then need no C++ runtime library,
// whose loading was a third of their start-up time.
void *emalloc(size_t size)
{
    void *block = std::malloc(size);
    if (block == nullptr)
        enomem();
    return block;
}

void *erealloc(void *block, size_t size)
{
    void *moved = std::realloc(block, size);
    if (moved == nullptr)
        enomem();
    return moved;
}

void enomem()
{
    errx(1, "out of memory");
}

bool fshut(FILE *fp, const char *name)
{
    // A write that failed while buffered fails only now, at the flush.
    if (std::fflush(fp) != 0 || std::ferror(fp)) {
        warn("%s", name);
        return false;
    }
    return true;
}

// The length of the valid UTF-8 character of two to four bytes that s
// begins with, or 0; it reads no byte past a zero byte.  Overlong forms,
// surrogates and values past U+10FFFF are not valid.
static size_t utf8Length(const unsigned char *s)
{
    auto follows = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    if (s[0] >= 0xC2 && s[0] <= 0xDF)
        return follows(s[1]) ? 2 : 0;
    if (s[0] >= 0xE0 && s[0] <= 0xEF) {
        unsigned char low = s[0] == 0xE0 ? 0xA0 : 0x80, high = s[0] == 0xED ? 0x9F : 0xBF;
        return s[1] >= low && s[1] <= high && follows(s[2]) ? 3 : 0;
    }
    if (s[0] >= 0xF0 && s[0] <= 0xF4) {
        unsigned char low = s[0] == 0xF0 ? 0x90 : 0x80, high = s[0] == 0xF4 ? 0x8F : 0xBF;
        return s[1] >= low && s[1] <= high && follows(s[2]) && follows(s[3]) ? 4 : 0;
    }
    return 0;
}

// True when text, up to its zero byte, is valid UTF-8 throughout.
static bool isUtf8(const unsigned char *s)
{
    while (*s != '\0') {
        size_t n = *s < 0x80 ? 1 : utf8Length(s);
        if (n == 0)
            return false;
        s += n;
    }
    return true;
}

void putDotEscaped(FILE *out, const char *text)
{
    // A text that is not UTF-8 as a whole, such as GBK, has each of its
    // bytes past ASCII shown in hex: a run of them that happens to be
    // valid UTF-8 would be drawn as a character that is not there.
    const auto *s = reinterpret_cast<const unsigned char *>(text);
    bool utf8 = isUtf8(s);
    while (*s != '\0') {
        if (size_t n = utf8 && *s >= 0x80 ? utf8Length(s) : 0; n != 0) {
            std::fwrite(s, 1, n, out);
            s += n;
            continue;
        }
        if (*s == '\\' || *s == '"')
            std::fprintf(out, "\\%c", *s);
        else if (*s == '&')
            std::fputs("&amp;", out);
        else if (*s >= 0x20 && *s < 0x7F)
            std::putc(*s, out);
        else
            std::fprintf(out, "\\\\x%02X", *s);
        s++;
    }
}

void putShown(FILE *out, const char *bytes, size_t n)
{
    for (size_t i = 0; i < n; i++) {
        auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\\')
            std::fputs("\\\\", out);
        else if (b >= 0x20 && b < 0x7F)
            std::putc(b, out);
        else
            std::fprintf(out, "\\x%02X", b);
    }
}

void showByte(unsigned char c, char shown[5])
{
    switch (c) {
    case '\n':
        std::snprintf(shown, 5, "\\n");
        break;
    case '\t':
        std::snprintf(shown, 5, "\\t");
        break;
    case '\r':
        std::snprintf(shown, 5, "\\r");
        break;
    case '\'':
    case '\\':
        std::snprintf(shown, 5, "\\%c", c);
        break;
    default:
        if (c >= 0x20 && c < 0x7F)
            std::snprintf(shown, 5, "%c", c);
        else
            std::snprintf(shown, 5, "\\x%02X", c);
    }
}
