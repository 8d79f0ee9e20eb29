// End-to-end tests of the judge: programs written the way students write
// them, wrong ones caught and shrunk to an input close to the smallest
// known, right ones passed; its command line; and what it owes a machine
// it shares: no process of a run outlives it, no folder either.  Takes
// --judge=PATH, --build=DIR (the four programs), --students=DIR (the
// built students) and --sources=DIR (the interpreted one).
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "run_program.h"

namespace {

std::string judge_, build_, students_, sources_;

std::string slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The value of key in the judge's one line of JSON, as written: a string
// without its quotes (escapes kept), or a number, true, false or null.
std::string field(const std::string &json, const std::string &key)
{
    size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos)
        return "(missing)";
    at += key.size() + 3;
    if (json[at] != '"')
        return json.substr(at, json.find_first_of(",}", at) - at);
    size_t end = at + 1;
    while (end < json.size() && json[end] != '"')
        end += json[end] == '\\' ? 2 : 1;
    return json.substr(at + 1, end - at - 1);
}

std::string programPathOf(const std::string &program)
{
    return build_ + "/" + program + "/" + program;
}

// A fresh folder, removed with everything in it at the end of the scope.
struct Folder {
    std::string path;
    Folder()
    {
        char name[] = "/tmp/judge-e2e-XXXXXX";
        if (mkdtemp(name) == nullptr)
            throw std::runtime_error("mkdtemp");
        path = name;
    }
    ~Folder()
    {
        std::filesystem::remove_all(path);
    }
    bool empty() const
    {
        return std::filesystem::is_empty(path);
    }
};

// The pids of the processes whose command line holds marker.
std::vector<int> processesMarked(const std::string &marker)
{
    std::vector<int> pids;
    for (const auto &entry : std::filesystem::directory_iterator("/proc")) {
        std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::string cmdline = slurp(entry.path().string() + "/cmdline");
        std::replace(cmdline.begin(), cmdline.end(), '\0', ' ');
        if (cmdline.find(marker) != std::string::npos)
            pids.push_back(std::stoi(name));
    }
    return pids;
}

// Runs the judge with TMPDIR set to tmp: its folders go there.
RunResult runJudge(const std::vector<std::string> &args, const std::string &tmp)
{
    const char *old = std::getenv("TMPDIR");
    std::string saved = old != nullptr ? old : "";
    setenv("TMPDIR", tmp.c_str(), 1);
    // The judge runs many programs, a hanging one among them: on a loaded
    // machine it may take longer than one program's run.
    RunOptions options;
    options.deadline = 180;
    RunResult run = runProgram(judge_, args, "", options);
    if (old != nullptr)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    return run;
}

// A wrong program and the smallest input it fails on that is known.
struct WrongCase {
    const char *name;    // the student's program in students/
    const char *program; // the exercise's
    std::string smallest;
    const char *failure; // as the summary names it
    const char *rule;    // words of the rule broken, as a check of the answer says it, or null
};

void PrintTo(const WrongCase &c, std::ostream *os)
{
    *os << c.name;
}

// The records of a line map: three words each, a last one cut short too.
size_t recordsOf(const std::string &map)
{
    size_t words = 0;
    std::istringstream in(map);
    for (std::string w; in >> w;)
        words++;
    return (words + 2) / 3;
}

const WrongCase wrongCases[] = {
    {"tally_ties_by_value", "tally", "ba", "wrong answer", "Equal counts are ordered by byte value"},
    {"tally_ties_reversed", "tally", "ab", "wrong answer", "among equal counts, the byte seen first comes first"},
    {"tally_raw_line_feed", "tally", "\n", "wrong answer", "The line feed is written as it is"},
    {"tally_stop_at_nul", "tally", std::string("\0", 1), "wrong answer", "counts only the bytes before the NUL byte"},
    {"tally_count_in_a_byte", "tally", std::string(256, 'a'), "wrong answer", "in the input, but the answer says"},
    {"tally_cr_lf", "tally", "a", "wrong answer", "carriage return and a line feed"},
    {"tally_hangs", "tally", "q", "time limit", nullptr},
    {"tally_crashes", "tally", "\x80", "signal", nullptr},
    {"prefixcode_leaf_before_merged", "prefixcode", "abcc", "wrong answer",
     "takes a leaf before a merged node of equal count"},
    {"prefixcode_oldest_merged_first", "prefixcode", "abcd", "wrong answer", "takes the oldest merged node first"},
    {"prefixcode_children_swapped", "prefixcode", "ab", "wrong answer", "puts the second entry taken on the 0 side"},
    {"prefixcode_echo_not_cut", "prefixcode", std::string("\0", 1), "wrong answer",
     "The echo goes past the first zero byte"},
    {"prefixcode_final_line_feed", "prefixcode", "", "wrong answer", "a line feed too many"},
    {"balance_stack_of_20", "balance", std::string(21, '(') + std::string(21, ')'), "wrong answer", "within the stack"},
    {"balance_whole_input", "balance", "( )", "wrong answer", "Only the first word is checked"},
    {"balance_kinds_ignored", "balance", "(]", "wrong answer", "on top of the stack"},
    {"balance_empty_pop_ignored", "balance", ")", "wrong answer", "finds no opening bracket pending"},
    {"interchange_at_least_two", "interchange", "A A 1", "wrong answer", "a transfer station needs more than two"},
    {"interchange_past_end", "interchange", "A A 1 A END! 1", "wrong answer", "the answer reads records after it too"},
    {"interchange_by_count", "interchange", "A A 1 B B 1 B B 1 A B 1", "wrong answer",
     "orders the stations by their arcs"},
    {"interchange_self_once", "interchange", "A A 1 A B 1", "wrong answer", "twice: it gives"},
    {"interchange_cr_lf", "interchange", "A A 1 A B 1", "wrong answer", "carriage return and a line feed"},
    {"interchange_prompt", "interchange", "", "wrong answer", "before the answer"},
};

class WrongPrograms : public testing::TestWithParam<WrongCase> {};

// What the student's program does with input, against the exact answer:
// true when it fails.
bool failsOn(const WrongCase &c, const std::string &input)
{
    RunResult given = runProgram(students_ + "/" + c.name, input);
    RunResult exact = runProgram(programPathOf(c.program), input);
    return given.status != 0 || given.out != exact.out;
}

TEST_P(WrongPrograms, AreCaughtAndShrunkNearTheSmallestInput)
{
    const WrongCase &c = GetParam();
    bool hangs = std::string(c.failure) == "time limit";
    // The table's smallest input fails: it is a fair bar.
    if (!hangs) {
        ASSERT_TRUE(failsOn(c, c.smallest)) << "the smallest known input passes";
    }

    Folder tmp;
    std::string saved = tmp.path + "/smallest";
    RunResult run = runJudge(
        {c.program, "--summary", "--cases", "100", "--jobs", "2", "--save", saved, "--", students_ + "/" + c.name},
        tmp.path);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(field(run.out, "verdict"), "failed") << run.out;
    EXPECT_EQ(field(run.out, "failure"), c.failure) << run.out;
    std::string smallest = slurp(saved);
    EXPECT_EQ(field(run.out, "input_bytes"), std::to_string(smallest.size()));
    if (std::string(c.program) == "interchange") {
        EXPECT_LE(recordsOf(smallest), recordsOf(c.smallest) + 1) << smallest;
    } else {
        EXPECT_LE(smallest.size(), c.smallest.size() + 2) << hex(smallest);
    }
    // What it saved fails, as it says.
    if (!hangs) {
        EXPECT_TRUE(failsOn(c, smallest)) << hex(smallest);
    }
    if (c.rule != nullptr) {
        EXPECT_GT(std::stoi(field(run.out, "rule")), 0) << c.rule;
        EXPECT_NE(field(run.out, "rule_words").find(c.rule), std::string::npos) << run.out;
    }
    // Nothing of the runs is left behind.
    EXPECT_TRUE(std::filesystem::exists(saved));
    std::filesystem::remove(saved);
    EXPECT_TRUE(tmp.empty());
}

INSTANTIATE_TEST_SUITE_P(Students, WrongPrograms, testing::ValuesIn(wrongCases),
                         [](const testing::TestParamInfo<WrongCase> &info) { return std::string(info.param.name); });

// A right program passes every case: students' programs, one of them
// interpreted and reading the file {} names, and the four programs.
struct RightCase {
    const char *name;
    const char *program;
    std::vector<std::string> command; // relative to students/, sources/ or the build, as marked
    std::vector<std::string> options;
};

void PrintTo(const RightCase &c, std::ostream *os)
{
    *os << c.name;
}

class RightPrograms : public testing::TestWithParam<RightCase> {};

// The command with its first word made a path.
std::vector<std::string> located(std::vector<std::string> command)
{
    if (command[0].rfind("students/", 0) == 0)
        command[0] = students_ + command[0].substr(8);
    else if (command[0].rfind("sources/", 0) == 0)
        command[0] = sources_ + command[0].substr(7);
    else if (command[0].rfind("build/", 0) == 0)
        command[0] = build_ + command[0].substr(5);
    // tally and prefixcode keep their memory to the end, as the exercise
    // has them do: a sanitized build of them is run without leak checks.
    if (programsSanitized() && command[0].rfind(build_, 0) == 0)
        command.insert(command.begin(), {"env", "ASAN_OPTIONS=detect_leaks=0"});
    for (std::string &arg : command) {
        if (arg.rfind("sources/", 0) == 0)
            arg.replace(0, 7, sources_);
    }
    return command;
}

TEST_P(RightPrograms, PassEveryCase)
{
    const RightCase &c = GetParam();
    std::vector<std::string> args = {c.program};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("--");
    for (const std::string &word : located(c.command))
        args.push_back(word);
    Folder tmp;
    RunResult run = runJudge(args, tmp.path);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("\nPASSED: every case.\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(tmp.empty());
}

// AddressSanitizer's shadow memory counts against the data limit: the
// four programs built with it run with none.
const std::string dataLimit = programsSanitized() ? "0" : "1024";

const std::vector<std::string> some = {"--cases", "100", "--jobs", "2"};
const std::vector<std::string> beyond = {"--cases", "60", "--jobs", "2", "--beyond-limits", "--memory", dataLimit};

INSTANTIATE_TEST_SUITE_P(
    Programs, RightPrograms,
    testing::Values(RightCase{"tally_student", "tally", {"students/tally_right"}, some},
                    RightCase{"tally_perl", "tally", {"perl", "sources/tally.pl", "{}"}, some},
                    RightCase{"prefixcode_student", "prefixcode", {"students/prefixcode_right"}, some},
                    RightCase{"balance_student", "balance", {"students/balance_right"}, some},
                    RightCase{"interchange_student", "interchange", {"students/interchange_right"}, some},
                    RightCase{"tally", "tally", {"build/tally/tally"}, beyond},
                    RightCase{"prefixcode", "prefixcode", {"build/prefixcode/prefixcode"}, beyond},
                    RightCase{"balance", "balance", {"build/balance/balance"}, beyond},
                    RightCase{"interchange", "interchange", {"build/interchange/interchange"}, beyond}),
    [](const testing::TestParamInfo<RightCase> &info) { return std::string(info.param.name); });

// The same seed gives the same report, whatever the number of jobs: the
// first failure is the first by case order, and shrinking takes the first
// candidate by order that still fails.
TEST(Reports, AreTheSameWithOneJobOrFour)
{
    for (const char *name : {"interchange_by_count", "balance_stack_of_20", "tally_count_in_a_byte"}) {
        std::string program = std::string(name).substr(0, std::string(name).find('_'));
        Folder tmp;
        RunResult one =
            runJudge({program, "--seed", "7", "--cases", "60", "--jobs", "1", "--", students_ + "/" + name}, tmp.path);
        RunResult four =
            runJudge({program, "--seed", "7", "--cases", "60", "--jobs", "4", "--", students_ + "/" + name}, tmp.path);
        EXPECT_EQ(one.status, 1) << name;
        EXPECT_EQ(one.out, four.out) << name;
        EXPECT_NE(one.out.find("FAILED"), std::string::npos) << one.out;
    }
}

// The report a person reads: the case, the smallest input, a command that
// gives it again, both outputs and where they differ.
TEST(Reports, ShowTheSmallestInputBothOutputsAndACommand)
{
    Folder tmp;
    std::string student = students_ + "/tally_ties_by_value";
    RunResult run = runJudge({"tally", "--cases", "10", "--", student}, tmp.path);
    EXPECT_EQ(run.status, 1);
    // hello ties e, h and o with the line feed, which ranks first by value.
    EXPECT_EQ(run.out, "judge tally -- " + student +
                           "\n"
                           "22 fixed cases and 10 random ones (seed 1)\n"
                           "FAILED on case 3 of 32 (the example hello): a wrong answer.\n"
                           "The 2 cases before it passed.\n"
                           "\n"
                           "The smallest failing input, 2 bytes (the case had 6):\n"
                           "     1  o\n"
                           "As a command:\n"
                           "  printf 'o\\012' | " +
                           student +
                           "\n"
                           "\n"
                           "Expected output, 13 bytes:\n"
                           "     1  'o' 1\n"
                           "     2  '\\\\n' 1\n"
                           "Given output, 13 bytes:\n"
                           "     1  '\\\\n' 1\n"
                           "     2  'o' 1\n"
                           "They differ first at line 1, column 2 (byte 1).\n"
                           "Rule broken: Equal counts are ordered by byte value in the answer: 'o' and '\\n' "
                           "both occur 1 time, and 'o' comes first because it occurred first (at position 0, "
                           "'\\n' at 1), whatever their values.\n");
}

// What each way of failing says, and standard error shown briefly.
TEST(Reports, SayHowARunFailed)
{
    struct {
        std::vector<std::string> args;
        std::string failure, detail, says;
    } cases[] = {
        {{"tally", "--", "sh", "-c", "echo oops >&2; exit 3"},
         "exit status",
         "3",
         "Standard error, 5 bytes:\n     1  oops\n"},
        {{"tally", "--", "sh", "-c", "kill -SEGV $$"},
         "signal",
         "11",
         "killed by signal 11, SIGSEGV (Segmentation fault)"},
        {{"tally", "--timeout", "0.3", "--", "sleep", "5"}, "time limit", "0", "still running at the time limit"},
        {{"tally", "--", "head", "-c", "17000000", "/dev/zero"},
         "output limit",
         "0",
         "Given output, cut, 16777216 bytes"},
    };
    for (const auto &c : cases) {
        Folder tmp;
        std::vector<std::string> summary = c.args;
        summary.insert(summary.begin() + 1, "--summary");
        RunResult json = runJudge(summary, tmp.path);
        EXPECT_EQ(json.status, 1) << c.failure;
        EXPECT_EQ(field(json.out, "failure"), c.failure);
        EXPECT_EQ(field(json.out, "detail"), c.detail) << c.failure;
        // Whatever the program does with its input, the empty one fails alike.
        EXPECT_EQ(field(json.out, "input_bytes"), "0") << c.failure;
        RunResult report = runJudge(c.args, tmp.path);
        EXPECT_NE(report.out.find(c.says), std::string::npos) << report.out;
        EXPECT_TRUE(tmp.empty());
    }
}

// A run sees a fresh HOME and TMPDIR, removed after it, the caller's
// working folder, and the data limit asked for.
TEST(Runs, HaveAFreshHomeTheCallersFolderAndTheDataLimit)
{
    Folder tmp, seen;
    std::string file = seen.path + "/seen";
    RunResult run = runJudge({"tally", "--memory", "64", "--", "sh", "-c",
                              "echo \"$HOME|$TMPDIR|$PWD|$(ulimit -d)|$(ls -A \"$HOME\")\" > " + file + "; exit 3"},
                             tmp.path);
    EXPECT_EQ(run.status, 1);
    std::string line = slurp(file);
    std::vector<std::string> parts;
    std::stringstream items(line.substr(0, line.find('\n')));
    for (std::string item; std::getline(items, item, '|');)
        parts.push_back(item);
    ASSERT_EQ(parts.size(), 4u) << line; // the home is empty: nothing after the last |
    EXPECT_EQ(parts[0], parts[1]);
    EXPECT_EQ(parts[0].rfind(tmp.path + "/judge.", 0), 0u) << parts[0];
    EXPECT_EQ(parts[2], std::filesystem::current_path().string());
    EXPECT_EQ(parts[3], "65536");
    EXPECT_FALSE(std::filesystem::exists(parts[0]));
    EXPECT_TRUE(tmp.empty());

    RunResult unlimited = runJudge({"tally", "--memory", "0", "--", "sh", "-c", "ulimit -d >&2; exit 3"}, tmp.path);
    EXPECT_NE(unlimited.out.find("     1  unlimited\n"), std::string::npos) << unlimited.out;
}

// Each run's folder is gone before the next run starts: a judging of
// thousands of cases holds one folder a job at a time.
TEST(Runs, RemoveEachFolderBeforeTheNext)
{
    Folder tmp, seen;
    std::string homes = seen.path + "/homes", left = seen.path + "/left";
    std::string script = "prev=$(tail -n 1 " + homes +
                         " 2>/dev/null); if [ -n \"$prev\" ] && [ -e \"$prev\" ]; then echo \"$prev\" >> " + left +
                         "; fi; echo \"$HOME\" >> " + homes + "; ASAN_OPTIONS=detect_leaks=0 exec " +
                         programPathOf("tally");
    RunResult run =
        runJudge({"tally", "--cases", "20", "--jobs", "1", "--memory", dataLimit, "--", "sh", "-c", script}, tmp.path);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    std::string all = slurp(homes);
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 42) << all;
    EXPECT_FALSE(std::filesystem::exists(left)) << slurp(left);
    EXPECT_TRUE(tmp.empty());
}

// A program that forks without end is caught by the time limit, and none
// of its processes outlives the judge.
TEST(Runs, NoProcessOfAForkingProgramOutlivesTheJudge)
{
    Folder tmp;
    std::string marker = "judge-e2e-forks-" + std::to_string(getpid());
    RunResult run = runJudge(
        {"tally", "--summary", "--cases", "5", "--timeout", "0.5", "--", students_ + "/tally_forks", marker}, tmp.path);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(field(run.out, "failure"), "time limit") << run.out;
    EXPECT_EQ(field(run.out, "input_bytes"), "1") << run.out;
    EXPECT_EQ(processesMarked(marker), std::vector<int>{});
    EXPECT_TRUE(tmp.empty());
}

// Interrupted, the judge stops every run and removes every folder, then
// ends as the signal would have ended it.
TEST(Runs, AnInterruptedJudgeLeavesNothingBehind)
{
    for (int signo : {SIGINT, SIGTERM}) {
        Folder tmp;
        std::string marker = "judge-e2e-interrupted-" + std::to_string(getpid());
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            setenv("TMPDIR", tmp.path.c_str(), 1);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            execl(judge_.c_str(), "judge", "tally", "--timeout", "30", "--", (students_ + "/tally_forks").c_str(),
                  marker.c_str(), static_cast<char *>(nullptr));
            _exit(127);
        }
        // Wait until the runs are under way and have forked.
        for (int i = 0; i < 500 && processesMarked(marker).size() < 4; i++)
            usleep(10000);
        EXPECT_GE(processesMarked(marker).size(), 4u);
        kill(pid, signo);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signo) << status;
        EXPECT_EQ(processesMarked(marker), std::vector<int>{});
        EXPECT_TRUE(tmp.empty());
    }
}

// The command line: what it takes and what it refuses, with status 2.
struct ArgsRow {
    const char *name;
    std::vector<std::string> args;
    std::string err;
    int status;
};

void PrintTo(const ArgsRow &c, std::ostream *os)
{
    *os << c.name;
}

class CommandLine : public testing::TestWithParam<ArgsRow> {};

TEST_P(CommandLine, RefusesWhatItDoesNotTake)
{
    const ArgsRow &c = GetParam();
    Folder tmp;
    RunResult run = runJudge(c.args, tmp.path);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(tmp.empty());
}

const std::string usage = "usage: judge PROGRAM [OPTION]... -- COMMAND [ARG]...\n(judge --help for more)\n";

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    testing::Values(
        ArgsRow{"Nothing", {}, "judge: no PROGRAM given\n" + usage, 2},
        ArgsRow{"UnknownProgram",
                {"sort", "--", "sort"},
                "judge: 'sort' is none of tally, prefixcode, balance and interchange\n" + usage,
                2},
        ArgsRow{"NoCommand", {"tally"}, "judge: no COMMAND given\n" + usage, 2},
        ArgsRow{"NoCommandAfterDashes", {"tally", "--cases", "3", "--"}, "judge: no COMMAND given\n" + usage, 2},
        ArgsRow{"UnknownOption", {"tally", "--fast", "--", "cat"}, "judge: unknown option '--fast'\n" + usage, 2},
        ArgsRow{"MissingValue", {"tally", "--cases"}, "judge: option '--cases' needs a value\n" + usage, 2},
        ArgsRow{"CasesNotANumber",
                {"tally", "--cases", "ten", "--", "cat"},
                "judge: --cases: 'ten' is not a whole number from 0 to 10000000\n" + usage,
                2},
        ArgsRow{"NegativeCases",
                {"tally", "--cases=-1", "--", "cat"},
                "judge: --cases: '-1' is not a whole number from 0 to 10000000\n" + usage,
                2},
        ArgsRow{"NoJobs",
                {"tally", "--jobs", "0", "--", "cat"},
                "judge: --jobs: '0' is not a whole number from 1 to 1024\n" + usage,
                2},
        ArgsRow{"NoTime",
                {"tally", "--timeout", "0", "--", "cat"},
                "judge: --timeout: '0' is not a number of seconds above 0, at most 86400\n" + usage,
                2},
        ArgsRow{"NoSuchCommand",
                {"tally", "--", "/no/such/program"},
                "judge: /no/such/program: No such file or directory\n",
                2},
        ArgsRow{"NotOnThePath",
                {"tally", "--", "no-such-program-of-judge"},
                "judge: no-such-program-of-judge: No such file or directory\n",
                2},
        ArgsRow{"NotExecutable", {"tally", "--", "/etc/passwd"}, "judge: /etc/passwd: Permission denied\n", 2},
        ArgsRow{"AFolder", {"tally", "--", "/tmp"}, "judge: /tmp: Permission denied\n", 2},
        ArgsRow{"SaveWhereItCannot",
                {"tally", "--save", "/no/such/folder/input", "--cases", "0", "--", "false"},
                "judge: /no/such/folder/input: No such file or directory\n",
                2}),
    [](const testing::TestParamInfo<ArgsRow> &info) { return std::string(info.param.name); });

// Options stand before PROGRAM or after it, as --name=value or --name value.
TEST(CommandLineOptions, StandBeforeOrAfterTheProgram)
{
    Folder tmp;
    const std::vector<std::vector<std::string>> lines = {
        {"--cases=0", "--summary", "balance", "--", "false"},
        {"balance", "--cases", "0", "--summary", "--", "false"},
        {"--summary", "balance", "--cases=0", "false"},
    };
    for (const auto &args : lines) {
        RunResult run = runJudge(args, tmp.path);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(field(run.out, "cases"), "28") << run.out;
        EXPECT_EQ(field(run.out, "failure"), "exit status") << run.out;
    }
}

TEST(CommandLineOptions, HelpAndVersion)
{
    RunResult version = runProgram(judge_, {"--version"}, "");
    EXPECT_EQ(version.out, "judge (bytefilters) " BYTEFILTERS_VERSION "\n");
    EXPECT_EQ(version.status, 0);
    RunResult help = runProgram(judge_, {"--help"}, "");
    EXPECT_EQ(help.out.rfind("usage: judge PROGRAM [OPTION]... -- COMMAND [ARG]...\n", 0), 0u);
    EXPECT_NE(help.out.find("not a sandbox"), std::string::npos);
    EXPECT_NE(help.out.find("See judge(1)"), std::string::npos);
    EXPECT_EQ(help.status, 0);
    RunResult full = runProgram(judge_, {"--help"}, "", RunOptions{.stdoutPath = "/dev/full"});
    EXPECT_EQ(full.err, "judge: stdout: No space left on device\n");
    EXPECT_EQ(full.status, 2);
}

// A report that cannot be written is trouble, not a verdict.
TEST(CommandLineOptions, AReportToAFullOutputIsTrouble)
{
    RunResult run =
        runProgram(judge_, {"tally", "--cases", "0", "--", "cat"}, "", RunOptions{.stdoutPath = "/dev/full"});
    EXPECT_EQ(run.err, "judge: stdout: No space left on device\n");
    EXPECT_EQ(run.status, 2);
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        if (arg.rfind("--judge=", 0) == 0)
            judge_ = arg.substr(8);
        else if (arg.rfind("--build=", 0) == 0)
            build_ = arg.substr(8);
        else if (arg.rfind("--students=", 0) == 0)
            students_ = arg.substr(11);
        else if (arg.rfind("--sources=", 0) == 0)
            sources_ = arg.substr(10);
    }
    if (judge_.empty() || build_.empty() || students_.empty() || sources_.empty()) {
        std::fprintf(stderr, "usage: %s --judge=PATH --build=DIR --students=DIR --sources=DIR\n", argv[0]);
        return 2;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
