#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

using namespace std::string_literals;

namespace {

class Interchange : public testing::TestWithParam<OutputCase> {};

TEST_P(Interchange, ReportsTransferStations)
{
    expectOutput(GetParam());
}

const std::string workedExample = "Park Harbor 1.2\n"
                                  "Harbor Mill 0.8\n"
                                  "Mill Bridge 2\n"
                                  "Harbor Castle 1.5\n"
                                  "Castle Field 3\n"
                                  "Mill Castle 1\n"
                                  "Castle Gate 0.7\n"
                                  "END! END! 0\n"
                                  "Harbor Field 2\n";

// A line of 22 stations S1..S22, with three more segments making S5, S15 and
// S20 transfer stations; S15 gains its third arc before S5 does.
std::string longLine()
{
    std::string map;
    for (int i = 1; i < 22; i++)
        map += "S" + std::to_string(i) + " S" + std::to_string(i + 1) + " 1\n";
    return map + "S15 S1 1\nS20 S5 1\n";
}

// "A" joined to B, C and D, with the third segment's distance written as given.
std::string star(const std::string &distance)
{
    return "A B 1\nA C 1\nA D " + distance + "\n";
}

const std::string gbk18 = "\xB8\xB4\xD0\xCB\xC3\xC5\xB8\xB4\xD0\xCB\xC3\xC5\xB8\xB4\xD0\xCB\xC3\xC5";
const std::string long40 = "Long-Station-Name-Beyond-Nineteen-Bytes1";
const std::string long40b = "Long-Station-Name-Beyond-Nineteen-Bytes2";

INSTANTIATE_TEST_SUITE_P(
    Maps, Interchange,
    testing::Values(
        OutputCase{"WorkedExample", workedExample, "Harbor 3\nMill 3\nCastle 4\n"}, OutputCase{"Empty", "", ""},
        OutputCase{"WhiteSpaceOnly", " \t\r\n\v\f\n", ""},
        OutputCase{"TerminatorFirst", "END! END! 0\n" + star("1"), ""},
        OutputCase{"TerminatorSecondAddsNothing", star("1") + "A END! 1\nA E 1\n", "A 3\n"},
        OutputCase{"TerminatorSecondNewStationNotAdded", "A B 1\nA C 1\nPark END! 1\nPark A 1\n", ""},
        OutputCase{"TerminatorAlone", star("1") + "END!", "A 3\n"},
        OutputCase{"TerminatorThenIncompleteRecord", star("1") + "END! Park near\nA E 1\n", "A 3\n"},
        OutputCase{"TerminatorSecondWithoutDistance", star("1") + "Park END!", "A 3\n"},
        OutputCase{"WordsHoldingTheTerminatorAreNames", "END!! X 1\nEND!! Y 1\nend! END!! 1\nend! X 1\nend! Y 1\n",
                   "END!! 3\nend! 3\n"},
        OutputCase{"DistanceFollowedByAWord", "Park Harbor 2km Park 1\nPark Gate 1\n", "Park 3\n"},
        OutputCase{"LeadingPointNegative", star("-.5"), "A 3\n"}, OutputCase{"TrailingPoint", star("5."), "A 3\n"},
        OutputCase{"TrailingPointThenMoreRecords", "A B 5.\nA C 1\nA D 1\n", "A 3\n"},
        OutputCase{"NegativeExponentThenMoreRecords", "A B 1e-3\nA C 1\nA D 1\n", "A 3\n"},
        OutputCase{"FormFeedAndVerticalTabSeparate", "A\fB\v1\fA\vC 1\nA D\f1\n", "A 3\n"},
        OutputCase{"Exponent", star("1e3"), "A 3\n"}, OutputCase{"PlusSign", star("+2"), "A 3\n"},
        OutputCase{"ExponentBeyondFloat", star("1e999"), "A 3\n"},
        OutputCase{"ExponentWithoutDigitsStartsTheNextWord", "A B 1e A 1\nA D 1\n", "A 3\n"},
        OutputCase{"HexadecimalReadsAsZeroThenAWord", "A B 1\nA C 1\nA D 0x5 E 1\n", "A 3\n"},
        OutputCase{"ThreeRecordsOnOneLine", "A B 1 A C 2 A D 3", "A 3\n"},
        OutputCase{"CrLfLineEnds", "A B 1\r\nA C 2\r\nA D 3\r\n", "A 3\n"},
        OutputCase{"SegmentGivenThreeTimes", "A B 1\nA B 1\nA B 1\n", "A 3\nB 3\n"},
        OutputCase{"SelfLoopCountsTwice", "A A 1\n", ""}, OutputCase{"SelfLoopAndOneMore", "A A 1\nA B 1\n", "A 3\n"},
        OutputCase{"MoreThanTwentyStationsInFirstSeenOrder", longLine(), "S5 3\nS15 3\nS20 3\n"},
        OutputCase{"GbkNamesOfEighteenBytes", gbk18 + " X 1\n" + gbk18 + " Y 1\nZ " + gbk18 + " 1\n", gbk18 + " 3\n"},
        OutputCase{"NameEndsAtAZeroByteAsAString", "A\0x B 1\nA C 1\nA\0y D 1\n"s, "A 3\n"},
        OutputCase{"LongNamesKeptWholeAndApart",
                   long40 + " X 1\n" + long40b + " X 1\n" + long40 + " Y 1\n" + long40 + " Z 1\n", long40 + " 3\n"}),
    CaseName());

class InterchangeFault : public testing::TestWithParam<FaultCase> {};

TEST_P(InterchangeFault, ReportsOneLineAndFails)
{
    expectFault(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Faults, InterchangeFault,
                         testing::Values(FaultCase{"StdinIsADirectory", star("1"), RunOptions{.stdinPath = "/"}, "",
                                                   "interchange: stdin: Is a directory\n"},
                                         FaultCase{"StdoutIsFull", star("1"), RunOptions{.stdoutPath = "/dev/full"}, "",
                                                   "interchange: stdout: No space left on device\n"},
                                         FaultCase{"StdoutClosed", star("1"), RunOptions{.closeStdout = true}, "",
                                                   "interchange: stdout: Bad file descriptor\n"},
                                         FaultCase{"ReadErrorAfterRecords", star("1"), RunOptions{.readFails = true},
                                                   "A 3\n", "interchange: stdin: Connection reset by peer\n"},
                                         // The read error, not the cut record, is why the map ends.
                                         FaultCase{"ReadErrorInsideARecord", star("1") + "A E",
                                                   RunOptions{.readFails = true}, "A 3\n",
                                                   "interchange: stdin: Connection reset by peer\n"}),
                         CaseName());

TEST(InterchangeHostile, MebibyteStationName)
{
    const std::string hub(size_t{1} << 20, 'H');
    RunResult run = runProgram(programPath(), hub + " A 1\n" + hub + "h B 1\n" + hub + " C 1\nD " + hub + " 1\n");
    EXPECT_EQ(run.out, hub + " 3\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST(InterchangeHostile, HundredThousandRecords)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int> station(0, 2999);
    std::vector<std::string> firstSeen;
    std::map<std::string, int> arcs;
    std::string map;
    for (int i = 0; i < 100000; i++) {
        std::string ends[2] = {"St" + std::to_string(station(random)), "St" + std::to_string(station(random))};
        map += ends[0] + " " + ends[1] + " " + std::to_string(i % 97) + ".5\n";
        for (const std::string &end : ends) {
            if (arcs[end]++ == 0)
                firstSeen.push_back(end);
        }
    }
    std::string expected;
    for (const std::string &name : firstSeen) {
        if (arcs[name] > 2)
            expected += name + " " + std::to_string(arcs[name]) + "\n";
    }
    RunResult run = runProgram(programPath(), map + "END! END! 0\n" + map);
    EXPECT_TRUE(run.out == expected) << "report differs";
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

// A table missing a name or an arc would give a wrong report: none is written.
TEST(InterchangeMemory, OutOfMemoryWritesNoReport)
{
    if (programsSanitized())
        GTEST_SKIP() << "address space cannot be limited under AddressSanitizer";
    expectFault({"OutOfMemory", star("1") + std::string(size_t{64} << 20, 'N') + " A 1\n",
                 RunOptions{.addressSpace = size_t{16} << 20}, "", "interchange: out of memory\n"});
}

// What follows the map is left for whoever reads on, where input can seek.
TEST(InterchangeInput, SeekableInputIsLeftJustAfterTheMap)
{
    const std::string map = "A B 1\nA C 1\nA D 1\nEND!";
    EXPECT_EQ(offsetAfterRun(map + " X Y 1\n"), static_cast<long>(map.size()));
    EXPECT_EQ(offsetAfterRun(map), static_cast<long>(map.size()));
}

std::string notADistance(int line, const std::string &item)
{
    return "interchange: line " + std::to_string(line) + ": '" + item +
           "' is not a distance; the records after it are ignored\n";
}

std::string cutShort(int line)
{
    return "interchange: line " + std::to_string(line) + ": the input ends inside a record; it is ignored\n";
}

// A map that ends at a record it cannot read whole says so on standard
// error; the report and the exit status are those of the records before it.
class InterchangeWarning : public testing::TestWithParam<ArgsCase> {};

TEST_P(InterchangeWarning, SaysWhereTheMapWasCutShort)
{
    expectRun(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Maps, InterchangeWarning,
    testing::Values(
        ArgsCase{
            "DistanceIsNoNumber", {}, "A B 1\nA C 2\nA D 3\nB C x\nA E 1\nA F 1\n", "A 3\n", notADistance(4, "x"), 0},
        ArgsCase{"DistanceOnALaterLineThanItsRecord",
                 {},
                 star("1") + "Park\nHarbor\n\n  near by\nA E 1\n",
                 "A 3\n",
                 notADistance(7, "near"),
                 0},
        ArgsCase{"LonePointIsNoNumber", {}, star("."), "", notADistance(3, "."), 0},
        ArgsCase{"InfinityIsNoNumber", {}, star("inf"), "", notADistance(3, "inf"), 0},
        ArgsCase{"NanIsNoNumber", {}, star("nan"), "", notADistance(3, "nan"), 0},
        ArgsCase{"SignAloneIsNoNumber", {}, star("-x"), "", notADistance(3, "-x"), 0},
        ArgsCase{"CommasInsteadOfSpace", {}, "A,B,1\nA,C,2\n", "", cutShort(1), 0},
        ArgsCase{"NoDistances", {}, "A B\nA C\nA D\n", "", notADistance(2, "A"), 0},
        ArgsCase{"ItemShownSafely", {}, "A B 1\nA C '\xD6\\\n", "", notADistance(2, "\\'\\xD6\\\\"), 0},
        ArgsCase{
            "LongItemCut", {}, "A B " + std::string(100, 'y'), "", notADistance(1, std::string(64, 'y') + "..."), 0},
        ArgsCase{"EndsAfterOneWord", {}, star("1") + "A", "A 3\n", cutShort(4), 0},
        ArgsCase{"EndsAfterTwoWords", {}, star("1") + "\n\nA\nE\n", "A 3\n", cutShort(6), 0},
        ArgsCase{"TerminatorIsANormalEnd", {}, star("1") + "END! x y z", "A 3\n", "", 0},
        ArgsCase{"CleanEndIsANormalEnd", {}, star("1") + "\n\n", "A 3\n", "", 0}),
    CaseName());

TEST(InterchangeInput, SameReportWhenInputArrivesInPieces)
{
    std::string map = longLine() + star("1.25e-2") + "END!";
    expectSameInPieces({}, map);
    expectSameInPieces({"--dot"}, map);
    expectSameInPieces({}, star("1") + "A E near\n");
}

TEST(InterchangeMemory, EveryAllocationFailureIsReported)
{
    // The table, its room for 10 and then 20 entries, the block of its
    // names' prints, the three item buffers and two arcs a record; with the
    // picture, the kept records and each one's distance as well.
    std::string map;
    for (int i = 1; i < 12; i++)
        map += "S" + std::to_string(i) + " S" + std::to_string(i + 1) + " 1\n";
    RunResult plain = runProgram(programPath(), map), dot = runProgram(programPath(), {"--dot"}, map);
    ASSERT_EQ(plain.status, 0);
    EXPECT_EQ(sweepAllocationFailures({}, map, plain.out), 4 + 3 + 2 * 11);
    EXPECT_EQ(sweepAllocationFailures({"--dot"}, map, dot.out), 4 + 3 + 2 * 11 + 1 + 11);
    // The steps read the map twice, once to count them and once to draw them
    // as the table grows.
    EXPECT_EQ(sweepAllocationFailures({"--steps"}, map, runProgram(programPath(), {"--steps"}, map).out, true),
              2 * (4 + 3 + 2 * 11));
    // The trace streams as the map is read: what it wrote before the
    // failure is the beginning of the whole trace.
    EXPECT_EQ(sweepAllocationFailures({"--trace"}, map, runProgram(programPath(), {"--trace"}, map).out, true),
              4 + 3 + 2 * 11);
    // Long names take a heap copy in each record that holds them.
    EXPECT_EQ(sweepAllocationFailures({}, long40 + " " + long40b + " 1\n", ""), 3 + 3 + 2 + 2 * 2);
}

// Everything is freed, with or without the picture, and long names too.
TEST(InterchangeMemory, FreesEverything)
{
    const std::string map = long40 + " " + long40b + " 1\n" + workedExample;
    EXPECT_EQ(blocksLeftAtExit({}, map), 0);
    EXPECT_EQ(blocksLeftAtExit({"--dot"}, map), 0);
    EXPECT_EQ(blocksLeftAtExit({"--trace"}, map), 0);
    EXPECT_EQ(blocksLeftAtExit({"--steps"}, map), 0);
}

// The lines a record adds to a trace: the record, its two lookups and its
// two arcs.  A lookup is "found" or "added"; grow names the table's new room.
std::string traced(int n, const std::string &a, const std::string &b, const std::string &dist,
                   const std::string &lookups)
{
    return "record " + std::to_string(n) + ": " + a + " " + b + " " + dist + "\n" + lookups + "arc " + a + " -> " + b +
           "\narc " + b + " -> " + a + "\n";
}

const std::string workedTrace =
    traced(1, "Park", "Harbor", "1.2", "grow table to 10\nlookup Park: added at 0\nlookup Harbor: added at 1\n") +
    traced(2, "Harbor", "Mill", "0.8", "lookup Harbor: found at 1\nlookup Mill: added at 2\n") +
    traced(3, "Mill", "Bridge", "2", "lookup Mill: found at 2\nlookup Bridge: added at 3\n") +
    traced(4, "Harbor", "Castle", "1.5", "lookup Harbor: found at 1\nlookup Castle: added at 4\n") +
    traced(5, "Castle", "Field", "3", "lookup Castle: found at 4\nlookup Field: added at 5\n") +
    traced(6, "Mill", "Castle", "1", "lookup Mill: found at 2\nlookup Castle: found at 4\n") +
    traced(7, "Castle", "Gate", "0.7", "lookup Castle: found at 4\nlookup Gate: added at 6\n");

// A line of n distinct stations S1..Sn, and its trace up to its end.
std::string line(int n)
{
    std::string map;
    for (int i = 1; i < n; i++)
        map += "S" + std::to_string(i) + " S" + std::to_string(i + 1) + " 1\n";
    return map;
}

std::string lineTrace(int n)
{
    std::string trace;
    for (int i = 1; i < n; i++) {
        std::string a = "S" + std::to_string(i), b = "S" + std::to_string(i + 1), lookups;
        if (i == 1)
            lookups = "grow table to 10\nlookup S1: added at 0\n";
        else
            lookups = "lookup " + a + ": found at " + std::to_string(i - 1) + "\n";
        // S11 and S21 are the 11th and 21st names: the table grows for them.
        if (i % 10 == 0)
            lookups += "grow table to " + std::to_string(i + 10) + "\n";
        lookups += "lookup " + b + ": added at " + std::to_string(i) + "\n";
        trace += traced(i, a, b, "1", lookups);
    }
    return trace;
}

class InterchangeTrace : public testing::TestWithParam<ArgsCase> {};

// Each record's lookups and arcs, each growth of the table, where and why
// the map ended, and the report, which is always the plain run's.
TEST_P(InterchangeTrace, ShowsTheTableAtWork)
{
    expectTraceEndingInTheAnswer(GetParam(), "--trace");
}

INSTANTIATE_TEST_SUITE_P(
    Maps, InterchangeTrace,
    testing::Values(
        ArgsCase{"WorkedExample",
                 {},
                 workedExample,
                 workedTrace + "end: END! on line 8\nHarbor 3\nMill 3\nCastle 4\n",
                 "",
                 0},
        ArgsCase{"TwentyOneStations", {}, line(21), lineTrace(21) + "end: end of input\n", "", 0},
        ArgsCase{"TerminatorSecond",
                 {},
                 "A B 1\n\nPark END! 1\n",
                 traced(1, "A", "B", "1", "grow table to 10\nlookup A: added at 0\nlookup B: added at 1\n") +
                     "end: END! on line 3\n",
                 "",
                 0},
        ArgsCase{"NotADistance",
                 {},
                 star("1") + "B C x\nA E 1\n",
                 traced(1, "A", "B", "1", "grow table to 10\nlookup A: added at 0\nlookup B: added at 1\n") +
                     traced(2, "A", "C", "1", "lookup A: found at 0\nlookup C: added at 2\n") +
                     traced(3, "A", "D", "1", "lookup A: found at 0\nlookup D: added at 3\n") +
                     "end: line 4: 'x' is not a distance\nA 3\n",
                 notADistance(4, "x"),
                 0},
        ArgsCase{"CutShort",
                 {},
                 "A A 1\n\nB",
                 traced(1, "A", "A", "1", "grow table to 10\nlookup A: added at 0\nlookup A: found at 0\n") +
                     "end: line 3: the input ends inside a record\n",
                 "interchange: line 3: the input ends inside a record; it is ignored\n",
                 0},
        ArgsCase{"NamesShownSafely",
                 {},
                 "a\\b \xB9\xAB\x01 2e1\nnul\0x Z 1\n"s,
                 traced(1, "a\\\\b", "\\xB9\\xAB\\x01", "2e1",
                        "grow table to 10\nlookup a\\\\b: added at 0\nlookup \\xB9\\xAB\\x01: added at 1\n") +
                     traced(2, "nul", "Z", "1", "lookup nul: added at 2\nlookup Z: added at 3\n") +
                     "end: end of input\n",
                 "",
                 0},
        ArgsCase{
            "DelShownInHex",
            {},
            "a\x7F"
            "b X 1\n",
            traced(1, "a\\x7Fb", "X", "1", "grow table to 10\nlookup a\\x7Fb: added at 0\nlookup X: added at 1\n") +
                "end: end of input\n",
            "",
            0},
        // The item that is no distance is shown as standard error shows it.
        ArgsCase{"BadDistanceShownAsTheWarningShowsIt",
                 {},
                 "A B 'x\n",
                 "end: line 1: '\\'x' is not a distance\n",
                 notADistance(1, "\\'x"),
                 0},
        ArgsCase{"LongBadDistanceCutAsTheWarningCutsIt",
                 {},
                 "A B " + std::string(100, 'y'),
                 "end: line 1: '" + std::string(64, 'y') + "...' is not a distance\n",
                 notADistance(1, std::string(64, 'y') + "..."),
                 0}),
    CaseName());

// A failed read ends the map too: the trace says so, the report follows,
// and the run fails as without the trace.
TEST(InterchangeTraceEnd, ReadErrorEndsTheTrace)
{
    RunResult run = runProgram(programPath(), {"--trace"}, star("1"), RunOptions{.readFails = true});
    EXPECT_EQ(run.out, traced(1, "A", "B", "1", "grow table to 10\nlookup A: added at 0\nlookup B: added at 1\n") +
                           traced(2, "A", "C", "1", "lookup A: found at 0\nlookup C: added at 2\n") +
                           traced(3, "A", "D", "1", "lookup A: found at 0\nlookup D: added at 3\n") +
                           "end: the input could not be read\nA 3\n");
    EXPECT_EQ(run.err, "interchange: stdin: Connection reset by peer\n");
    EXPECT_EQ(run.status, 1);
}

// On any map the trace agrees with the run: one grow line for each tenth
// name added, its room ten more, and the report last.
TEST(InterchangeTraceProperty, GrowsOnceForEachTenNames)
{
    std::mt19937 random(20261212);
    for (int round = 0; round < 40; round++) {
        std::uniform_int_distribution<int> stations(1, 1 + round * 3), records(0, 60);
        std::string map;
        std::set<std::string> names;
        for (int r = records(random); r > 0; r--) {
            std::string a = "N" + std::to_string(stations(random)), b = "N" + std::to_string(stations(random));
            names.insert(a);
            names.insert(b);
            map.append(a).append(" ").append(b).append(" 1\n");
        }
        SCOPED_TRACE("round " + std::to_string(round) + ": " + std::to_string(names.size()) + " stations");
        RunResult trace = runProgram(programPath(), {"--trace"}, map), plain = runProgram(programPath(), map);
        ASSERT_EQ(trace.status, 0);
        std::vector<std::string> rooms;
        for (size_t room = 10; room < names.size() + 10; room += 10)
            rooms.push_back(std::to_string(room));
        std::vector<std::string> grown;
        std::istringstream lines(trace.out);
        for (std::string text; std::getline(lines, text);) {
            if (text.rfind("grow ", 0) == 0)
                grown.push_back(text.substr(text.rfind(' ') + 1));
        }
        EXPECT_EQ(grown, rooms);
        EXPECT_EQ(trace.out.substr(trace.out.size() - plain.out.size()), plain.out);
    }
}

// The picture's statements, one a line.
struct DotMap {
    std::vector<std::string> labels; // by station, in order
    std::vector<bool> marked;
    std::vector<std::string> edges; // "s0 -- s1 1.2"
};

DotMap parseMap(const std::string &dot)
{
    DotMap map;
    std::istringstream lines(dot);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (std::regex_match(line, m, std::regex(R"re(    (s\d+) -- (s\d+) \[label="([^"]*)"\];)re"))) {
            map.edges.push_back(m[1].str() + " -- " + m[2].str() + " " + m[3].str());
        } else if (std::regex_match(line, m, std::regex(R"re(    s(\d+) \[label="((?:[^"\\]|\\.)*)"(.*)\];)re"))) {
            EXPECT_EQ(m[1].str(), std::to_string(map.labels.size())) << "stations in table order";
            map.labels.push_back(m[2]);
            map.marked.push_back(m[3].str().find("bold") != std::string::npos);
        }
    }
    return map;
}

TEST(InterchangeDot, WorkedExampleHasItsSevenStationsAndSegments)
{
    RunResult run = runProgram(programPath(), {"--dot"}, workedExample);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.rfind("graph interchange {\n", 0), 0u);
    DotMap map = parseMap(run.out);
    EXPECT_EQ(map.labels, (std::vector<std::string>{"Park", "Harbor\\n3 arcs", "Mill\\n3 arcs", "Bridge",
                                                    "Castle\\n4 arcs", "Field", "Gate"}));
    EXPECT_EQ(map.marked, (std::vector<bool>{false, true, true, false, true, false, false}));
    EXPECT_EQ(map.edges, (std::vector<std::string>{"s0 -- s1 1.2", "s1 -- s2 0.8", "s2 -- s3 2", "s1 -- s4 1.5",
                                                   "s4 -- s5 3", "s2 -- s4 1", "s4 -- s6 0.7"}));
}

// The picture stops where the report does, with the same warning.
// Only more than two arcs make a transfer station: a triangle's corners
// have two.
TEST(InterchangeDot, MarksOnlyTransferStations)
{
    RunResult run = runProgram(programPath(), {"--dot"}, "A B 1\nA C 1\nB C 1\nA D 1\n");
    EXPECT_EQ(run.status, 0);
    DotMap map = parseMap(run.out);
    EXPECT_EQ(map.labels, (std::vector<std::string>{"A\\n3 arcs", "B", "C", "D"}));
    EXPECT_EQ(map.marked, (std::vector<bool>{true, false, false, false}));
}

TEST(InterchangeDot, StopsWhereTheReportStops)
{
    const std::string map = "A B 1\nA C 2\nA D 3\nB C x\nA E 1\n";
    RunResult run = runProgram(programPath(), {"--dot"}, map);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, notADistance(4, "x"));
    DotMap drawn = parseMap(run.out);
    EXPECT_EQ(drawn.labels, (std::vector<std::string>{"A\\n3 arcs", "B", "C", "D"}));
    EXPECT_EQ(drawn.edges.size(), 3u);
}

TEST(InterchangeDot, NamesAreEscapedAndLoopsDrawn)
{
    RunResult run = runProgram(programPath(), {"--dot"}, "a\"b c\\d 1\nc\\d c\\d 2e1\n&amp; <b> 3\n");
    EXPECT_EQ(run.status, 0);
    DotMap map = parseMap(run.out);
    // & would begin an entity for Graphviz: &amp; is drawn as written.
    // The backslash is shown doubled, as in a trace, so that a name holding
    // the four bytes \xFF is not drawn as the byte 0xFF is.
    EXPECT_EQ(map.labels, (std::vector<std::string>{"a\\\"b", "c\\\\\\\\d\\n3 arcs", "&amp;amp;", "<b>"}));
    EXPECT_EQ(map.edges, (std::vector<std::string>{"s0 -- s1 1", "s1 -- s1 2e1", "s2 -- s3 3"}));
}

// A name in UTF-8 is drawn as its characters; any other byte outside
// printable ASCII is shown in hex, so that the graph stays valid UTF-8: the
// GBK bytes of a name, the second byte 0x5C of 乗 among them, which a
// conversion of the output would have taken for a backslash.
TEST(InterchangeDot, Utf8NamesAsCharactersOtherBytesInHex)
{
    const std::string park = "\u516C\u56ED", harbor = "\u6E2F";         // 公园, 港 in UTF-8
    const std::string gbkPark = "\xB9\xAB\xD4\xB0", gbkJo = "\x81\x5C"; // 公园, 乗 in GBK
    // Never drawn as characters: DEL, the overlong lead bytes C0 and C1, and
    // U+FFFE and U+FFFF, which XML refuses.
    const std::string others = "d\x7F"
                               "e \xC0\x80 1\n\xC1\xBF \xEF\xBF\xBE 1\n\xEF\xBF\xBF B 1\n";
    RunResult run =
        runProgram(programPath(), {"--dot"}, park + " " + harbor + " 1\n" + gbkPark + " " + gbkJo + "N 1\n" + others);
    ASSERT_EQ(run.status, 0);
    DotMap map = parseMap(run.out);
    EXPECT_EQ(map.labels, (std::vector<std::string>{park, harbor, "\\\\xB9\\\\xAB\\\\xD4\\\\xB0", "\\\\x81\\\\\\\\N",
                                                    "d\\\\x7Fe", "\\\\xC0\\\\x80", "\\\\xC1\\\\xBF",
                                                    "\\\\xEF\\\\xBF\\\\xBE", "\\\\xEF\\\\xBF\\\\xBF", "B"}));
}

// A run's operations: each lookup, growth of the table and arc (as the
// trace counts them), the end of the map and the report.
long operationsOf(const std::string &input)
{
    return traceLinesStarting(input, {"lookup ", "grow ", "arc "}) + 2;
}

// One step for each operation; the last is the report, the transfer
// stations marked and counted, the stations those of the map's picture.
class InterchangeSteps : public testing::TestWithParam<StepsCase> {};

TEST_P(InterchangeSteps, OneStepForEachOperation)
{
    const std::string &input = GetParam().input;
    std::vector<StepGraph> steps = expectSteps(input, operationsOf(input));
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[steps.size() - 2].says["function"], "main");
    EXPECT_EQ(steps.back().says["function"], "print_transfer_stations");
    std::vector<StepGraph> map = parseGraphs(runProgram(programPath(), {"--dot"}, input).out);
    ASSERT_EQ(map.size(), 1u);
    std::vector<std::string> entries, transfers, stations, marked;
    for (const auto &[name, label] : steps.back().nodes) {
        if (name[0] == 'e')
            entries.push_back(label.substr(label.find(": ") + 2));
    }
    for (const auto &[name, label] : map[0].nodes)
        stations.push_back(label);
    EXPECT_EQ(entries, stations);
    for (const std::string &name : steps.back().marked)
        marked.push_back(name);
    for (size_t i = 0; i < map[0].nodes.size(); i++) {
        if (map[0].nodes[i].second.find(" arcs") != std::string::npos)
            transfers.push_back("e" + std::to_string(i));
    }
    EXPECT_EQ(marked, transfers);
}

INSTANTIATE_TEST_SUITE_P(Maps, InterchangeSteps,
                         testing::Values(StepsCase{"WorkedExample", workedExample}, StepsCase{"Empty", ""},
                                         StepsCase{"TwentyOneStations", line(21)}, StepsCase{"Loop", "A A 1\nA B 2\n"},
                                         StepsCase{"HostileNames", "a\"b \\xFF 1\n\xFF &amp; 2\nc\x7F"
                                                                   "d \xE4\xB8\xAD 3\n"},
                                         StepsCase{"Loops", "A A 1\nB B 1\nA B 1\n"}),
                         CaseName());

// Each step marks what it touched: the entries a lookup compared in blue
// and the one it found or added in red, the new arc and its entry, the
// room a growth made; a record that names one station twice looks it up
// twice and gives it two arcs.
TEST(InterchangeSteps, MarksWhatEachStepTouched)
{
    std::vector<StepGraph> steps = expectSteps("A A 1\nB A 2\n", 11);
    ASSERT_EQ(steps.size(), 11u);
    EXPECT_EQ(kindsOf(steps),
              (std::vector<std::string>{"grow-first", "lookup-added", "arc", "lookup-found", "arc", "lookup-added",
                                        "arc", "lookup-found", "arc", "end-input", "report"}));
    EXPECT_EQ(steps[0].marked, (std::vector<std::string>{"room"}));
    EXPECT_EQ(steps[1].marked, (std::vector<std::string>{"e0"}));
    EXPECT_EQ(steps[2].marked, (std::vector<std::string>{"e0", "a0_0"}));
    EXPECT_EQ(steps[3].marked, (std::vector<std::string>{"e0"}));
    EXPECT_TRUE(steps[3].walked.empty());
    EXPECT_EQ(steps[4].marked, (std::vector<std::string>{"e0", "a0_0"}));
    EXPECT_EQ(steps[4].nodes.size(), 4u) << "A's entry, its two arcs and the room";
    EXPECT_EQ(steps[5].walked, (std::vector<std::string>{"e0"}));
    EXPECT_EQ(steps[5].marked, (std::vector<std::string>{"e1"}));
    EXPECT_EQ(steps[5].says["input"], "6 1");
    EXPECT_EQ(steps[7].walked, std::vector<std::string>{});
    EXPECT_EQ(steps[7].marked, (std::vector<std::string>{"e0"}));
    EXPECT_EQ(steps[8].says["input"], "6 5");
    EXPECT_EQ(steps[10].marked, (std::vector<std::string>{"e0"}));
    EXPECT_NE(steps[10].says["text"].find("more than two: A 3."), std::string::npos) << steps[10].says["text"];
    // The eleventh station grows the table to twenty.
    std::vector<StepGraph> grown = expectSteps(line(12), operationsOf(line(12)));
    auto growth =
        std::find_if(grown.begin() + 1, grown.end(), [](const StepGraph &s) { return s.says.at("kind") == "grow"; });
    ASSERT_NE(growth, grown.end());
    EXPECT_EQ(growth->marked, (std::vector<std::string>{"room"}));
    EXPECT_NE(growth->says["text"].find("The table holds 10 entries, a multiple of 10: before adding S11"),
              std::string::npos)
        << growth->says["text"];
    EXPECT_EQ(growth->nodes.back(), (std::pair<std::string, std::string>{"room", "room for 10 more\\nof 20"}));
}

// The map ends by END!, a record cut short or a distance that is no number:
// the step of the end says which, and where.
TEST(InterchangeSteps, SaysWhereAndWhyTheMapEnded)
{
    const std::pair<std::string, std::string> ends[] = {
        {"A B 1\nEND! C 2\nC D 3\n", "The record on line 2 holds the word END!: the map ends there, after 1 record"},
        {"A B 1\nC D x\n", "On line 2, 'x' stands where the record's distance should be"},
        {"A B 1\nC", "The input ends inside the record that begins on line 2"},
    };
    for (const auto &[map, words] : ends) {
        std::vector<StepGraph> steps = expectSteps(map, operationsOf(map));
        ASSERT_GE(steps.size(), 2u);
        EXPECT_NE(steps[steps.size() - 2].says["text"].find(words), std::string::npos)
            << steps[steps.size() - 2].says["text"];
    }
}

// Wrong answers as students' programs write them, and the rule each
// breaks, with the step of --steps it names.
class InterchangeCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(InterchangeCheck, NamesTheRuleTheAnswerBreaks)
{
    expectCheck(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, InterchangeCheck,
    testing::Values(
        // Two or more for more than two.
        CheckCase{"TwoArcs", "A B 1\nA C 1\nB C 1\nA D 1\n", "A 3\nB 2\nC 2\n",
                  "B has 2 arcs: a transfer station needs more than two", 0},
        CheckCase{"Missing", workedExample, "Harbor 3\nCastle 4\n",
                  "Mill has 3 arcs, more than two, but the answer leaves it out", 23},
        // Sorted by count.
        CheckCase{"ByCount", workedExample, "Castle 4\nHarbor 3\nMill 3\n",
                  "The answer orders the stations by their arcs; they are listed in the order they were first named: "
                  "Harbor (line 1) before Castle (line 4).",
                  0},
        CheckCase{"Order", workedExample, "Mill 3\nHarbor 3\nCastle 4\n",
                  "Harbor, first named on line 1, comes before Mill", 0},
        // Equal counts swapped, or a count ranking that does not keep the
        // table's order among equal counts, is no ranking by count.
        CheckCase{"EqualCountsSwapped", "A X 1\nA Y 1\nA Z 1\nB P 1\nB Q 1\nB R 1\n", "B 3\nA 3\n",
                  "A, first named on line 1, comes before B", 0},
        CheckCase{"ByCountTiesSwapped", workedExample, "Castle 4\nMill 3\nHarbor 3\n",
                  "Harbor, first named on line 1, comes before Castle", 0},
        // A record naming one station twice counted once.
        CheckCase{"LoopCountedOnce", "A A 1\nA B 1\nA C 1\n", "A 3\n",
                  "The record on line 1 names A twice: it gives A two arcs, one for each end, so A has 4, not 3.", 7},
        // Records read past END!.
        CheckCase{"PastEnd", workedExample, "Harbor 4\nMill 3\nCastle 4\n",
                  "The map ends with the record on line 8: the answer reads records after it too.", 30},
        CheckCase{"NoStation", workedExample, "Harbor 3\nMill 3\nCastle 4\nTotal 3\n",
                  "Total is not a station of the map.\n", 0},
        CheckCase{"WindowsLineEnds", workedExample, "Harbor 3\r\nMill 3\r\nCastle 4\r\n", "carriage return", 0}),
    CaseName());

TEST(InterchangeCheck, RightAnswersAndTrouble)
{
    expectExamplesCheckRight();
    expectCheckTrouble();
}

} // namespace
