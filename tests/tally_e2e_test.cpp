#include <gtest/gtest.h>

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
    // The trace and the pictures are written once the list is whole.
    for (const char *option : {"--trace", "--dot", "--steps"})
        EXPECT_EQ(sweepAllocationFailures({option}, "hello\n", runProgram(programPath(), {option}, "hello\n").out), 5);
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

class TallySteps : public testing::TestWithParam<StepsCase> {};

bool isExchange(const std::string &line)
{
    return line.rfind("swap ", 0) == 0;
}

// One graph for the list as built and one after each exchange of the
// trace; the last draws what --dot draws.
TEST_P(TallySteps, OneGraphForTheListAndEachExchange)
{
    std::vector<StepGraph> steps = expectStepsFollowTheTrace(GetParam().input, isExchange);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps[0].words, "the list as built");
    EXPECT_TRUE(steps[0].marked.empty());
    expectLastStepIsThePicture(steps, GetParam().input);
}

// Each value b, 0 to 255, b + 1 times: the ranking reverses the list, in
// more exchanges than there are graphs.
std::string ascendingCounts()
{
    std::string input;
    for (int b = 0; b < 256; b++)
        input += std::string(static_cast<size_t>(b) + 1, static_cast<char>(b));
    return input;
}

INSTANTIATE_TEST_SUITE_P(Inputs, TallySteps,
                         testing::Values(StepsCase{"Hello", "hello\n"}, StepsCase{"Empty", ""},
                                         StepsCase{"AlreadyRanked", "aab"},
                                         StepsCase{"QuoteBackslashAndHighByte", "\\'\xD6\xD6\"&"},
                                         StepsCase{"MoreStepsThanGraphs", ascendingCounts()}),
                         CaseName());

// An exchange marks the two entries exchanged, which hold each other's
// payload after it.
TEST(TallySteps, MarksTheTwoEntriesExchanged)
{
    std::vector<StepGraph> steps = parseGraphs(runProgram(programPath(), {"--steps"}, "hello\n").out);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[1].marked, (std::vector<std::string>{"r0", "r2"}));
    EXPECT_EQ(steps[1].nodes[1], (std::pair<std::string, std::string>{"r0", "record 0\\n'l' 2\\nfirst at 2"}));
    EXPECT_EQ(steps[2].marked, (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(steps[2].nodes[2], (std::pair<std::string, std::string>{"r1", "record 1\\n'h' 1\\nfirst at 0"}));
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

} // namespace
