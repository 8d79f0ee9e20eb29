#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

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
    testing::Values(ShownCase{"QuotedPlain", SHOW_QUOTED, "notes.txt", "notes.txt"},
                    ShownCase{"QuotedEmpty", SHOW_QUOTED, "", ""},
                    ShownCase{"QuotedQuoteAndBackslash", SHOW_QUOTED, "a'b\\c", "a\\'b\\\\c"},
                    ShownCase{"QuotedControlAndHighBytes", SHOW_QUOTED, "\x1b[0m\n\xD6\xD0\x7F\0"s,
                              "\\x1B[0m\\x0A\\xD6\\xD0\\x7F\\x00"},
                    ShownCase{"QuotedSixtyFourShownWhole", SHOW_QUOTED, std::string(64, 'x'), std::string(64, 'x')},
                    ShownCase{"QuotedCutAfterSixtyFour", SHOW_QUOTED, std::string(65, 'x'),
                              std::string(64, 'x') + "..."},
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
                    ShownCase{"LabelBackslashDoubled", SHOW_LABEL, "\\xFF", "\\\\xFF"}),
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

} // namespace
