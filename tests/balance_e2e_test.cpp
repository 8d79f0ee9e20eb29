#include <gtest/gtest.h>

#include <string>

#include "run_program.h"

using namespace std::string_literals;

namespace {

const std::string matched = "\xC6\xA5\xC5\xE4\xB3\xC9\xB9\xA6\n";   // 匹配成功
const std::string unmatched = "\xC6\xA5\xC5\xE4\xCA\xA7\xB0\xDC\n"; // 匹配失败

struct Case {
    const char *name;
    std::string input;
    bool matches;
};

class Balance : public testing::TestWithParam<Case> {};

TEST_P(Balance, AnswersForTheFirstWord)
{
    RunResult run = runProgram(programPath(), GetParam().input);
    EXPECT_EQ(hex(run.out), hex(GetParam().matches ? matched : unmatched));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Words, Balance,
    testing::Values(Case{"Matching", "{[()]}\n", true}, Case{"NotMatching", "([)]\n", false},
                    Case{"LeadingWhiteSpaceSkipped", " \t\n\v\f\r()", true},
                    Case{"OnlyTheFirstWordCounts", "() )", true}, Case{"FormFeedEndsTheWord", "()\f)", true},
                    Case{"VerticalTabEndsTheWord", "()\v)", true}, Case{"FormFeedBeforeTheWord", "\f\v(\f)", false},
                    Case{"LaterWordsNeverRead", "() ((((\n))", true}, Case{"NoWordAtAll", "", true},
                    Case{"WhiteSpaceOnly", " \n\t\r\n", true}, Case{"ThirtyOpenLeftPending", repeat("(", 30), false},
                    Case{"SixtyByteWord", repeat("(", 30) + repeat(")", 30), true},
                    Case{"ThousandByteWord", repeat("a{[()]}b", 125) + "\n", true},
                    Case{"ThousandByteWordFailingAtItsEnd", repeat("a{[()]}b", 125) + "]", false},
                    Case{"WordAcrossReadBlocks", repeat("x", 4095) + "(" + repeat("y", 5000) + ")", true},
                    Case{"GbkWord", "\xC6\xA5(\xC5\xE4)", true}, Case{"ZeroByteEndsTheWord", "(\0)"s, false},
                    Case{"MebibyteWordMatching", repeat("{[()]}", 174762) + "()()\n", true},
                    Case{"MebibyteWordLeftOpenAtItsEnd", repeat("()", 524272) + repeat("(", 30) + "\n", false}),
    CaseName());

class BalanceFault : public testing::TestWithParam<FaultCase> {};

TEST_P(BalanceFault, ReportsOneLineAndFails)
{
    expectFault(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Faults, BalanceFault,
                         testing::Values(FaultCase{"StdinIsADirectory", "()", RunOptions{.stdinPath = "/"}, "",
                                                   "balance: stdin: Is a directory\n"},
                                         FaultCase{"StdoutIsFull", "()", RunOptions{.stdoutPath = "/dev/full"}, "",
                                                   "balance: stdout: No space left on device\n"},
                                         FaultCase{"StdoutClosed", "()", RunOptions{.closeStdout = true}, "",
                                                   "balance: stdout: Bad file descriptor\n"},
                                         FaultCase{"ReadErrorInsideTheWord", "(()", RunOptions{.readFails = true}, "",
                                                   "balance: stdin: Connection reset by peer\n"}),
                         CaseName());

// A read error after the word has ended is never met: nothing after it is read.
TEST(BalanceInput, ReadErrorAfterTheWordIsNeverMet)
{
    RunResult run = runProgram(programPath(), "() ((", RunOptions{.readFails = true});
    EXPECT_EQ(hex(run.out), hex(matched));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

// What follows the word is left for whoever reads on, where input can seek.
TEST(BalanceInput, SeekableInputIsLeftJustAfterTheWord)
{
    EXPECT_EQ(offsetAfterRun("  (a) rest\n"), 5);
    EXPECT_EQ(offsetAfterRun(std::string(5000, ' ') + "()\nrest"), 5002);
}

const std::string tooDeep = "balance: more than 30 opening brackets pending; the word is not checked further\n";

// Only the limit of 30 pending brackets, not the word, can be blamed in a
// warning; the answer stays what it is.
class BalanceLimit : public testing::TestWithParam<ArgsCase> {};

TEST_P(BalanceLimit, WarnsWhenTheLimitDecides)
{
    expectRun(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Words, BalanceLimit,
    testing::Values(ArgsCase{"ThirtyPending", {}, repeat("(", 30) + repeat(")", 30) + "\n", matched, "", 0},
                    ArgsCase{"ThirtyOnePending", {}, repeat("(", 31) + repeat(")", 31), unmatched, tooDeep, 0},
                    ArgsCase{
                        "ThirtyOneAfterALongWord", {}, repeat("[]", 3000) + repeat("{", 31), unmatched, tooDeep, 0},
                    ArgsCase{"ThirtyLeftOpen", {}, repeat("(", 30), unmatched, "", 0}),
    CaseName());

// Each bracket examined, the reason a check fails, and the answer, which is
// always the one given without the option.
class BalanceTrace : public testing::TestWithParam<ArgsCase> {};

TEST_P(BalanceTrace, ShowsTheStackAtWork)
{
    expectTraceEndingInTheAnswer(GetParam(), "--trace");
}

std::string pushes(size_t n)
{
    std::string lines;
    for (size_t i = 0; i < n; i++)
        lines += std::to_string(i) + " ( push " + repeat("(", i + 1) + "\n";
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Words, BalanceTrace,
    testing::Values(
        ArgsCase{"Matched",
                 {},
                 " a{[(b)]}c d",
                 "1 { push {\n2 [ push {[\n3 ( push {[(\n5 ) pop {[\n6 ] pop {\n7 } pop -\n" + matched,
                 "",
                 0},
        ArgsCase{"OtherPair", {}, "([)]", "0 ( push (\n1 [ push ([\n2 ) pop (\n')' closes '['\n" + unmatched, "", 0},
        ArgsCase{"NothingPending", {}, "x)(", "1 ) none pending\n')' with nothing pending\n" + unmatched, "", 0},
        ArgsCase{"LeftOpen", {}, "(()", "0 ( push (\n1 ( push ((\n2 ) pop (\n'(' left open\n" + unmatched, "", 0},
        ArgsCase{"InnermostLeftOpenIsNamed",
                 {},
                 "({[",
                 "0 ( push (\n1 { push ({\n2 [ push ({[\n'[' left open\n" + unmatched,
                 "",
                 0},
        ArgsCase{"ThirtyPending",
                 {},
                 repeat("(", 30) + ")",
                 pushes(30) + "30 ) pop " + repeat("(", 29) + "\n'(' left open\n" + unmatched,
                 "",
                 0},
        ArgsCase{"ThirtyOnePending",
                 {},
                 repeat("(", 31) + ")",
                 pushes(30) + "30 ( full " + repeat("(", 30) + "\nmore than 30 pending\n" + unmatched,
                 tooDeep,
                 0},
        ArgsCase{"ZeroByteEndsTheCheck", {}, "[\0])"s, "0 [ push [\n'[' left open\n" + unmatched, "", 0},
        ArgsCase{"NoWord", {}, " \n", matched, "", 0}, ArgsCase{"NoBrackets", {}, "abc", matched, "", 0}),
    CaseName());

TEST(BalanceInput, SameAnswerWhenInputArrivesInPieces)
{
    expectSameInPieces({}, "  \n" + repeat("a{[()]}b", 40) + " ((");
    expectSameInPieces({"--trace"}, "  \n" + repeat("a{[()]}b", 40) + "((( ((");
}

// balance holds its word in a fixed block: no allocation can fail.
TEST(BalanceMemory, AllocatesNothing)
{
    EXPECT_EQ(sweepAllocationFailures({}, "{[()]}", matched), 0);
    EXPECT_EQ(sweepAllocationFailures({"--trace"}, "(", "0 ( push (\n'(' left open\n" + unmatched), 0);
}

// A check's operations: each bracket examined (as the trace counts them),
// and the verdict.
long operationsOf(const std::string &input)
{
    return traceLinesStarting(input, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) + 1;
}

// One step for each push or pop, and the verdict, which says why.
struct VerdictCase {
    const char *name;
    std::string input;
    std::string verdict;             // the kind of the last step
    std::vector<std::string> failed; // the slots it fills red
};

void PrintTo(const VerdictCase &c, std::ostream *os)
{
    *os << c.name;
}

class BalanceSteps : public testing::TestWithParam<VerdictCase> {};

TEST_P(BalanceSteps, OneStepForEachBracketAndTheVerdict)
{
    const VerdictCase &c = GetParam();
    std::vector<StepGraph> steps = expectSteps(c.input, operationsOf(c.input));
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().says["kind"], c.verdict);
    EXPECT_EQ(steps.back().marked, c.failed);
    EXPECT_EQ(steps.back().says["function"], "check");
}

INSTANTIATE_TEST_SUITE_P(Words, BalanceSteps,
                         testing::Values(VerdictCase{"Nested", "{[()]}", "verdict-match", {}},
                                         VerdictCase{"Crossed", "([)]", "verdict-mismatch", {"s1"}},
                                         VerdictCase{"ClosedFirst", ")(", "verdict-empty", {"top"}},
                                         VerdictCase{"LeftOpen", "((", "verdict-open", {"s0", "s1"}},
                                         VerdictCase{"NoWord", "", "verdict-match", {}},
                                         VerdictCase{"Full", std::string(31, '('), "verdict-full", {"s29"}},
                                         // 999 brackets and the verdict: every one drawn; one more, and they fold.
                                         VerdictCase{"ThousandSteps", repeat("()", 499) + "(", "verdict-open", {"s0"}},
                                         VerdictCase{"OneStepPastTheBound", repeat("()", 500), "verdict-match", {}},
                                         VerdictCase{"ManySteps", repeat("()", 5000), "verdict-match", {}}),
                         CaseName());

// The slot a step changed is marked; a failing step is filled red: the pop
// of a bracket of another pair shows that bracket in its slot, a pop of the
// empty stack fills the top's pointer.
TEST(BalanceSteps, MarksTheSlotChanged)
{
    std::vector<StepGraph> steps = expectSteps("([)]", 4);
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].marked, (std::vector<std::string>{"s0"}));
    EXPECT_EQ(steps[1].marked, (std::vector<std::string>{"s1"}));
    EXPECT_EQ(steps[2].says["kind"], "pop-mismatch");
    EXPECT_EQ(steps[2].marked, (std::vector<std::string>{"s1"}));
    EXPECT_EQ(steps[2].nodes[2], (std::pair<std::string, std::string>{"s1", "[\\n1"}));
    EXPECT_NE(steps[2].says["text"].find("pop takes '[' from the top, but '[' is closed by ']', not by ')'"),
              std::string::npos)
        << steps[2].says["text"];
    EXPECT_EQ(steps[2].says["input"], "2 1");
    // A pop marks the slot it emptied, showing what it took from there.
    std::vector<StepGraph> pair = expectSteps(" ()", 3);
    ASSERT_EQ(pair.size(), 3u);
    EXPECT_EQ(pair[1].marked, (std::vector<std::string>{"s0"}));
    EXPECT_EQ(pair[1].nodes[0], (std::pair<std::string, std::string>{"top", "top = -1"}));
    EXPECT_EQ(pair[1].nodes[1], (std::pair<std::string, std::string>{"s0", "(\\n0"}));
    EXPECT_EQ(pair[1].says["input"], "2 1");
    RunResult empty = runProgram(programPath(), {"--steps"}, ")");
    EXPECT_NE(empty.out.find("top [shape=box, width=1, label=\"top = -1\", color=\"#c0392b\", penwidth=3, "
                             "style=\"bold,filled\""),
              std::string::npos);
    RunResult full = runProgram(programPath(), {"--steps"}, std::string(31, '('));
    EXPECT_NE(full.out.find("s29 [label=\"(\\n29\", color=\"#c0392b\", penwidth=3, style=\"bold,filled\""),
              std::string::npos);
}

// In Chinese the stack's words are Chinese; the warning of the limit too.
TEST(BalanceSteps, SaysItsWordsInChinese)
{
    std::vector<StepGraph> steps = expectSteps("((", 3, "zh_CN.UTF-8");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].nodes[0], (std::pair<std::string, std::string>{"top", "栈顶 = 0"}));
    RunResult full = runProgram(programPath(), std::string(31, '('), RunOptions{.language = "zh"});
    EXPECT_EQ(full.out, unmatched);
    EXPECT_EQ(full.err, "balance: 待配对的左括号超过 30 个；这个单词不再往下检查\n");
}

// The picture is the stack as the check leaves it, what the last step
// changed marked, with no answer.
TEST(BalanceDot, DrawsTheStackAsTheCheckLeavesIt)
{
    RunResult run = runProgram(programPath(), {"--dot"}, "[(\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    std::vector<StepGraph> picture = parseGraphs(run.out);
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_EQ(picture[0].marked, (std::vector<std::string>{"s1"}));
    ASSERT_EQ(picture[0].nodes.size(), 31u);
    EXPECT_EQ(picture[0].nodes[0], (std::pair<std::string, std::string>{"top", "top = 1"}));
    EXPECT_EQ(picture[0].nodes[1], (std::pair<std::string, std::string>{"s0", "[\\n0"}));
    EXPECT_EQ(picture[0].nodes[2], (std::pair<std::string, std::string>{"s1", "(\\n1"}));
    EXPECT_EQ(picture[0].nodes[3], (std::pair<std::string, std::string>{"s2", " \\n2"}));
    // The slot of a mismatched pair is filled red and dashed, in one style.
    std::string crossed = runProgram(programPath(), {"--dot"}, "([)]").out;
    std::string slot = crossed.substr(crossed.find("    s1 ["));
    slot = slot.substr(0, slot.find('\n'));
    EXPECT_EQ(slot, "    s1 [label=\"[\\n1\", color=\"#c0392b\", penwidth=3, style=\"dashed,bold,filled\", "
                    "fillcolor=\"#f5b7b1\"];");
}

// Wrong answers as students' programs write them, and the rule each
// breaks, with the step of --steps it names.
class BalanceCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(BalanceCheck, NamesTheRuleTheAnswerBreaks)
{
    expectCheck(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, BalanceCheck,
    testing::Values(
        CheckCase{"Utf8", "()", "\xE5\x8C\xB9\xE9\x85\x8D\xE6\x88\x90\xE5\x8A\x9F\n", "The message is written in UTF-8",
                  0},
        // A stack without a bound.
        CheckCase{"NoBound", repeat("(", 31) + repeat(")", 31), matched,
                  "'(' at offset 30 of the word is a 31st opening bracket pending, and the stack holds 30", 31},
        // A stack of 20 slots.
        CheckCase{"SmallStack", repeat("(", 21) + repeat(")", 21), unmatched,
                  "at most 21 are pending at once, within the stack's 30 slots", 0},
        // The whole line checked, not its first word.
        CheckCase{"WholeLine", "() )\n", unmatched, "Only the first word is checked, its 2 bytes", 0},
        // Bracket kinds ignored.
        CheckCase{"KindsIgnored", "(]", matched, "']' at offset 1 of the word meets '(' on top of the stack", 2},
        // A closing bracket on an empty stack ignored.
        CheckCase{"EmptyPopIgnored", ")()", matched, "')' at offset 0 of the word finds no opening bracket pending", 1},
        // The stack not asked whether it is empty at the end.
        CheckCase{"LeftOpen", "((", matched,
                  "At the end of the word 2 opening brackets are still pending, the innermost '(' from offset 1", 3}),
    CaseName());

TEST(BalanceCheck, RightAnswersAndTrouble)
{
    expectExamplesCheckRight();
    expectCheckTrouble();
}

} // namespace
