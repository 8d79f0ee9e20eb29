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
    {.apostrophe = false, .named = false, .characters = false, .cut = false}, // SHOW_NAME
    {.apostrophe = true, .named = true, .characters = false, .cut = false},   // SHOW_BYTE
    {.apostrophe = true, .named = false, .characters = false, .cut = true},   // SHOW_QUOTED
    {.apostrophe = false, .named = false, .characters = true, .cut = false},  // SHOW_LABEL
};
static_assert(sizeof rules / sizeof rules[0] == SHOW_LABEL + 1, "a rule for each place");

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
    if (size_t length = utf8 && s[0] >= 0x80 ? utf8Length(s, n) : 0; length != 0) {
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

// Calls put(context, unit) for each unit of bytes[0..n) as where shows
// them, and then for "..." where the rule cuts them short.
template <class Put>
static void showEach(const char *bytes, size_t n, ShowIn where, Put put)
{
    const ShowRule *rule = &rules[where];
    const auto *s = reinterpret_cast<const unsigned char *>(bytes);
    size_t shown = rule->cut && n > SHOWN_BYTES ? SHOWN_BYTES : n;
    bool utf8 = rule->characters && isUtf8(s, n);
    char unit[8];
    for (size_t i = 0; i < shown;) {
        i += showUnit(s + i, shown - i, rule, utf8, unit);
        put(unit);
    }
    if (shown < n)
        put("...");
}

void putShown(FILE *out, const char *bytes, size_t n, ShowIn where)
{
    showEach(bytes, n, where, [out](const char *unit) { std::fputs(unit, out); });
}

void putDotText(FILE *out, const char *text, size_t n)
{
    for (size_t i = 0; i < n; i++) {
        if (text[i] == '\\' || text[i] == '"')
            std::fprintf(out, "\\%c", text[i]);
        else if (text[i] == '&')
            std::fputs("&amp;", out);
        else
            std::putc(text[i], out);
    }
}

void putDotShown(FILE *out, const char *bytes, size_t n, ShowIn where)
{
    showEach(bytes, n, where, [out](const char *unit) { putDotText(out, unit, std::strlen(unit)); });
}

void showQuoted(const char *bytes, size_t n, char shown[SHOWN_ROOM])
{
    size_t used = 0;
    shown[0] = '\0';
    showEach(bytes, n, SHOW_QUOTED, [&](const char *unit) {
        size_t length = std::strlen(unit);
        std::memcpy(shown + used, unit, length + 1);
        used += length;
    });
}
