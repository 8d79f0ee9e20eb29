#include "show.h"

#include <cstring>

// What each place shows besides the rules all share.
struct ShowRule {
    bool apostrophe; // the apostrophe as \'
    bool named;      // the line feed, tab and carriage return as \n, \t and \r
    bool characters; // a text valid as UTF-8 throughout keeps its characters past ASCII
    bool cut;        // only the first SHOWN_BYTES bytes, then "..."
};

// One row for each ShowIn, in its order.
static const ShowRule rules[] = {
    {.apostrophe = false, .named = false, .characters = false, .cut = false}, // SHOW_AS_IS, never consulted
    {.apostrophe = false, .named = false, .characters = false, .cut = false}, // SHOW_NAME
    {.apostrophe = true, .named = true, .characters = false, .cut = false},   // SHOW_BYTE
    {.apostrophe = true, .named = false, .characters = false, .cut = true},   // SHOW_QUOTED
    {.apostrophe = false, .named = false, .characters = true, .cut = false},  // SHOW_LABEL
    {.apostrophe = false, .named = true, .characters = false, .cut = false},  // SHOW_TEXT
};
static_assert(sizeof rules / sizeof rules[0] == SHOW_TEXT + 1, "a rule for each place");

// The name of a control byte where a rule names them, or null.
static const char *nameOf(unsigned char b)
{
    switch (b) {
    case '\n':
        return "\\n";
    case '\t':
        return "\\t";
    case '\r':
        return "\\r";
    default:
        return nullptr;
    }
}

// The length of the character of two to four bytes that s[0..n) begins
// with, when it is valid UTF-8 that XML takes, or 0.  Overlong forms
// (C0, C1, E0 80-9F, F0 80-8F), surrogates, values past U+10FFFF and
// U+FFFE and U+FFFF, which XML refuses, are not taken.
static size_t utf8Length(const unsigned char *s, size_t n)
{
    auto follows = [&](size_t k) { return k < n && (s[k] & 0xC0) == 0x80; };
    auto second = [&](unsigned char low, unsigned char high) { return n > 1 && s[1] >= low && s[1] <= high; };
    if (s[0] >= 0xC2 && s[0] <= 0xDF)
        return follows(1) ? 2 : 0;
    if (s[0] >= 0xE0 && s[0] <= 0xEF) {
        if (!second(s[0] == 0xE0 ? 0xA0 : 0x80, s[0] == 0xED ? 0x9F : 0xBF) || !follows(2))
            return 0;
        return s[0] == 0xEF && s[1] == 0xBF && s[2] >= 0xBE ? 0 : 3;
    }
    if (s[0] >= 0xF0 && s[0] <= 0xF4)
        return second(s[0] == 0xF0 ? 0x90 : 0x80, s[0] == 0xF4 ? 0x8F : 0xBF) && follows(2) && follows(3) ? 4 : 0;
    return 0;
}

// The code point of the character of length bytes at s, valid UTF-8.
static unsigned long codePoint(const unsigned char *s, size_t length)
{
    static_assert(sizeof(unsigned long) >= 4, "a code point fits");
    unsigned long value = s[0] & (0xFFu >> (length + 1));
    for (size_t k = 1; k < length; k++)
        value = value << 6 | (s[k] & 0x3Fu);
    return value;
}

// True for a character that draws nothing, looks like a space or joins the
// character before it: two names that differ only by one would look alike
// once drawn.  C1 controls, the spaces and separators, the format
// characters, the combining marks and the variation selectors.
static bool unseen(unsigned long cp)
{
    static const unsigned long ranges[][2] = {
        {0x0080, 0x00A0}, {0x00AD, 0x00AD}, {0x0300, 0x036F},   {0x034F, 0x034F},   {0x0483, 0x0489}, {0x0591, 0x05BD},
        {0x061C, 0x061C}, {0x064B, 0x065F}, {0x115F, 0x1160},   {0x1680, 0x1680},   {0x17B4, 0x17B5}, {0x180B, 0x180F},
        {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x2000, 0x200F},   {0x2028, 0x202F},   {0x205F, 0x206F}, {0x20D0, 0x20FF},
        {0x2800, 0x2800}, {0x3000, 0x3000}, {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF},
        {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFFB}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    for (const auto &range : ranges) {
        if (cp >= range[0] && cp <= range[1])
            return true;
    }
    return false;
}

// True when s[0..n) is valid UTF-8 throughout.  A text that is not, such
// as GBK, has each byte past ASCII shown in hex: a run of them that happens
// to be valid UTF-8 would be drawn as a character that is not there.
static bool isUtf8(const unsigned char *s, size_t n)
{
    for (size_t i = 0; i < n;) {
        size_t length = s[i] < 0x80 ? 1 : utf8Length(s + i, n - i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// Shows the unit of text at s[0..n), one byte or one character, into unit
// (zero-terminated) and returns how many bytes of s it takes.
static size_t showUnit(const unsigned char *s, size_t n, const ShowRule *rule, bool utf8, char unit[8])
{
    size_t length = utf8 && s[0] >= 0x80 ? utf8Length(s, n) : 0;
    if (length != 0 && !unseen(codePoint(s, length))) {
        std::memcpy(unit, s, length);
        unit[length] = '\0';
        return length;
    }
    if (rule->named && nameOf(s[0]) != nullptr)
        std::snprintf(unit, 8, "%s", nameOf(s[0]));
    else if (s[0] == '\\' || (rule->apostrophe && s[0] == '\''))
        std::snprintf(unit, 8, "\\%c", s[0]);
    else if (s[0] >= 0x20 && s[0] < 0x7F)
        std::snprintf(unit, 8, "%c", s[0]);
    else
        std::snprintf(unit, 8, "\\x%02X", s[0]);
    return 1;
}

void showEach(const char *bytes, size_t n, ShowIn where, void (*put)(void *sink, const char *text, size_t n),
              void *sink)
{
    if (where == SHOW_AS_IS) {
        put(sink, bytes, n);
        return;
    }
    const ShowRule *rule = &rules[where];
    const auto *s = reinterpret_cast<const unsigned char *>(bytes);
    size_t shown = rule->cut && n > SHOWN_BYTES ? SHOWN_BYTES : n;
    bool utf8 = rule->characters && isUtf8(s, n);
    char unit[8];
    for (size_t i = 0; i < shown;) {
        i += showUnit(s + i, shown - i, rule, utf8, unit);
        put(sink, unit, std::strlen(unit));
    }
    if (shown < n)
        put(sink, "...", 3);
}

static void putToFile(void *out, const char *text, size_t n)
{
    std::fwrite(text, 1, n, static_cast<FILE *>(out));
}

void putShown(FILE *out, const char *bytes, size_t n, ShowIn where)
{
    showEach(bytes, n, where, putToFile, out);
}

// The buffer that showQuoted fills, and how much of it is used.
struct ShownText {
    char *text;
    size_t used;
};

static void putToText(void *sink, const char *text, size_t n)
{
    auto *shown = static_cast<ShownText *>(sink);
    std::memcpy(shown->text + shown->used, text, n);
    shown->used += n;
    shown->text[shown->used] = '\0';
}

void showByte(unsigned char c, char shown[SHOWN_BYTE_ROOM])
{
    ShownText into = {.text = shown, .used = 0};
    shown[0] = '\0';
    showEach(reinterpret_cast<const char *>(&c), 1, SHOW_BYTE, putToText, &into);
}

void showQuoted(const char *bytes, size_t n, char shown[SHOWN_ROOM])
{
    ShownText into = {.text = shown, .used = 0};
    shown[0] = '\0';
    showEach(bytes, n, SHOW_QUOTED, putToText, &into);
}
