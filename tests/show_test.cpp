#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "dot.h"
#include "show.h"
#include "test_support.h"

using namespace std::string_literals;

namespace {

// What write writes to a stream.
template <class Write>
std::string writtenBy(Write write)
{
    char *text = nullptr;
    size_t length = 0;
    FILE *out = open_memstream(&text, &length);
    EXPECT_NE(out, nullptr);
    write(out);
    std::fclose(out);
    std::string s(text, length);
    std::free(text);
    return s;
}

// What putShown, or putDotShown inside a DOT label, writes of bytes.
std::string written(const std::string &bytes, ShowIn where, bool dot = false)
{
    return writtenBy([&](FILE *out) {
        if (!dot) {
            putShown(out, bytes.data(), bytes.size(), where);
            return;
        }
        DotString s;
        openDot(&s, out, DOT_LABEL);
        putDotShown(&s, bytes.data(), bytes.size(), where);
        closeDot(&s);
    });
}

struct ShownCase {
    const char *name;
    ShowIn where;
    std::string bytes;
    std::string shown;
};

class Show : public testing::TestWithParam<ShownCase> {};

TEST_P(Show, FollowsTheRuleOfItsPlace)
{
    const ShownCase &c = GetParam();
    EXPECT_EQ(written(c.bytes, c.where), c.shown);
    if (c.where == SHOW_QUOTED) {
        char shown[SHOWN_ROOM];
        showQuoted(c.bytes.data(), c.bytes.size(), shown);
        EXPECT_EQ(std::string(shown), c.shown);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Show,
    testing::Values(
        ShownCase{"QuotedPlain", SHOW_QUOTED, "notes.txt", "notes.txt"}, ShownCase{"QuotedEmpty", SHOW_QUOTED, "", ""},
        ShownCase{"QuotedQuoteAndBackslash", SHOW_QUOTED, "a'b\\c", "a\\'b\\\\c"},
        ShownCase{"QuotedControlAndHighBytes", SHOW_QUOTED, "\x1b[0m\n\xD6\xD0\x7F\0"s,
                  "\\x1B[0m\\x0A\\xD6\\xD0\\x7F\\x00"},
        ShownCase{"QuotedSixtyFourShownWhole", SHOW_QUOTED, std::string(64, 'x'), std::string(64, 'x')},
        ShownCase{"QuotedCutAfterSixtyFour", SHOW_QUOTED, std::string(65, 'x'), std::string(64, 'x') + "..."},
        ShownCase{"QuotedWorstCaseFits", SHOW_QUOTED, std::string(70, '\xFF'), repeat("\\xFF", 64) + "..."},
        ShownCase{"NameKeepsTheApostrophe", SHOW_NAME, "a'b\\c\x7F\xD6\xD0", "a'b\\\\c\\x7F\\xD6\\xD0"},
        ShownCase{"NameIsNeverCut", SHOW_NAME, std::string(70, 'x'), std::string(70, 'x')},
        ShownCase{"ByteNamesThree", SHOW_BYTE, "\n\t\r\v", "\\n\\t\\r\\x0B"},
        ShownCase{"ByteQuoteBackslashDelNul", SHOW_BYTE, "'\\\x7F\0"s, "\\'\\\\\\x7F\\x00"},
        ShownCase{"LabelKeepsUtf8", SHOW_LABEL, "\xE4\xB8\xAD \xEF\xBF\xBD\xF0\x9F\x98\x80",
                  "\xE4\xB8\xAD \xEF\xBF\xBD\xF0\x9F\x98\x80"},
        ShownCase{"LabelGbkInHex", SHOW_LABEL, "\xD6\xD0\xB9\xFA", "\\xD6\\xD0\\xB9\\xFA"},
        ShownCase{"LabelOverlongC0", SHOW_LABEL, "a\xC0\x80", "a\\xC0\\x80"},
        ShownCase{"LabelOverlongC1", SHOW_LABEL, "a\xC1\xBF", "a\\xC1\\xBF"},
        ShownCase{"LabelNoUFFFF", SHOW_LABEL, "\xEF\xBF\xBF B", "\\xEF\\xBF\\xBF B"},
        ShownCase{"LabelNoUFFFE", SHOW_LABEL, "\xEF\xBF\xBE", "\\xEF\\xBF\\xBE"},
        ShownCase{"LabelNoSurrogate", SHOW_LABEL, "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        ShownCase{"LabelNothingPastU10FFFF", SHOW_LABEL, "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        ShownCase{"LabelCharacterCutShort", SHOW_LABEL, "\xE4\xB8", "\\xE4\\xB8"},
        ShownCase{"LabelControlsAndDel", SHOW_LABEL, "\xE4\xB8\xAD\t\x7F", "\xE4\xB8\xAD\\x09\\x7F"},
        ShownCase{"LabelBackslashDoubled", SHOW_LABEL, "\\xFF", "\\\\xFF"},
        // Characters that draw nothing, look like a space or join the one
        // before would make two names look alike once drawn.
        ShownCase{"LabelZeroWidthSpace", SHOW_LABEL, "A\xE2\x80\x8B", "A\\xE2\\x80\\x8B"},
        ShownCase{"LabelNoBreakSpace", SHOW_LABEL,
                  "A\xC2\xA0"
                  "B",
                  "A\\xC2\\xA0B"},
        ShownCase{"LabelCombiningAccent", SHOW_LABEL, "e\xCC\x81 \xC3\xA9", "e\\xCC\\x81 \xC3\xA9"},
        ShownCase{"LabelIdeographicSpace", SHOW_LABEL, "\xE4\xB8\xAD\xE3\x80\x80", "\xE4\xB8\xAD\\xE3\\x80\\x80"},
        ShownCase{"LabelByteOrderMark", SHOW_LABEL,
                  "\xEF\xBB\xBF"
                  "A",
                  "\\xEF\\xBB\\xBFA"},
        ShownCase{"LabelC1Control", SHOW_LABEL, "\xC2\x85", "\\xC2\\x85"}),
    CaseName());

// Within one place no two byte values are shown alike, and outside a
// picture's characters only printable ASCII is written.
TEST(Show, EveryByteValueDistinctAndPrintable)
{
    for (ShowIn where : {SHOW_NAME, SHOW_BYTE, SHOW_QUOTED, SHOW_LABEL}) {
        std::set<std::string> seen;
        for (int b = 0; b < 256; b++) {
            std::string shown = written(std::string(1, static_cast<char>(b)), where);
            EXPECT_TRUE(seen.insert(shown).second) << "byte " << b << " in place " << where;
            for (char c : shown)
                EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "byte " << b << " in place " << where;
        }
    }
}

// Inside a DOT string the quote and the backslash are escaped again and &
// is an entity, so that Graphviz draws what the place shows.
TEST(Show, DotStringDrawsWhatThePlaceShows)
{
    EXPECT_EQ(written("a\"b\\c&d", SHOW_LABEL, true), "\"a\\\"b\\\\\\\\c&amp;d\"");
    EXPECT_EQ(written("\xFF", SHOW_LABEL, true), "\"\\\\xFF\"");
    EXPECT_EQ(written("\\xFF", SHOW_LABEL, true), "\"\\\\\\\\xFF\"");
    EXPECT_EQ(written("\n", SHOW_BYTE, true), "\"\\\\n\"");
    EXPECT_EQ(written("\xE4\xB8\xAD", SHOW_LABEL, true), "\"\xE4\xB8\xAD\"");
}

// The longest an item is shown into a buffer fills it exactly: a heap
// buffer of SHOWN_ROOM bytes, so that a build with AddressSanitizer sees a
// byte written past it.
TEST(Show, LongestQuotedItemFitsItsRoom)
{
    auto *shown = static_cast<char *>(std::malloc(SHOWN_ROOM));
    ASSERT_NE(shown, nullptr);
    showQuoted(std::string(SHOWN_BYTES + 1, '\x01').c_str(), SHOWN_BYTES + 1, shown);
    EXPECT_EQ(std::string(shown), repeat("\\x01", SHOWN_BYTES) + "...");
    EXPECT_EQ(std::strlen(shown) + 1, SHOWN_ROOM);
    std::free(shown);
}

// The pieces of a DOT string of text, each quoted string's length.
std::vector<size_t> pieceLengths(const std::string &dot)
{
    std::vector<size_t> lengths;
    size_t at = 0;
    while ((at = dot.find('"', at)) != std::string::npos) {
        size_t end = at + 1;
        while (end < dot.size() && dot[end] != '"')
            end += dot[end] == '\\' ? 2 : 1;
        lengths.push_back(end - at - 1);
        at = end + 1;
    }
    return lengths;
}

// Graphviz refuses a quoted string of more than 16384 bytes: a long one is
// written in pieces joined by " + ", never split inside an escape or a
// character.
TEST(Dot, LongStringsAreWrittenInPieces)
{
    for (const std::string &text : {std::string(40000, 'x'), repeat("\\\"", 9000), repeat("\xE4\xB8\xAD", 6000)}) {
        std::string dot = writtenBy([&](FILE *out) {
            DotString s;
            openDot(&s, out, DOT_LABEL);
            putDot(&s, text.data(), text.size());
            closeDot(&s);
        });
        std::vector<size_t> lengths = pieceLengths(dot);
        EXPECT_GT(lengths.size(), 1u);
        std::string joined;
        for (size_t at = 0; (at = dot.find("\" + \"", at)) != std::string::npos; at++)
            EXPECT_NE(dot[at - 1], '\\') << "a piece ends inside an escape";
        for (size_t length : lengths)
            EXPECT_LE(length, DOT_PIECE);
        // Each piece is whole UTF-8: no character is cut between two.
        size_t at = 0;
        while ((at = dot.find("\" + \"", at)) != std::string::npos) {
            EXPECT_NE(static_cast<unsigned char>(dot[at + 4]) & 0xC0, 0x80u) << "a character is cut";
            at++;
        }
    }
}

// An attribute of the program's own keeps its line feeds as \n and its
// & as it is.
TEST(Dot, ValueEscapesTheQuoteBackslashAndLineFeed)
{
    EXPECT_EQ(writtenBy([](FILE *out) { putDotAttribute(out, "bf_text", "a \"b\\c\" &\nd", DOT_VALUE); }),
              "bf_text=\"a \\\"b\\\\c\\\" &\\nd\"");
}

} // namespace
