#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <set>
#include <string>

#include "answer.h"
#include "balancewords.h"
#include "freqlistwords.h"
#include "interchangewords.h"
#include "prefixcodewords.h"
#include "steps.h"
#include "tallywords.h"
#include "test_support.h"

namespace {

// The marks of a text: the numbers of the values it fills in.
std::set<int> marksOf(const std::string &text)
{
    std::set<int> marks;
    std::regex mark("\\{([0-9])(:[^}]*)?\\}");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), mark); it != std::sregex_iterator(); ++it)
        marks.insert(std::stoi((*it)[1]));
    return marks;
}

// The runs of Latin letters in a text that are not a mark's choices, an
// escape such as \n or an option such as --steps.
std::set<std::string> latinWordsOf(const std::string &text)
{
    std::string plain = std::regex_replace(text, std::regex("\\{[0-9](:[^}]*)?\\}|\\\\[a-z]|--[a-z]+"), " ");
    std::set<std::string> words;
    std::regex word("[A-Za-z_!]+");
    for (auto it = std::sregex_iterator(plain.begin(), plain.end(), word); it != std::sregex_iterator(); ++it)
        words.insert(it->str());
    return words;
}

// The words a Chinese text may hold in Latin letters: the exercise's
// function names, the map's terminating word, and the names of the
// encodings and line ends, which Chinese writes so too.
const std::set<std::string> codeNames = {
    "insertNode",
    "sortList",
    "printList",
    "buildHuffmanTree",
    "generateCodes",
    "calculateWeightedPathLength",
    "check",
    "push",
    "pop",
    "find_or_create_head",
    "add_arc",
    "print_transfer_stations",
    "main",
    "END!",
    "GBK",
    "UTF",
    "CR",
    "LF",
    "Windows",
};

void expectBothLanguages(const Words &words, const std::string &what)
{
    ASSERT_NE(words.english, nullptr) << what;
    ASSERT_NE(words.chinese, nullptr) << what;
    EXPECT_STRNE(words.english, "") << what;
    EXPECT_STRNE(words.chinese, "") << what;
    EXPECT_EQ(marksOf(words.english), marksOf(words.chinese)) << what << ": " << words.english;
    for (const std::string &latin : latinWordsOf(words.chinese))
        EXPECT_EQ(codeNames.count(latin), 1u) << what << " says '" << latin << "' in Chinese: " << words.chinese;
}

struct BookCase {
    const char *name;
    const WordBook *book;
};

void PrintTo(const BookCase &c, std::ostream *os)
{
    *os << c.name;
}

class Book : public testing::TestWithParam<BookCase> {};

// Every text and every kind of step is said in both languages, with the
// same values, and nothing but code names in Latin letters in Chinese.
TEST_P(Book, SaysEverythingInBothLanguages)
{
    const WordBook *book = GetParam().book;
    for (int i = 0; i < book->textCount; i++)
        expectBothLanguages(book->texts[i], "text " + std::to_string(i));
    for (int i = 0; i < book->kindCount; i++) {
        const StepKind &kind = book->kinds[i];
        expectBothLanguages(kind.text, std::string("kind ") + kind.kind);
        const char *code = pseudocodeOf(book, kind.function, ENGLISH);
        ASSERT_STRNE(code, "") << kind.kind << ": no pseudocode for " << kind.function;
        std::string lines = code;
        EXPECT_LE(kind.line, std::count(lines.begin(), lines.end(), '\n')) << kind.kind;
        EXPECT_GE(kind.line, 1) << kind.kind;
    }
    // The pseudocode has a line for each line in both languages.
    for (int i = 0; i < book->codeCount; i++) {
        std::string english = book->code[i].lines.english, chinese = book->code[i].lines.chinese;
        EXPECT_EQ(std::count(english.begin(), english.end(), '\n'), std::count(chinese.begin(), chinese.end(), '\n'))
            << book->code[i].function;
    }
}

const WordBook insertBook = {.texts = nullptr,
                             .textCount = 0,
                             .kinds = insertKinds,
                             .kindCount = INSERT_KINDS,
                             .code = &insertCode,
                             .codeCount = 1};

INSTANTIATE_TEST_SUITE_P(Programs, Book,
                         testing::Values(BookCase{"Steps", &stepsBook}, BookCase{"Check", &answerBook},
                                         BookCase{"InsertNode", &insertBook}, BookCase{"Tally", &tallyBook},
                                         BookCase{"Prefixcode", &prefixcodeBook}, BookCase{"Balance", &balanceBook},
                                         BookCase{"Interchange", &interchangeBook}),
                         CaseName());

// The marks are filled from the values: numbers, bytes shown as their place
// shows them, and English's plurals.
TEST(Words, FillsTheMarks)
{
    std::string out;
    const WordSink sink = {
        .put = [](void *s, const char *text, size_t n) { static_cast<std::string *>(s)->append(text, n); },
        .sink = &out};
    const Value values[] = {numberValue(1), numberValue(3), shownValue("a\nb", 3, SHOW_NAME), stringValue("x{0}")};
    fillWords(&sink, "{0} {0:arc|arcs}, {1} {1:arc|arcs}: {2} {3} {4} {9:x|y}", values, 4);
    EXPECT_EQ(out, "1 arc, 3 arcs: a\\x0Ab x{0} {4} {9:x|y}");
}

// The language is the environment's, as the C library chooses it.
TEST(Words, ChoosesTheLanguageAsTheLibraryDoes)
{
    struct Case {
        const char *language, *all, *messages, *lang;
        Language chosen;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, ENGLISH},
        {nullptr, nullptr, nullptr, "zh_CN.UTF-8", CHINESE},
        {"", "", "", "zh_TW", CHINESE},
        {"en", nullptr, nullptr, "zh_CN", ENGLISH},
        {"zh", "C", nullptr, nullptr, CHINESE},
        {nullptr, "C.UTF-8", "zh_CN", nullptr, ENGLISH},
        {nullptr, nullptr, "zh_CN.GB18030", "C", CHINESE},
    };
    for (const Case &c : cases) {
        const char *names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
        const char *values[] = {c.language, c.all, c.messages, c.lang};
        for (int i = 0; i < 4; i++) {
            if (values[i] == nullptr)
                unsetenv(names[i]);
            else
                setenv(names[i], values[i], 1);
        }
        EXPECT_EQ(chosenLanguage(), c.chosen) << (c.lang != nullptr ? c.lang : "-");
    }
}

} // namespace
