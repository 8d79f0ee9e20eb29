// Unit tests of the judge's parts: the seam to the programs' answers, the
// cases, the command that gives an input again, and what shrinking and
// the comparison of failures rest on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "cases.h"
#include "oracle.h"
#include "search.h"
#include "shrink.h"
#include "tallyrules.h"
#include "verdict.h"

namespace {

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The exact answer to input, through the seam.
std::string answer(judged_program program, const std::string &input)
{
    int fd = memfd_create("input", 0);
    EXPECT_EQ(write(fd, input.data(), input.size()), static_cast<ssize_t>(input.size()));
    lseek(fd, 0, SEEK_SET);
    char *out = nullptr;
    size_t length = 0;
    FILE *stream = open_memstream(&out, &length);
    EXPECT_TRUE(exact_answer(program, fd, stream));
    std::fclose(stream);
    close(fd);
    std::string text(out, length);
    std::free(out);
    return text;
}

const char *const programNames[] = {"tally", "prefixcode", "balance", "interchange"};

// The seam gives every example's expected output, byte for byte.
TEST(Oracle, AnswersEveryExampleAsTheProgramDoes)
{
    for (int p = 0; p < 4; p++) {
        std::string dir = std::string(EXAMPLES_DIR) + "/" + programNames[p];
        int examples = 0;
        for (const auto &entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() != ".in")
                continue;
            std::string base = entry.path().string();
            base.resize(base.size() - 3);
            EXPECT_EQ(answer(static_cast<judged_program>(p), readFile(base + ".in")), readFile(base + ".out")) << base;
            examples++;
        }
        EXPECT_GT(examples, 0) << dir;
    }
}

// An exact answer breaks no rule; any other answer is told apart from it.
TEST(Oracle, RuleBrokenTellsTheExactAnswerFromOthers)
{
    struct {
        judged_program program;
        std::string input, wrong;
    } cases[] = {
        {JUDGED_TALLY, "ba", "'a' 1\n'b' 1\n"},
        {JUDGED_PREFIXCODE, "ab", "10\nab\n2"},
        {JUDGED_BALANCE, "(]", "\xC6\xA5\xC5\xE4\xB3\xC9\xB9\xA6\n"},
        {JUDGED_INTERCHANGE, "A A 1", "A 2\n"},
        {JUDGED_INTERCHANGE, "", "prompt: "},
    };
    for (const auto &c : cases) {
        std::string exact = answer(c.program, c.input);
        EXPECT_EQ(rule_broken(c.program, c.input.data(), c.input.size(), exact.data(), exact.size(), nullptr), 0)
            << c.input;
        // A rule's number, not the -1 of trouble.
        EXPECT_GT(rule_broken(c.program, c.input.data(), c.input.size(), c.wrong.data(), c.wrong.size(), nullptr), 0)
            << c.input;
    }
}

std::string caseBytes(const CaseSpace &space, size_t index, bool *beyond = nullptr)
{
    Case c = {.input = {nullptr, 0, 0}, .label = nullptr, .beyond = false};
    makeCase(&space, index, &c);
    std::string bytes(c.input.data == nullptr ? "" : c.input.data, c.input.length);
    if (beyond != nullptr)
        *beyond = c.beyond;
    freeBytes(&c.input);
    return bytes;
}

// A seed gives the same cases every time; another seed, other cases.
TEST(Cases, TheSameSeedGivesTheSameCases)
{
    for (int p = 0; p < 4; p++) {
        CaseSpace one = {.program = static_cast<judged_program>(p), .seed = 1, .random = 50, .beyond = false};
        CaseSpace two = one;
        two.seed = 2;
        size_t fixed = fixedCases(&one), differ = 0;
        ASSERT_EQ(allCases(&one), fixed + 50);
        for (size_t k = 0; k < allCases(&one); k++) {
            EXPECT_EQ(caseBytes(one, k), caseBytes(one, k)) << programNames[p] << " case " << k;
            if (k < fixed)
                EXPECT_EQ(caseBytes(one, k), caseBytes(two, k)) << programNames[p] << " case " << k;
            else
                differ += caseBytes(one, k) != caseBytes(two, k) ? 1 : 0;
        }
        EXPECT_GT(differ, 40u) << programNames[p];
    }
}

bool isWhite(char b)
{
    return b == ' ' || (b >= '\t' && b <= '\r');
}

std::vector<std::string> wordsOf(const std::string &s)
{
    std::vector<std::string> words;
    for (size_t i = 0; i < s.size();) {
        while (i < s.size() && isWhite(s[i]))
            i++;
        size_t start = i;
        while (i < s.size() && !isWhite(s[i]))
            i++;
        if (i > start)
            words.push_back(s.substr(start, i - start));
    }
    return words;
}

// Why C libraries may read a distance differently, or "" when none does:
// a decimal number followed by e or E (2e), 0 followed by x (0x1, hex),
// and inf or nan, which some take for numbers.
std::string unlikeInCLibraries(const std::string &d)
{
    static const std::regex number("^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]+)?"), zeroes("[+-]?0"),
        infinite("^[+-]?[iInN]");
    std::smatch m;
    if (std::regex_search(d, m, number)) {
        std::string rest = d.substr(static_cast<size_t>(m.length(0)));
        bool zero = std::regex_match(m.str(0), zeroes);
        if (!rest.empty() && (rest[0] == 'e' || rest[0] == 'E' || (zero && (rest[0] == 'x' || rest[0] == 'X'))))
            return "a distance C libraries read otherwise: " + d;
        return "";
    }
    if (std::regex_search(d, infinite))
        return "a distance C libraries read otherwise: " + d;
    return "";
}

// Why input lies past the limits within which the exercise fixes the
// answer, or "" when it does not.
std::string pastLimits(judged_program program, const std::string &input)
{
    if (program == JUDGED_PREFIXCODE && input.size() > 9999)
        return "more than 9999 bytes";
    if (program == JUDGED_BALANCE) {
        std::vector<std::string> words = wordsOf(input);
        if (words.empty())
            return "no word";
        if (words[0].size() > 49)
            return "a word of more than 49 bytes";
    }
    if (program == JUDGED_INTERCHANGE) {
        // Read as the exercise reads: names, then a distance, until the map ends.
        std::vector<std::string> words = wordsOf(input);
        for (size_t i = 0; i < words.size(); i += 3) {
            for (size_t k = i; k < i + 2 && k < words.size(); k++) {
                if (words[k].size() > 19)
                    return "a name of more than 19 bytes: " + words[k];
            }
            if (i + 2 >= words.size() || words[i] == "END!" || words[i + 1] == "END!")
                break;
            std::string why = unlikeInCLibraries(words[i + 2]);
            if (!why.empty())
                return why;
            static const std::regex decimal("^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)");
            if (!std::regex_search(words[i + 2], decimal))
                break;
        }
    }
    return "";
}

// Every case said to lie within the exercise's limits does; with
// --beyond-limits, cases past them come, each said to be past them.
TEST(Cases, StayWithinTheLimitsUnlessAskedPastThem)
{
    for (int p = 0; p < 4; p++) {
        auto program = static_cast<judged_program>(p);
        size_t past = 0;
        for (uint64_t seed = 1; seed <= 3; seed++) {
            for (bool beyond : {false, true}) {
                CaseSpace space = {.program = program, .seed = seed, .random = 200, .beyond = beyond};
                for (size_t k = 0; k < allCases(&space); k++) {
                    bool saidPast = false;
                    std::string why = pastLimits(program, caseBytes(space, k, &saidPast));
                    if (!saidPast) {
                        EXPECT_EQ(why, "") << programNames[p] << " seed " << seed << " case " << k;
                    }
                    past += beyond && !why.empty() ? 1 : 0;
                }
            }
        }
        // Every program but tally, whose only limit is 2^31 bytes, has cases past its limits.
        if (program != JUDGED_TALLY) {
            EXPECT_GT(past, 10u) << programNames[p];
        }
    }
}

// The cases reach what the exercise's rules turn on.
TEST(Cases, ReachTheEdgesThatMatter)
{
    auto anyCase = [](judged_program program, bool (*holds)(const std::string &)) {
        CaseSpace space = {.program = program, .seed = 1, .random = 500, .beyond = false};
        for (size_t k = fixedCases(&space); k < allCases(&space); k++) {
            if (holds(caseBytes(space, k)))
                return true;
        }
        return false;
    };
    // Random cases, not only fixed ones: a count past 255, a NUL, a 19-byte
    // name, END! second, 21 to 24 brackets pending, a word after the first.
    EXPECT_TRUE(anyCase(JUDGED_TALLY, [](const std::string &s) {
        for (int b = 0; b < 256; b++) {
            if (std::count(s.begin(), s.end(), static_cast<char>(b)) > 255)
                return true;
        }
        return false;
    }));
    EXPECT_TRUE(anyCase(JUDGED_PREFIXCODE, [](const std::string &s) { return s.find('\0') != std::string::npos; }));
    EXPECT_TRUE(anyCase(JUDGED_PREFIXCODE, [](const std::string &s) { return s.size() > 9000; }));
    EXPECT_TRUE(anyCase(JUDGED_INTERCHANGE, [](const std::string &s) {
        for (const std::string &w : wordsOf(s)) {
            if (w.size() == 19)
                return true;
        }
        return false;
    }));
    EXPECT_TRUE(anyCase(JUDGED_INTERCHANGE, [](const std::string &s) {
        std::vector<std::string> w = wordsOf(s);
        for (size_t i = 1; i < w.size(); i += 3) {
            if (w[i] == "END!")
                return i + 3 < w.size();
        }
        return false;
    }));
    EXPECT_TRUE(anyCase(JUDGED_BALANCE, [](const std::string &s) {
        int depth = 0, deepest = 0;
        std::vector<std::string> words = wordsOf(s);
        for (char b : words[0]) {
            depth += b == '(' || b == '[' || b == '{' ? 1 : b == ')' || b == ']' || b == '}' ? -1 : 0;
            deepest = std::max(depth, deepest);
        }
        return deepest > 20;
    }));
    EXPECT_TRUE(anyCase(JUDGED_BALANCE, [](const std::string &s) { return wordsOf(s).size() > 1; }));
}

// The command of a report gives the program the very bytes it failed on,
// through Debian's sh, through a pipe or as the file {} names.
TEST(ShellCommand, GivesTheInputAgainThroughSh)
{
    std::string every;
    for (int b = 0; b < 256; b++)
        every += static_cast<char>(b);
    const std::string inputs[] = {"", "-n x", "%d%%s\\c\\n'\"", every, "\n\n", "a'b"};
    char folder[] = "/tmp/judge-test-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    for (bool file : {false, true}) {
        const char *cat[] = {"cat", file ? "{}" : nullptr, nullptr};
        for (const std::string &input : inputs) {
            Bytes in = {.data = nullptr, .length = 0, .room = 0};
            addBytes(&in, input.data(), input.size());
            char *command = nullptr;
            size_t length = 0;
            FILE *out = open_memstream(&command, &length);
            writeShellCommand(out, &in, const_cast<char **>(cat));
            std::fclose(out);
            std::string script = std::string(folder) + "/script";
            std::ofstream(script) << "cd " << folder << "\n" << command;
            std::free(command);
            freeBytes(&in);
            FILE *run = popen(("sh " + script).c_str(), "r");
            std::string given;
            for (int c; (c = std::fgetc(run)) != EOF;)
                given += static_cast<char>(c);
            EXPECT_EQ(pclose(run), 0);
            EXPECT_EQ(given, input) << (file ? "as a file" : "through a pipe");
        }
    }
    std::filesystem::remove_all(folder);
}

std::vector<size_t> unitsOf(judged_program program, const std::string &input)
{
    Bytes in = {.data = nullptr, .length = 0, .room = 0};
    addBytes(&in, input.data(), input.size());
    std::vector<size_t> starts(input.size() + 1);
    starts.resize(shrinkUnits(program, &in, starts.data(), starts.size()));
    freeBytes(&in);
    return starts;
}

// A line map is shrunk record by record: the white space before a record
// and its three words, and what follows the last whole record.
TEST(Shrink, DropsRecordsOfAMapAndBytesOfOtherInputs)
{
    EXPECT_EQ(unitsOf(JUDGED_INTERCHANGE, "A B 1\nC D 2\nE"), (std::vector<size_t>{0, 5, 11}));
    EXPECT_EQ(unitsOf(JUDGED_INTERCHANGE, "  A B 1 C\tD 2\n\n"), (std::vector<size_t>{0, 7, 13}));
    EXPECT_EQ(unitsOf(JUDGED_INTERCHANGE, "A B 1"), (std::vector<size_t>{0}));
    EXPECT_EQ(unitsOf(JUDGED_INTERCHANGE, ""), (std::vector<size_t>{}));
    EXPECT_EQ(unitsOf(JUDGED_BALANCE, "(a) b"), (std::vector<size_t>{0, 1, 2, 3, 4}));
}

// Shrinking keeps a failure of the same kind and detail; a wrong answer
// that names no rule is kept by any wrong answer.
TEST(Failures, AreAlikeByKindAndDetail)
{
    struct {
        Failure a, b;
        bool alike;
    } cases[] = {
        {{FAIL_WRONG, -1}, {FAIL_WRONG, -1}, true},  {{FAIL_WRONG, -1}, {FAIL_WRONG, 3}, true},
        {{FAIL_WRONG, 3}, {FAIL_WRONG, 3}, true},    {{FAIL_WRONG, 3}, {FAIL_WRONG, 4}, false},
        {{FAIL_WRONG, 3}, {FAIL_WRONG, -1}, false},  {{FAIL_SIGNAL, 11}, {FAIL_SIGNAL, 6}, false},
        {{FAIL_SIGNAL, 6}, {FAIL_SIGNAL, 6}, true},  {{FAIL_STATUS, 1}, {FAIL_STATUS, 2}, false},
        {{FAIL_TIME, 0}, {FAIL_TIME, 0}, true},      {{FAIL_TIME, 0}, {FAIL_OUTPUT, 0}, false},
        {{FAIL_WRONG, -1}, {FAIL_STATUS, 1}, false}, {{FAIL_WRONG, -1}, {FAIL_NONE, 0}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(failsAlike(&c.a, &c.b), c.alike)
            << c.a.kind << " " << c.a.detail << ", " << c.b.kind << " " << c.b.detail;
}

// What stopped a run is its failure before what it wrote.
TEST(Failures, ClassifyWhatStoppedARunFirst)
{
    Bytes input = {.data = nullptr, .length = 0, .room = 0}, expected = input;
    addString(&input, "a");
    addString(&expected, "'a' 1\n");
    struct {
        const char *out;
        bool timedOut, cut;
        int status, signal;
        failure_kind kind;
        int detail;
    } cases[] = {
        {"'a' 1\n", false, false, 0, 0, FAIL_NONE, 0},
        {"'a' 2\n", false, false, 0, 0, FAIL_WRONG, TALLY_RULE_COUNT},
        {"a 1\n", false, false, 0, 0, FAIL_WRONG, -1},
        {"'a' 1\n", false, false, 3, 0, FAIL_STATUS, 3},
        {"'a' 1\n", false, false, 0, 11, FAIL_SIGNAL, 11},
        {"", true, false, 0, 9, FAIL_TIME, 0},
        {"x", false, true, 0, 9, FAIL_OUTPUT, 0},
        {"", true, true, 0, 9, FAIL_TIME, 0},
    };
    for (const auto &c : cases) {
        RunOutcome o = {};
        addString(&o.out, c.out);
        o.timedOut = c.timedOut;
        o.outCut = c.cut;
        o.status = c.status;
        o.signal = c.signal;
        Failure f = classify(JUDGED_TALLY, &input, &expected, &o);
        EXPECT_EQ(f.kind, c.kind) << c.out;
        EXPECT_EQ(f.detail, c.detail) << c.out;
        releaseOutcome(&o);
    }
    freeBytes(&input);
    freeBytes(&expected);
}

} // namespace
