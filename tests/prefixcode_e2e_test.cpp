#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <queue>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "codes.h"
#include "run_program.h"

using namespace std::string_literals;

namespace {

class Prefixcode : public testing::TestWithParam<OutputCase> {};

TEST_P(Prefixcode, WritesCodesEchoAndWeightedPathLength)
{
    expectOutput(GetParam());
}

// Input of n bytes alternating a and b, starting with a, and its report:
// the rarer letter (b for odd n) is taken first and gets the code 0.
OutputCase alternating(const char *name, size_t n)
{
    std::string input, codes;
    for (size_t i = 0; i < n; i++) {
        char byte = i % 2 == 0 ? 'a' : 'b';
        input += byte;
        codes += (n % 2 == 0) == (byte == 'a') ? '0' : '1';
    }
    return {name, input, codes + "\n" + input + "\n" + std::to_string(n)};
}

INSTANTIATE_TEST_SUITE_P(
    Reports, Prefixcode,
    testing::Values(OutputCase{"Empty", "", "\n\n0"}, OutputCase{"OneByte", "a", "\na\n0"},
                    OutputCase{"OneValueRepeated", "aaa", "\naaa\n0"}, OutputCase{"TwoValues", "ab", "01\nab\n2"},
                    OutputCase{"RarerTakenFirst", "bba", "110\nbba\n3"},
                    OutputCase{"TrailingLineFeedIsCoded", "a\n", "01\na\n\n2"},
                    OutputCase{"EchoStopsAtZeroByte", "a\0b"s, "10110\na\n5"},
                    OutputCase{"ByteFFIsData",
                               "\xFF"
                               "a\xFF",
                               "101\n\xFF"
                               "a\xFF\n3"},
                    OutputCase{"Aabbbc", "aabbbc", "010111100\naabbbc\n9"},
                    OutputCase{"Abracadabra", "abracadabra", "01111001100011010111100\nabracadabra\n23"},
                    alternating("Exactly9999Bytes", 9999), alternating("Exactly10000Bytes", 10000),
                    alternating("HundredThousandBytes", 100000)),
    CaseName());

class PrefixcodeFault : public testing::TestWithParam<FaultCase> {};

TEST_P(PrefixcodeFault, ReportsOneLineAndFails)
{
    expectFault(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Faults, PrefixcodeFault,
                         testing::Values(FaultCase{"StdinIsADirectory", "", RunOptions{.stdinPath = "/"}, "\n\n0",
                                                   "prefixcode: stdin: Is a directory\n"},
                                         FaultCase{"StdoutIsFull", "ab", RunOptions{.stdoutPath = "/dev/full"}, "",
                                                   "prefixcode: stdout: No space left on device\n"},
                                         FaultCase{"StdoutClosed", "ab", RunOptions{.closeStdout = true}, "",
                                                   "prefixcode: stdout: Bad file descriptor\n"},
                                         FaultCase{"ReadErrorAfterData", "aabbbc", RunOptions{.readFails = true},
                                                   "010111100\naabbbc\n9",
                                                   "prefixcode: stdin: Connection reset by peer\n"}),
                         CaseName());

// The least total cost of merging the counts two at a time, which is the
// weighted path length of every optimal prefix code.
int64_t optimalCost(const std::map<unsigned char, int64_t> &counts)
{
    std::priority_queue<int64_t, std::vector<int64_t>, std::greater<>> weights;
    for (const auto &[byte, count] : counts)
        weights.push(count);
    int64_t cost = 0;
    while (weights.size() > 1) {
        int64_t a = weights.top();
        weights.pop();
        int64_t b = weights.top();
        weights.pop();
        cost += a + b;
        weights.push(a + b);
    }
    return cost;
}

// The codes the coder assigns to input, as a map from code to byte.
std::map<std::string, unsigned char> codesOf(const std::string &input)
{
    ListNode *head = nullptr;
    int32_t order = 0;
    for (unsigned char byte : input)
        insertNode(&head, byte, order++);
    ListNode *root = buildHuffmanTree(&head);
    char code[256] = {};
    char *lookup[256] = {};
    generateCodes(root, code, 0, lookup);
    std::map<std::string, unsigned char> codes;
    for (int c = 0; c < 256; c++) {
        if (lookup[c] != nullptr)
            codes[lookup[c]] = static_cast<unsigned char>(c);
        std::free(lookup[c]);
    }
    return codes; // the tree stays allocated, as in the program
}

// Reads the code string back, one code at a time; the codes being prefix-free,
// the first code that matches is the only one that can.
std::string decode(const std::string &bits, const std::map<std::string, unsigned char> &codes)
{
    std::string text, pending;
    for (char bit : bits) {
        pending += bit;
        auto found = codes.find(pending);
        if (found != codes.end()) {
            text += static_cast<char>(found->second);
            pending.clear();
        }
    }
    return pending.empty() ? text : text + "<incomplete " + pending + ">";
}

std::string randomInput(std::mt19937 &random)
{
    std::uniform_int_distribution<int> alphabetSize(1, 60), anyByte(0, 255), length(0, 3000);
    std::vector<char> alphabet(static_cast<size_t>(alphabetSize(random)));
    for (char &c : alphabet)
        c = static_cast<char>(anyByte(random));
    // Geometric weights make a few bytes common and the rest rare.
    std::geometric_distribution<size_t> pick(random() % 2 == 0 ? 0.5 : 0.05);
    std::string input(static_cast<size_t>(length(random)), '\0');
    for (char &c : input)
        c = alphabet[pick(random) % alphabet.size()];
    return input;
}

// Checks a run of the program on input against what must hold of any
// Huffman code, computed here another way.
void expectSoundCode(const std::string &input)
{
    RunResult run = runProgram(programPath(), input);
    ASSERT_EQ(run.status, 0);
    size_t firstLf = run.out.find('\n'), lastLf = run.out.rfind('\n');
    ASSERT_NE(firstLf, std::string::npos);
    ASSERT_LT(firstLf, lastLf);
    std::string bits = run.out.substr(0, firstLf);
    std::string echo = run.out.substr(firstLf + 1, lastLf - firstLf - 1);
    std::string wpl = run.out.substr(lastLf + 1);

    std::map<unsigned char, int64_t> counts;
    for (unsigned char byte : input)
        counts[byte]++;
    if (counts.size() > 1)
        EXPECT_TRUE(decode(bits, codesOf(input)) == input) << "code string does not decode to the input";
    else
        EXPECT_EQ(bits, "") << "a lone byte value has the empty code";
    EXPECT_EQ(wpl, std::to_string(bits.size()));
    EXPECT_EQ(wpl, std::to_string(optimalCost(counts)));
    EXPECT_TRUE(echo == input.substr(0, input.find('\0'))) << "echo differs";
}

TEST(PrefixcodeProperty, CodeStringIsOptimalAndDecodesToTheInput)
{
    std::mt19937 random(20261211);
    for (int round = 0; round < 300; round++) {
        std::string input = randomInput(random);
        SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(input.size()) + " bytes");
        expectSoundCode(input);
    }
}

// The build step by step, each leaf's code and the weighted path length.
class PrefixcodeTrace : public testing::TestWithParam<ArgsCase> {};

TEST_P(PrefixcodeTrace, ShowsTheBuildStepByStep)
{
    ArgsCase c = GetParam();
    c.args = {"--trace"};
    expectRunOnInput(c);
}

INSTANTIATE_TEST_SUITE_P(Inputs, PrefixcodeTrace,
                         testing::Values(
                             // The merged node ties with b and is taken first.
                             ArgsCase{"Aabbbc",
                                      {},
                                      "aabbbc",
                                      "list 'a' 2, 'b' 3, 'c' 1\nmerge 'c' 1 + 'a' 2 = #1 3\n"
                                      "list #1 3, 'b' 3\nmerge #1 3 + 'b' 3 = #2 6\n"
                                      "code 'a' 01\ncode 'b' 1\ncode 'c' 00\nweighted path length 9\n",
                                      "",
                                      0},
                             // #1 ties with the leaves b and r and is taken first; of the two
                             // leaves, b, seen first, is taken second.
                             ArgsCase{"Abracadabra",
                                      {},
                                      "abracadabra",
                                      "list 'a' 5, 'b' 2, 'r' 2, 'c' 1, 'd' 1\nmerge 'c' 1 + 'd' 1 = #1 2\n"
                                      "list #1 2, 'a' 5, 'b' 2, 'r' 2\nmerge #1 2 + 'b' 2 = #2 4\n"
                                      "list #2 4, 'a' 5, 'r' 2\nmerge 'r' 2 + #2 4 = #3 6\n"
                                      "list #3 6, 'a' 5\nmerge 'a' 5 + #3 6 = #4 11\n"
                                      "code 'a' 0\ncode 'b' 111\ncode 'r' 10\ncode 'c' 1100\ncode 'd' 1101\n"
                                      "weighted path length 23\n",
                                      "",
                                      0},
                             // Two merged nodes tie: the newer is taken first.
                             ArgsCase{"Abcd",
                                      {},
                                      "abcd",
                                      "list 'a' 1, 'b' 1, 'c' 1, 'd' 1\nmerge 'a' 1 + 'b' 1 = #1 2\n"
                                      "list #1 2, 'c' 1, 'd' 1\nmerge 'c' 1 + 'd' 1 = #2 2\n"
                                      "list #2 2, #1 2\nmerge #2 2 + #1 2 = #3 4\n"
                                      "code 'a' 10\ncode 'b' 11\ncode 'c' 00\ncode 'd' 01\nweighted path length 8\n",
                                      "",
                                      0},
                             ArgsCase{"OneDistinctByte", {}, "zzz", "code 'z' -\nweighted path length 0\n", "", 0},
                             ArgsCase{"BytesShownSafely",
                                      {},
                                      "\n\0\xFF\xFF"s,
                                      "list '\\n' 1, '\\x00' 1, '\\xFF' 2\nmerge '\\n' 1 + '\\x00' 1 = #1 2\n"
                                      "list #1 2, '\\xFF' 2\nmerge #1 2 + '\\xFF' 2 = #2 4\n"
                                      "code '\\n' 00\ncode '\\x00' 01\ncode '\\xFF' 1\nweighted path length 6\n",
                                      "",
                                      0},
                             ArgsCase{"Empty", {}, "", "weighted path length 0\n", "", 0}),
                         CaseName());

// The fields a script picks out of a trace: the last of each line that
// begins with word and a space.
std::vector<std::string> lastFields(const std::string &trace, const std::string &word)
{
    std::vector<std::string> fields;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(word + " ", 0) == 0)
            fields.push_back(line.substr(line.rfind(' ') + 1));
    }
    return fields;
}

// On any input the trace agrees with the report: its code lines give the
// codes the coder assigns, in first-seen order, one merge is made per
// distinct byte but one, and the last makes the root, which counts every
// byte.
TEST(PrefixcodeTraceProperty, CodesAndMergesAgreeWithTheReport)
{
    std::mt19937 random(20261212);
    for (int round = 0; round < 100; round++) {
        std::string input = randomInput(random);
        SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(input.size()) + " bytes");
        RunResult trace = runProgram(programPath(), {"--trace"}, input);
        ASSERT_EQ(trace.status, 0);
        std::vector<unsigned char> firstSeen;
        for (unsigned char byte : input) {
            if (std::find(firstSeen.begin(), firstSeen.end(), byte) == firstSeen.end())
                firstSeen.push_back(byte);
        }
        std::map<unsigned char, std::string> codeOf;
        for (const auto &[code, byte] : codesOf(input))
            codeOf[byte] = code;
        std::vector<std::string> expected;
        expected.reserve(firstSeen.size());
        for (unsigned char byte : firstSeen)
            expected.push_back(codeOf[byte].empty() ? "-" : codeOf[byte]);
        EXPECT_EQ(lastFields(trace.out, "code"), expected);
        std::vector<std::string> merges = lastFields(trace.out, "merge");
        EXPECT_EQ(merges.size(), firstSeen.empty() ? 0 : firstSeen.size() - 1);
        if (!merges.empty()) {
            EXPECT_EQ(merges.back(), std::to_string(input.size()));
        }
        std::map<unsigned char, int64_t> counts;
        for (unsigned char byte : input)
            counts[byte]++;
        EXPECT_EQ(lastFields(trace.out, "weighted").back(), std::to_string(optimalCost(counts)));
    }
}

// The text is kept whole; when it cannot be, nothing but the reason is written.
TEST(PrefixcodeMemory, OutOfMemoryWritesNoReport)
{
    if (programsSanitized())
        GTEST_SKIP() << "address space cannot be limited under AddressSanitizer";
    expectFault({"OutOfMemory", std::string(size_t{64} << 20, 'a'), RunOptions{.addressSpace = size_t{16} << 20}, "",
                 "prefixcode: out of memory\n"});
}

TEST(PrefixcodeHostile, OneMebibyteOfSkewedBytes)
{
    std::mt19937 random(1);
    std::geometric_distribution<int> pick(0.02);
    std::string input(size_t{1} << 20, '\0');
    for (char &c : input)
        c = static_cast<char>(1 + pick(random) % 255);
    expectSoundCode(input);
}

// Counts that grow as the Fibonacci numbers give the deepest tree: codes of
// every length from 1 to 23, the short ones and the long ones written apart.
TEST(PrefixcodeHostile, FibonacciCountsGiveCodesOfEveryLength)
{
    std::string input;
    int64_t previous = 1, count = 1;
    for (char c = 'a'; c < 'a' + 24; c++) {
        input += std::string(static_cast<size_t>(count), c);
        int64_t next = previous + count;
        previous = count;
        count = next;
    }
    expectSoundCode(input);
}

TEST(PrefixcodeInput, SameAnswerWhenInputArrivesInPieces)
{
    std::string input = repeat("abracadabra\n\xD6\xD0", 100);
    expectSameInPieces({}, input);
    expectSameInPieces({"--dot"}, input);
    // Past the first blocks of text, which must grow wherever a read ends.
    expectSameInPieces({}, repeat(input, 100), {{7, 40000}, {65535, 3}});
}

TEST(PrefixcodeMemory, EveryAllocationFailureIsReported)
{
    // Two blocks of text, three leaves, two merged nodes, two strings a leaf.
    EXPECT_EQ(sweepAllocationFailures({}, "aabbbc", "010111100\naabbbc\n9"), 13);
    // The same without the text.
    EXPECT_EQ(sweepAllocationFailures({"--dot"}, "aabbbc", runProgram(programPath(), {"--dot"}, "aabbbc").out), 11);
    // The trace is written as the tree is built: a run that ends for want of
    // memory has written the passes before it.
    EXPECT_EQ(
        sweepAllocationFailures({"--trace"}, "aabbbc", runProgram(programPath(), {"--trace"}, "aabbbc").out, true), 11);
    // The steps build it all twice, once to count them and once to draw
    // them as they are made, and keep the names of the nodes they draw.
    EXPECT_EQ(
        sweepAllocationFailures({"--steps"}, "aabbbc", runProgram(programPath(), {"--steps"}, "aabbbc").out, true),
        1 + 22);
}

// The tree stays allocated to the end, and each leaf's own code: for k
// distinct bytes k leaves, k - 1 merged nodes and k codes.  The code table
// and the text are freed.
TEST(PrefixcodeMemory, KeepsOnlyTheTreeAndTheLeavesCodes)
{
    for (const char *option : {"", "--dot", "--trace", "--steps"}) {
        std::vector<std::string> args;
        if (*option != '\0')
            args.emplace_back(option);
        // The steps make the run twice, each keeping its tree.
        long runs = args == std::vector<std::string>{"--steps"} ? 2 : 1;
        EXPECT_EQ(blocksLeftAtExit(args, "aabbbc"), runs * (3 + 2 + 3)) << option;
        EXPECT_EQ(blocksLeftAtExit(args, "z"), runs * (1 + 0 + 1)) << option;
        EXPECT_EQ(blocksLeftAtExit(args, ""), 0) << option;
    }
}

// A file too long to count is refused at once: it is neither read nor held.
TEST(PrefixcodeLimit, LongFileRefusedUnread)
{
    for (const char *option : {"", "--dot"}) {
        int tooLong = zerosOf(size_t{INT32_MAX} + 1);
        RunOptions options = programsSanitized() ? RunOptions{} : RunOptions{.addressSpace = size_t{64} << 20};
        options.stdinFd = tooLong;
        std::vector<std::string> args;
        if (*option != '\0')
            args.emplace_back(option);
        RunResult run = runProgram(programPath(), args, "", options);
        close(tooLong);
        EXPECT_EQ(run.out, "") << option;
        EXPECT_EQ(run.err, "prefixcode: input longer than 2147483647 bytes\n") << option;
        EXPECT_EQ(run.status, 1) << option;
    }
}

// One node or edge statement of the DOT text.
struct DotNode {
    std::string label;
    bool leaf = false;
};

struct DotTree {
    std::map<std::string, DotNode> nodes;
    std::map<std::string, std::map<std::string, std::string>> edges; // from, label, to
    size_t edgeCount = 0;
    std::string root;
};

// The text of a DOT string that starts at s[at], quote included, with its
// escapes undone as Graphviz undoes them; "\n" in it stays a line break.
std::string dotString(const std::string &s, size_t at)
{
    std::string text;
    for (size_t i = at + 1; i < s.size() && s[i] != '"'; i++) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            i++;
            text += s[i] == 'n' ? '\n' : s[i];
        } else if (s.compare(i, 5, "&amp;") == 0) {
            text += '&';
            i += 4;
        } else {
            text += s[i];
        }
    }
    return text;
}

// Reads the statements of prefixcode's digraph, one a line.
DotTree parseTree(const std::string &dot)
{
    DotTree tree;
    std::istringstream lines(dot);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (std::regex_match(line, m, std::regex(R"re(    (n\d+) -> (n\d+) \[label="([01])"\];)re"))) {
            EXPECT_EQ(tree.edges[m[1]].count(m[3]), 0u) << "two " << m[3] << " edges from " << m[1];
            tree.edges[m[1]][m[3]] = m[2];
            tree.edgeCount++;
        } else if (std::regex_match(line, m, std::regex(R"re(    (n\d+) \[(shape=box, )?label=(".*")\];)re"))) {
            if (tree.root.empty())
                tree.root = m[1];
            tree.nodes[m[1]] = {dotString(m[3], 0), m[2].matched};
        }
    }
    return tree;
}

// The byte a leaf label shows, undoing the escapes of its display.
unsigned char shownByte(const std::string &shown)
{
    if (shown.size() == 1)
        return static_cast<unsigned char>(shown[0]);
    if (shown == "\\n")
        return '\n';
    if (shown == "\\t")
        return '\t';
    if (shown == "\\r")
        return '\r';
    if (shown.size() == 2 && shown[0] == '\\')
        return static_cast<unsigned char>(shown[1]);
    EXPECT_EQ(shown.substr(0, 2), "\\x") << shown;
    return static_cast<unsigned char>(std::stoi(shown.substr(2), nullptr, 16));
}

// Walks the tree from node, following 0 and 1 edges, and gathers each
// leaf's code as read off the edges, checked against the code its label gives.
void gatherCodes(const DotTree &tree, const std::string &node, const std::string &path,
                 std::map<std::string, unsigned char> *codes, size_t *visited)
{
    ++*visited;
    const DotNode &n = tree.nodes.at(node);
    auto out = tree.edges.find(node);
    if (n.leaf) {
        EXPECT_TRUE(out == tree.edges.end()) << node << " is a leaf with edges";
        size_t lf = n.label.find('\n'), close = n.label.rfind("' ", lf);
        ASSERT_NE(lf, std::string::npos);
        ASSERT_EQ(n.label[0], '\'');
        EXPECT_EQ(n.label.substr(lf + 1), path.empty() ? "(empty code)" : path) << node;
        (*codes)[path] = shownByte(n.label.substr(1, close - 1));
        return;
    }
    ASSERT_TRUE(out != tree.edges.end() && out->second.size() == 2) << node << " needs one 0 and one 1 edge";
    gatherCodes(tree, out->second.at("0"), path + "0", codes, visited);
    gatherCodes(tree, out->second.at("1"), path + "1", codes, visited);
}

std::string eachByteValue()
{
    std::string s;
    for (int b = 0; b < 256; b++)
        s += repeat(std::string(1, static_cast<char>(b)), static_cast<size_t>(1 + b % 7));
    return s;
}

struct DotCase {
    const char *name;
    std::string input;
};

class PrefixcodeDot : public testing::TestWithParam<DotCase> {};

// The graph is the tree the report's codes come from: 2k - 1 nodes and
// 2k - 2 edges for k distinct bytes, and the codes read off its edges decode
// the report's code string back to the input.
TEST_P(PrefixcodeDot, DrawsTheTreeOfTheReportsCodes)
{
    const std::string &input = GetParam().input;
    RunResult dot = runProgram(programPath(), {"--dot"}, input);
    ASSERT_EQ(dot.status, 0);
    EXPECT_EQ(dot.err, "");
    EXPECT_EQ(dot.out.rfind("digraph prefixcode {\n", 0), 0u);
    EXPECT_EQ(dot.out.substr(dot.out.size() - 2), "}\n");
    for (char b : dot.out)
        EXPECT_TRUE(b == '\n' || (b >= 0x20 && b < 0x7F)) << "a byte not shown in ASCII: " << hex(std::string(1, b));
    DotTree tree = parseTree(dot.out);

    std::set<unsigned char> distinct(input.begin(), input.end());
    size_t k = distinct.size();
    EXPECT_EQ(tree.nodes.size(), k == 0 ? 0 : 2 * k - 1);
    EXPECT_EQ(tree.edgeCount, k == 0 ? 0 : 2 * k - 2);
    if (k == 0)
        return;
    std::map<std::string, unsigned char> codes;
    size_t visited = 0;
    gatherCodes(tree, tree.root, "", &codes, &visited);
    EXPECT_EQ(visited, tree.nodes.size()) << "every node hangs below the root";
    EXPECT_EQ(codes.size(), k);

    RunResult report = runProgram(programPath(), input);
    std::string bits = report.out.substr(0, report.out.find('\n'));
    if (k == 1)
        EXPECT_EQ(bits, "");
    else
        EXPECT_TRUE(decode(bits, codes) == input) << "the report's code string does not decode with the drawn codes";
}

INSTANTIATE_TEST_SUITE_P(Inputs, PrefixcodeDot,
                         testing::Values(DotCase{"Empty", ""}, DotCase{"Aabbbc", "aabbbc"},
                                         DotCase{"Abracadabra", "abracadabra"}, DotCase{"OneDistinctByte", "zzzz"},
                                         DotCase{"QuotesAndBackslashes", "\"\"'\\\\\\'\"x"},
                                         DotCase{"ZeroAndLineFeed", "\0\0\n\0a\r\t"s},
                                         DotCase{"EveryByteValue", eachByteValue()},
                                         DotCase{"Gbk", "\xD6\xD0\xCE\xC4\xD6\xD0"}),
                         CaseName());

} // namespace

namespace {

// A run's operations: an insertNode call for each input byte, each pass of
// the build and each leaf coded (as the trace counts them), and the sum.
long operationsOf(const std::string &input)
{
    return static_cast<long>(input.size()) + traceLinesStarting(input, {"merge ", "code "}) + 1;
}

// One step for each operation, the leaves' last drawn as --dot draws them
// with each one's count times its depth below.
class PrefixcodeSteps : public testing::TestWithParam<StepsCase> {};

TEST_P(PrefixcodeSteps, OneStepForEachOperation)
{
    const std::string &input = GetParam().input;
    std::vector<StepGraph> steps = expectSteps(input, operationsOf(input));
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().says["kind"], "weigh");
    std::vector<StepGraph> tree = parseGraphs(runProgram(programPath(), {"--dot"}, input).out);
    ASSERT_EQ(tree.size(), 1u);
    for (const auto &node : tree[0].nodes) {
        const std::string leaf = node.second;
        if (leaf.rfind('\'', 0) != 0)
            continue;
        bool drawn = std::any_of(steps.back().nodes.begin(), steps.back().nodes.end(),
                                 [&](const auto &step) { return step.second.rfind(leaf + "\\n", 0) == 0; });
        EXPECT_TRUE(drawn) << "leaf " << leaf;
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, PrefixcodeSteps,
                         testing::Values(StepsCase{"Aabbbc", "aabbbc"}, StepsCase{"Abracadabra", "abracadabra"},
                                         StepsCase{"Empty", ""}, StepsCase{"OneByteValue", "aaa"},
                                         StepsCase{"QuoteBackslashNulAndHighBytes", "'\\\"&\0\xD6\xD0\xD6\n"s}),
                         CaseName());

// Each merge says which entry was taken first and second, and by which
// rule: the lowest count alone, or at a tie a merged node before a leaf,
// the newest merged node first, the byte seen first.
struct RuleCase {
    const char *name;
    std::string input;
    size_t merge; // which merge, from 0
    std::string first, second;
};

void PrintTo(const RuleCase &c, std::ostream *os)
{
    *os << c.name;
}

class PrefixcodeRule : public testing::TestWithParam<RuleCase> {};

TEST_P(PrefixcodeRule, NamesTheRuleThatChoseEachEntry)
{
    const RuleCase &c = GetParam();
    std::vector<StepGraph> steps = expectSteps(c.input, operationsOf(c.input));
    std::vector<StepGraph> merges;
    std::copy_if(steps.begin(), steps.end(), std::back_inserter(merges),
                 [](const StepGraph &s) { return s.says.at("kind") == "merge"; });
    ASSERT_GT(merges.size(), c.merge);
    const std::string &text = merges[c.merge].says["text"];
    EXPECT_NE(text.find("is taken first because " + c.first + ";"), std::string::npos) << text;
    EXPECT_NE(text.find("next because, of the others, " + c.second + "."), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Ties, PrefixcodeRule,
    testing::Values(RuleCase{"RarerLaterByteFirst", "bba", 0, "it has the lowest count", "it has the lowest count"},
                    RuleCase{"EarlierByteFirst", "abcd", 0, "at equal count the byte seen first is taken first",
                             "at equal count the byte seen first is taken first"},
                    RuleCase{"NewestMergedFirst", "abcd", 2, "at equal count the newest merged node is taken first",
                             "it has the lowest count"},
                    RuleCase{"MergedBeforeLeaf", "aabbbc", 1, "at equal count a merged node is taken before a leaf",
                             "it has the lowest count"}),
    CaseName());

// What each step marks: the entries an insertNode call compared in blue and
// its own in red; the node a merge made and the two it took in red; the path
// to a leaf being coded in blue and the leaf in red.
TEST(PrefixcodeSteps, MarksWhatEachStepTouched)
{
    std::vector<StepGraph> steps = expectSteps("aabbbc", 12);
    ASSERT_EQ(steps.size(), 12u);
    EXPECT_EQ(steps[5].walked, (std::vector<std::string>{"l0", "l1"}));
    EXPECT_EQ(steps[5].marked, (std::vector<std::string>{"l2"}));
    EXPECT_EQ(steps[6].marked, (std::vector<std::string>{"m1", "l2", "l0"}));
    EXPECT_EQ(steps[7].marked, (std::vector<std::string>{"m2", "m1", "l1"}));
    // A merged node is drawn with the name the words give it.
    EXPECT_EQ(steps[7].nodes[1], (std::pair<std::string, std::string>{"m2", "#2\\n6"}));
    EXPECT_EQ(steps[8].says["kind"], "code");
    EXPECT_EQ(steps[8].walked, (std::vector<std::string>{"m2", "m1"}));
    EXPECT_EQ(steps[8].marked, (std::vector<std::string>{"l2"}));
    EXPECT_NE(steps[11].says["text"].find("1 × 2 + 2 × 2 + 3 × 1 = 9"), std::string::npos) << steps[11].says["text"];
}

// Wrong answers as students' programs write them, and the rule each
// breaks, with the step of --steps it names.
class PrefixcodeCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(PrefixcodeCheck, NamesTheRuleTheAnswerBreaks)
{
    expectCheck(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PrefixcodeCheck,
    testing::Values(
        // A heap that takes the leaf first at a tie.
        CheckCase{"LeafBeforeMerged", "aabbbc", "111100010\naabbbc\n9",
                  "takes a leaf before a merged node of equal count; the exercise takes the merged node first. Merge 2 "
                  "is the first that goes the other way: #1 (3) is taken before 'b' (3).",
                  8},
        // Merged nodes kept in a queue, the oldest first.
        CheckCase{"OldestMergedFirst", "abcd", "00011011\nabcd\n8",
                  "takes the oldest merged node first at equal count; the exercise takes the newest, the one nearest "
                  "the front of the list. Merge 3 is the first that goes the other way: #2 (2) is taken before #1 (2).",
                  7},
        CheckCase{"LaterByteFirst", "aabbc", "00111110\naabbc\n8",
                  "takes the byte seen later first at equal count; the exercise takes the byte seen first. Merge 1 is "
                  "the first that goes the other way: 'a' (2) is taken before 'b' (2).",
                  6},
        // Where a build that swaps children makes the same code, the swap is named.
        CheckCase{"SwappedOrLaterFirst", "abcd", "01001110\nabcd\n8",
                  "The code puts the second entry taken on the 0 side", 5},
        // Children swapped.
        CheckCase{"SecondOnTheZeroSide", "aabbbc", "101000011\naabbbc\n9",
                  "The code puts the second entry taken on the 0 side", 7},
        CheckCase{"OtherOptimalCode", "abcd", "11100100\nabcd\n8",
                  "The code has the length of an optimal code, 8 characters, but other bits", 0},
        // Two bits a byte.
        CheckCase{"FixedLength", "aabbbc", "000001010110\naabbbc\n9",
                  "The code is not optimal: the input takes 12 characters in it, and 9 in a Huffman code.", 0},
        // The echo written with its length, not as a string.
        CheckCase{"EchoNotCut", "a\0b"s, "10110\na\0b\n5"s, "The echo goes past the first zero byte", 0},
        CheckCase{"LengthWrong", "aabbbc", "010111100\naabbbc\n8", "The weighted path length is wrong", 12},
        CheckCase{"FinalLineFeed", "aabbbc", "010111100\naabbbc\n9\n", "It ends with a line feed too many", 0},
        // A first line longer than the code that is no string of bits says
        // nothing of the code's length.
        CheckCase{"LongPrompt", "aabbbc", "The Huffman code:\n010111100\naabbbc\n9",
                  "It writes 'The Huffman code:\\x0A' before the answer", 0}),
    CaseName());

TEST(PrefixcodeCheck, RightAnswersAndTrouble)
{
    expectExamplesCheckRight();
    expectCheckTrouble();
}

} // namespace
