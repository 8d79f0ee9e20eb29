#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <unistd.h>

#include "run_program.h"

using namespace std::string_literals;

namespace {

class Tally : public testing::TestWithParam<OutputCase> {};

TEST_P(Tally, WritesTheExactReport)
{
    expectOutput(GetParam());
}

std::string eachByteOnce()
{
    std::string s;
    for (int b = 0; b < 256; b++)
        s += static_cast<char>(b);
    return s;
}

std::string eachByteOnceReport()
{
    std::string s;
    for (int b = 0; b < 256; b++)
        s += b == '\n' ? "'\\n' 1\n"s : "'"s + static_cast<char>(b) + "' 1\n";
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Reports, Tally,
    testing::Values(OutputCase{"Empty", "", ""},
                    OutputCase{"Hello", "hello\n", "'l' 2\n'h' 1\n'e' 1\n'o' 1\n'\\n' 1\n"},
                    OutputCase{"TieGoesToFirstOccurrence", "ba\0ab\n"s, "'b' 2\n'a' 2\n'\0' 1\n'\\n' 1\n"s},
                    OutputCase{"CarriageReturnUnescaped", "\r\n\r", "'\r' 2\n'\\n' 1\n"},
                    OutputCase{"ZeroByteWrittenAsIs", "\0\0"s, "'\0' 2\n"s},
                    OutputCase{"ByteFFIsNotTheEnd", "\xFFx\xFF\xFFx", "'\xFF' 3\n'x' 2\n"},
                    OutputCase{"GbkCharacterIsTwoBytes", "\xD6\xD0\xD6\xD0", "'\xD6' 2\n'\xD0' 2\n"},
                    OutputCase{"OneValueRepeated", std::string(100000, 'z'), "'z' 100000\n"},
                    OutputCase{"EachValueOnceInInputOrder", eachByteOnce(), eachByteOnceReport()}),
    CaseName());

class TallyFault : public testing::TestWithParam<FaultCase> {};

TEST_P(TallyFault, ReportsOneLineAndFails)
{
    expectFault(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Faults, TallyFault,
                         testing::Values(FaultCase{"StdinIsADirectory", "", RunOptions{.stdinPath = "/"}, "",
                                                   "tally: stdin: Is a directory\n"},
                                         FaultCase{"StdoutIsFull", "abc", RunOptions{.stdoutPath = "/dev/full"}, "",
                                                   "tally: stdout: No space left on device\n"},
                                         FaultCase{"StdoutClosed", "abc", RunOptions{.closeStdout = true}, "",
                                                   "tally: stdout: Bad file descriptor\n"},
                                         FaultCase{"ReadErrorAfterData", "hello\n", RunOptions{.readFails = true},
                                                   "'l' 2\n'h' 1\n'e' 1\n'o' 1\n'\\n' 1\n",
                                                   "tally: stdin: Connection reset by peer\n"}),
                         CaseName());

// Its memory does not grow with the input: 4 MiB of address space suffice.
TEST(TallyHostile, SixtyFourMebibytesOfOneByteValue)
{
    const size_t n = size_t{64} << 20;
    RunOptions options = programsSanitized() ? RunOptions{} : RunOptions{.addressSpace = size_t{4} << 20};
    RunResult run = runProgram(programPath(), std::string(n, 'x'), options);
    EXPECT_EQ(run.out, "'x' " + std::to_string(n) + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST(TallyInput, SameReportWhenInputArrivesInPieces)
{
    expectSameInPieces({}, "ba\0ab\n\xFF\xD6\xD0 hello, world\n"s);
}

TEST(TallyMemory, EveryAllocationFailureIsReported)
{
    EXPECT_EQ(sweepAllocationFailures({}, "hello\n", "'l' 2\n'h' 1\n'e' 1\n'o' 1\n'\\n' 1\n"), 5);
    // New values inside the groups of bytes that are counted together.
    const std::string grouped = std::string(300, 'a') + "b" + std::string(400, 'a') + "c";
    EXPECT_EQ(sweepAllocationFailures({}, grouped, "'a' 700\n'b' 1\n'c' 1\n"), 3);
    // The trace and the picture are written once the list is whole.
    for (const char *option : {"--trace", "--dot"})
        EXPECT_EQ(sweepAllocationFailures({option}, "hello\n", runProgram(programPath(), {option}, "hello\n").out), 5);
    // The steps build the list twice, once to count them and once to draw
    // them as it grows.
    EXPECT_EQ(
        sweepAllocationFailures({"--steps"}, "hello\n", runProgram(programPath(), {"--steps"}, "hello\n").out, true),
        10);
}

// The list stays allocated to the end, one entry per distinct byte, and
// nothing else does.
TEST(TallyMemory, KeepsOnlyTheList)
{
    EXPECT_EQ(blocksLeftAtExit({}, "hello\n"), 5);
    EXPECT_EQ(blocksLeftAtExit({}, ""), 0);
}

// The list as built, each exchange of the ranking, and the report, which is
// always the plain run's.
class TallyTrace : public testing::TestWithParam<ArgsCase> {};

TEST_P(TallyTrace, ShowsTheListAndTheRankingAtWork)
{
    expectTraceEndingInTheAnswer(GetParam(), "--trace");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, TallyTrace,
    testing::Values(
        // Two exchanges: l's count moves to the front, then h's earlier
        // first position wins its tie with e.
        ArgsCase{"Hello",
                 {},
                 "hello\n",
                 "entry 0: 'h' 1 at 0\nentry 1: 'e' 1 at 1\nentry 2: 'l' 2 at 2\nentry 3: 'o' 1 at 4\n"
                 "entry 4: '\\n' 1 at 5\n"
                 "swap 0 2: 'h' 1 at 0 <> 'l' 2 at 2\nswap 1 2: 'e' 1 at 1 <> 'h' 1 at 0\n"
                 "'l' 2\n'h' 1\n'e' 1\n'o' 1\n'\\n' 1\n",
                 "",
                 0},
        // Already ranked: no exchange.  The trace shows NUL as \x00; the
        // report writes it as it is.
        ArgsCase{"TiesAlreadyInOrder",
                 {},
                 "ba\0ab\n"s,
                 "entry 0: 'b' 2 at 0\nentry 1: 'a' 2 at 1\nentry 2: '\\x00' 1 at 2\nentry 3: '\\n' 1 at 5\n"
                 "'b' 2\n'a' 2\n'\0' 1\n'\\n' 1\n"s,
                 "",
                 0},
        ArgsCase{"QuoteBackslashAndHighByte",
                 {},
                 "\\'\xD6\xD6",
                 "entry 0: '\\\\' 1 at 0\nentry 1: '\\'' 1 at 1\nentry 2: '\\xD6' 2 at 2\n"
                 "swap 0 2: '\\\\' 1 at 0 <> '\\xD6' 2 at 2\nswap 1 2: '\\'' 1 at 1 <> '\\\\' 1 at 0\n"
                 "'\xD6' 2\n'\\' 1\n''' 1\n",
                 "",
                 0},
        // DEL is no printable byte: \x7F, in the trace as anywhere.
        ArgsCase{"Del", {}, "a\x7F", "entry 0: 'a' 1 at 0\nentry 1: '\\x7F' 1 at 1\n'a' 1\n'\x7F' 1\n", "", 0},
        ArgsCase{"Empty", {}, "", "", "", 0}),
    CaseName());

// A run's operations: an insertNode call for each input byte, each
// exchange of the ranking (as the trace counts them) and the report.
long operationsOf(const std::string &input)
{
    return static_cast<long>(input.size()) + traceLinesStarting(input, {"swap "}) + 1;
}

// One step for each operation, of the kind that operation is, in order.
struct KindsCase {
    const char *name;
    std::string input;
    std::vector<std::string> kinds;
};

void PrintTo(const KindsCase &c, std::ostream *os)
{
    *os << c.name;
}

class TallySteps : public testing::TestWithParam<KindsCase> {};

TEST_P(TallySteps, OneStepForEachOperation)
{
    const KindsCase &c = GetParam();
    std::vector<StepGraph> steps = expectSteps(c.input, operationsOf(c.input));
    EXPECT_EQ(kindsOf(steps), c.kinds);
    // The report draws the ranked list, as --dot does.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(labelsOf(steps.back()), labelsOf(parseGraphs(runProgram(programPath(), {"--dot"}, c.input).out)[0]));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, TallySteps,
    testing::Values(KindsCase{"Empty", "", {"report"}},
                    KindsCase{"Hello",
                              "hello\n",
                              {"insert-first", "insert-append", "insert-append", "insert-count", "insert-append",
                               "insert-append", "exchange-count", "exchange-tie", "report"}},
                    KindsCase{"AlreadyRanked", "aab", {"insert-first", "insert-count", "insert-append", "report"}},
                    KindsCase{"TieAfterAnExchange",
                              "abcc",
                              {"insert-first", "insert-append", "insert-append", "insert-count", "exchange-count",
                               "exchange-tie", "report"}}),
    CaseName());

// What each step marks: the entries an insertNode call compared in blue,
// the entry it counted in or appended in red; the two entries an exchange
// swapped in red, holding each other's payload; and the words say why.
TEST(TallySteps, MarksWhatEachStepTouched)
{
    std::vector<StepGraph> steps = expectSteps("hello\n", 9);
    ASSERT_EQ(steps.size(), 9u);
    EXPECT_EQ(steps[3].walked, (std::vector<std::string>{"r0", "r1"}));
    EXPECT_EQ(steps[3].marked, (std::vector<std::string>{"r2"}));
    EXPECT_EQ(steps[3].says["input"], "3 1");
    EXPECT_EQ(steps[3].nodes[3], (std::pair<std::string, std::string>{"r2", "record 2\\n'l' 2\\nfirst at 2"}));
    EXPECT_EQ(steps[4].walked, (std::vector<std::string>{"r0", "r1", "r2"}));
    EXPECT_EQ(steps[4].marked, (std::vector<std::string>{"r3"}));
    EXPECT_EQ(steps[6].marked, (std::vector<std::string>{"r0", "r2"}));
    EXPECT_EQ(steps[6].nodes[1], (std::pair<std::string, std::string>{"r0", "record 0\\n'l' 2\\nfirst at 2"}));
    EXPECT_NE(steps[6].says["text"].find("'l' occurs 2 times, more than 'h' (1 time)"), std::string::npos)
        << steps[6].says["text"];
    // The tie: equal counts, and the earlier first position goes first.
    EXPECT_EQ(steps[7].marked, (std::vector<std::string>{"r1", "r2"}));
    EXPECT_NE(steps[7].says["text"].find("both occur 1 time, and 'h' occurred first (at position 0, 'e' at 1)"),
              std::string::npos)
        << steps[7].says["text"];
    EXPECT_EQ(steps[7].says["function"], "sortList");
    EXPECT_EQ(steps[8].says["function"], "printList");
    EXPECT_TRUE(steps[8].marked.empty());
}

// While a run makes 1000 operations every one is a step; past that, the
// list's building keeps its first calls and its last and folds those
// between, the ranking and the report shown whole.
TEST(TallySteps, FoldsPastAThousandOperations)
{
    expectSteps(std::string(999, 'x'), 1000);
    std::vector<StepGraph> steps = expectSteps(std::string(1200, 'x'), 1201);
    ASSERT_EQ(steps.size(), 1000u);
    EXPECT_EQ(steps[996].says["kind"], "insert-count");
    EXPECT_EQ(steps[996].says["operation"], "997");
    EXPECT_EQ(steps[997].says["kind"], "folded");
    EXPECT_EQ(steps[997].says["operation"], "1199");
    EXPECT_EQ(steps[998].says["operation"], "1200");
    EXPECT_EQ(steps[999].says["kind"], "report");
    RunResult run = runProgram(programPath(), {"--steps"}, std::string(1200, 'x'));
    EXPECT_EQ(run.err, "tally: 1201 operations, more than 1000 steps: operations 998 to 1199 of insertNode are "
                       "folded into step 998\n");
    // A ranking of many exchanges keeps its share.
    std::string input;
    for (int b = 0; b < 256; b++)
        input += std::string(static_cast<size_t>(b) + 1, static_cast<char>(b));
    steps = expectSteps(input, operationsOf(input));
    long exchanges =
        std::count_if(steps.begin(), steps.end(), [](const StepGraph &s) { return s.says.at("phase") == "rank"; });
    // Of 1000 steps the report takes 1, and the two others share the rest.
    EXPECT_EQ(exchanges, 499);
}

// What was folded is said only once the graphs are written: where they
// cannot be, the one line is the failure's.
TEST(TallySteps, SaysNothingOfTheFoldWhenOutputFails)
{
    RunResult run =
        runProgram(programPath(), {"--steps"}, std::string(1200, 'x'), RunOptions{.stdoutPath = "/dev/full"});
    EXPECT_EQ(run.err, "tally: stdout: No space left on device\n");
    EXPECT_EQ(run.status, 1);
}

// In Chinese every word of a step is Chinese but the functions' names and
// the input's bytes; the answer's bytes never change.
TEST(TallySteps, SaysItsWordsInChinese)
{
    std::vector<StepGraph> steps = expectSteps("hello\n", 9, "zh_CN.UTF-8");
    ASSERT_EQ(steps.size(), 9u);
    EXPECT_EQ(steps[3].nodes[3], (std::pair<std::string, std::string>{"r2", "记录 2\\n'l' 2\\n首次出现于 2"}));
    EXPECT_NE(steps[0].label.back().find("第 1 步，共 9 步"), std::string::npos);
    RunOptions chinese;
    chinese.language = "zh";
    EXPECT_EQ(runProgram(programPath(), "hello\n", chinese).out, runProgram(programPath(), "hello\n").out);
}

// The list as a picture, after the ranking: the records in chain order,
// labelled by the order in which they were made, hold the moved payloads;
// a row holds eight, and the next row begins under the first.
TEST(TallyDot, DrawsTheChainOfRecords)
{
    const std::string header = "digraph tally {\n"
                               "    node [shape=box, fontname=\"Helvetica\"];\n"
                               "    edge [fontname=\"Helvetica\"];\n"
                               "    head [shape=plaintext];\n";
    expectRunOnInput({"Hello",
                      {"--dot"},
                      "hello\n",
                      header + "    head -> r0;\n"
                               "    r0 [label=\"record 0\\n'l' 2\\nfirst at 2\"];\n"
                               "    r0 -> r1 [label=\"next\"];\n"
                               "    r1 [label=\"record 1\\n'h' 1\\nfirst at 0\"];\n"
                               "    r1 -> r2 [label=\"next\"];\n"
                               "    r2 [label=\"record 2\\n'e' 1\\nfirst at 1\"];\n"
                               "    r2 -> r3 [label=\"next\"];\n"
                               "    r3 [label=\"record 3\\n'o' 1\\nfirst at 4\"];\n"
                               "    r3 -> r4 [label=\"next\"];\n"
                               "    r4 [label=\"record 4\\n'\\\\n' 1\\nfirst at 5\"];\n"
                               "    { rank=same; head; r0; r1; r2; r3; r4; }\n"
                               "}\n",
                      "",
                      0});
    expectRunOnInput({"Empty", {"--dot"}, "", header + "}\n", "", 0});
    // Nine records: the ninth begins a row of its own, under the first.
    std::string nine = runProgram(programPath(), {"--dot"}, "abcdefghi").out;
    EXPECT_NE(nine.find("    r7 -> r8 [label=\"next\", constraint=false];\n"), std::string::npos) << nine;
    EXPECT_NE(nine.find("    r0 -> r8 [style=invis, weight=10];\n"), std::string::npos) << nine;
    EXPECT_NE(nine.find("    { rank=same; head; r0; r1; r2; r3; r4; r5; r6; r7; }\n"), std::string::npos) << nine;
    EXPECT_NE(nine.find("    { rank=same; r8; }\n"), std::string::npos) << nine;
}

// A trace of a long input costs about what the plain run does: the list and
// the ranking are traced once, not each byte.
TEST(TallyTraceSize, LongInputTracesTheListOnce)
{
    const std::string input = repeat("the quick brown fox\n", 20000);
    RunResult trace = runProgram(programPath(), {"--trace"}, input);
    RunResult plain = runProgram(programPath(), input);
    EXPECT_EQ(trace.status, 0);
    EXPECT_LT(trace.out.size(), 50 * plain.out.size());
    EXPECT_EQ(trace.out.substr(trace.out.size() - plain.out.size()), plain.out);
}

// 2^31 - 1 bytes are the most that positions and counts hold; one more
// byte and no report would be right.
TEST(TallyLimit, LongestInputIsCountedAndOneMoreByteRefused)
{
    if (programsSanitized())
        GTEST_SKIP() << "two gigabytes take minutes under AddressSanitizer; the plain build runs this";
    int fits = zerosOf(size_t{INT32_MAX});
    RunResult run = runProgram(programPath(), "", RunOptions{.stdinFd = fits});
    close(fits);
    EXPECT_EQ(hex(run.out), hex("'\0' 2147483647\n"s));
    EXPECT_EQ(run.status, 0);

    int tooLong = zerosOf(size_t{INT32_MAX} + 1);
    run = runProgram(programPath(), "", RunOptions{.stdinFd = tooLong});
    close(tooLong);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tally: input longer than 2147483647 bytes\n");
    EXPECT_EQ(run.status, 1);
}

// Wrong answers as students' programs write them, and the rule each
// breaks, with the step of --steps it names.
class TallyCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(TallyCheck, NamesTheRuleTheAnswerBreaks)
{
    expectCheck(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TallyCheck,
    testing::Values(
        // A sort that is not stable.
        CheckCase{"TieOrder", "hello\n", "'l' 2\n'e' 1\n'h' 1\n'o' 1\n'\\n' 1\n",
                  "'h' and 'e' both occur 1 time; 'h' first occurred at position 0, 'e' at 1, so 'h' comes first", 8},
        // A histogram printed as it stands.
        CheckCase{"ByValue", "hello\n", "'\\n' 1\n'e' 1\n'h' 1\n'l' 2\n'o' 1\n", "ranks the bytes by their values", 7},
        // Ties broken by the byte's value.
        CheckCase{"TieByValue", "hello\n", "'l' 2\n'\\n' 1\n'e' 1\n'h' 1\n'o' 1\n",
                  "Equal counts are ordered by byte value in the answer: 'h' and '\\n' both occur 1 time", 8},
        // Counts kept in one byte.
        CheckCase{"CountInOneByte", std::string(300, 'a'), "'a' 44\n",
                  "'a' occurs 300 times in the input, but the answer says 44.", 0},
        // Input read as a string, up to its first NUL.
        CheckCase{"StoppedAtNul", "ab\0ba"s, "'a' 1\n'b' 1\n",
                  "counts only the bytes before the NUL byte at position 2", 0},
        CheckCase{"RawLineFeed", "hello\n", "'l' 2\n'h' 1\n'e' 1\n'o' 1\n'\n' 1\n", "The line feed is written as it is",
                  0},
        // The written form is shown as the answers are, so that the
        // backslash escaped is not said to be written as itself.
        CheckCase{"TabEscaped", "a\tb", "'a' 1\n'\\t' 1\n'b' 1\n", "'\\x09' is written as '\\\\t'", 0},
        CheckCase{"BackslashEscaped", "\\", "'\\\\' 1\n", "'\\\\' is written as '\\\\\\\\'", 0},
        CheckCase{"ByteLeftOut", "hello\n", "'l' 2\n'h' 1\n'e' 1\n'o' 1\n",
                  "'\\n' occurs 1 time, first at position 5, but the answer leaves it out", 0},
        CheckCase{"WindowsLineEnds", "hello\n", "'l' 2\r\n'h' 1\r\n'e' 1\r\n'o' 1\r\n'\\n' 1\r\n",
                  "end with a carriage return and a line feed", 0},
        CheckCase{"FinalLineFeedMissing", "hello\n", "'l' 2\n'h' 1\n'e' 1\n'o' 1\n'\\n' 1",
                  "The line feed at its end is missing", 0},
        CheckCase{"Prompt", "hello\n", "Counts:\n'l' 2\n'h' 1\n'e' 1\n'o' 1\n'\\n' 1\n",
                  "It writes 'Counts:\\x0A' before the answer", 0},
        CheckCase{"Garbage", "hello\n", "l 2\n", "The answers differ at line 1, column 1 (byte 0):", 0}),
    CaseName());

// The whole report: where, counted from 1, both answers around it, a caret
// under the first byte that differs, the rule and its step.
TEST(TallyCheck, ReportsWhereBothAnswersDiffer)
{
    RunResult run =
        runCheck(repeat("xyz", 9) + "hello\n", "'x' 9\n'y' 9\n'z' 9\n'l' 2\n'e' 1\n'h' 1\n'o' 1\n'\\n' 1\n");
    EXPECT_EQ(run.out,
              "The answers differ at line 5, column 2 (byte 25):\n"
              "  expected: ...x' 9\\n'y' 9\\n'z' 9\\n'l' 2\\n'h' 1\\n'e' 1\\n'o' 1\\n'\\\\n' 1\\n\n"
              "  given:    ...x' 9\\n'y' 9\\n'z' 9\\n'l' 2\\n'e' 1\\n'h' 1\\n'o' 1\\n'\\\\n' 1\\n\n"
              "                                           ^\n"
              "'h' and 'e' both occur 1 time; 'h' first occurred at position 27, 'e' at 28, so 'h' comes first: "
              "among equal counts, the byte seen first comes first.\n"
              "See operation 35 of --steps.\n");
    EXPECT_EQ(run.status, 1);
}

// Past 1000 operations --steps folds some of them: the report names the
// operation, which its graph carries, not a step number that would point
// past the last graph.
TEST(TallyCheck, NamesAnOperationThatAFoldedRunDraws)
{
    const std::string input = repeat("ab", 1000);
    RunResult run = runCheck(input, "'b' 1000\n'a' 1000\n");
    EXPECT_NE(run.out.find("See operation 2001 of --steps.\n"), std::string::npos) << run.out;
    std::vector<StepGraph> steps = parseGraphs(runProgram(programPath(), {"--steps"}, input).out);
    ASSERT_EQ(steps.size(), 1000u);
    EXPECT_EQ(steps.back().says["operation"], "2001");
}

TEST(TallyCheck, RightAnswersAndTrouble)
{
    expectExamplesCheckRight();
    expectCheckTrouble();
}

} // namespace
