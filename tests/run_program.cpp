/*
 * Runs a program under test as a child process and checks what it prints, exits with and reads.
 * runProgram creates three pipes and forks. startChild points the child's standard streams at the
 * pipes, files or a given descriptor, sets limits and environment, and execs. pump feeds input
 * without blocking and collects both outputs until a deadline; a late child is killed. Paths are
 * stored once by setTestPaths and read by the expect helpers, which compare hex dumps, error text
 * and status. A small DOT reader turns --steps output into StepGraph records, and the failalloc
 * helpers fail or count allocations through environment variables.
 */
#include "run_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Called right after the system call it judges, so errno still belongs to that call when the
// message is built.
void check(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

// Points fd at path, or at a pipe end when path is empty.
void redirect(const std::string &path, int flags, int pipeEnd, int fd)
{
    // Runs in the child after fork, so a failure exits with 126 instead of throwing into the
    // parent's test code. An opened file stays open after dup2, but O_CLOEXEC drops it at exec.
    int src = pipeEnd;
    if (!path.empty())
        src = open(path.c_str(), flags | O_CLOEXEC);
    if (src < 0 || dup2(src, fd) < 0)
        _exit(126);
}

[[noreturn]] void startChild(const std::string &program, const std::vector<std::string> &args,
                             const RunOptions &options, int in[2], int out[2], int err[2])
{
    // A set stdinFd replaces the input pipe, so the child reads the caller's own file or socket
    // and shares its offset; offsetAfterRun depends on that sharing.
    redirect(options.stdinPath, O_RDONLY, options.stdinFd >= 0 ? options.stdinFd : in[0], STDIN_FILENO);
    // With closeStdout, descriptor 1 stays closed, so the program's writes to standard output
    // fail.
    if (options.closeStdout)
        close(STDOUT_FILENO);
    else
        redirect(options.stdoutPath, O_WRONLY, out[1], STDOUT_FILENO);
    // Standard error always goes to the pipe; it has no file option.
    if (dup2(err[1], STDERR_FILENO) < 0)
        _exit(126);
    // Soft and hard limits are both set to addressSpace; zero means no limit is set at all.
    rlimit space = {options.addressSpace, options.addressSpace};
    if (options.addressSpace != 0 && setrlimit(RLIMIT_AS, &space) != 0)
        _exit(126);
    // The parent ignores SIGPIPE, and an ignored signal stays ignored across exec, so the default
    // is restored here for the program.
    signal(SIGPIPE, SIG_DFL);
    // The words beside an answer follow the environment: a test says which
    // language it wants, or has English.
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        unsetenv(name);
    // LANGUAGE is set only when the test names a language; otherwise all four variables are gone.
    if (!options.language.empty())
        setenv("LANGUAGE", options.language.c_str(), 1);
    // The allocation number goes in as decimal text, so 3 becomes "3".
    if (options.failAllocation != 0)
        setenv("FAILALLOC_AT", std::to_string(options.failAllocation).c_str(), 1);
    // argv[0] is the program path itself; the strings live until execv replaces the process or
    // _exit ends it.
    std::vector<char *> argv = {const_cast<char *>(program.c_str())};
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails; 127 keeps that apart from the 126 of a failed redirection.
    _exit(127);
}

// Writes input, in pieces when asked, and drains both outputs until the
// child closes them or the deadline passes.  False when it passed.
bool pump(int inFd, const std::string &input, const RunOptions &options, int outFd, int errFd, RunResult *result)
{
    // written counts input bytes the pipe took; piece walks options.pieces round and round, one
    // step per write.
    size_t written = 0, piece = 0;
    // With nothing to send, stdin closes at once, so the program sees end of file. holdStdin keeps
    // it open, and a program that reads then waits until the deadline.
    if (input.empty() && !options.holdStdin) {
        close(inFd);
        inFd = -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.deadline);
    char buf[65536];
    // The loop ends when both outputs are closed, whether or not input is still pending.
    while (outFd >= 0 || errFd >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        // poll skips entries whose descriptor is -1, so stdin is watched only while input remains.
        pollfd fds[3] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}, {written < input.size() ? inFd : -1, POLLOUT, 0}};
        // On EINTR every revents is still zero, so nothing below runs and the loop polls again.
        check(poll(fds, 3, static_cast<int>(left.count())) >= 0 || errno == EINTR, "poll");
        for (int i = 0; i < 2; i++) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            // POLLHUP also lands here; read then returns 0 and the stream is closed.
            ssize_t got = read(fds[i].fd, buf, sizeof buf);
            if (got > 0) {
                (i == 0 ? result->out : result->err).append(buf, static_cast<size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                close(fds[i].fd);
                (i == 0 ? outFd : errFd) = -1;
            }
        }
        if (fds[2].fd >= 0 && fds[2].revents != 0) {
            // A write is capped at 64 KiB and at the current piece. With pieces {1,3} and five
            // bytes, the writes are 1, 3, then 1.
            size_t chunk = std::min<size_t>(input.size() - written, 65536);
            if (!options.pieces.empty())
                chunk = std::min(chunk, options.pieces[piece++ % options.pieces.size()]);
            ssize_t put = write(inFd, input.data() + written, chunk);
            if (put > 0)
                written += static_cast<size_t>(put);
            if (!options.pieces.empty())
                usleep(300); // each piece a read of its own
            // Because SIGPIPE is ignored, a program that quit reading gives EPIPE here instead of
            // killing the tests.
            if ((put < 0 && errno != EINTR && errno != EAGAIN) || (written == input.size() && !options.holdStdin)) {
                close(inFd); // EPIPE: the program stopped reading, which it may
                inFd = -1;
            }
        }
    }
    if (inFd >= 0)
        close(inFd);
    if (outFd >= 0)
        close(outFd);
    if (errFd >= 0)
        close(errFd);
    // True only if the loop stopped before the deadline; a stop exactly at the deadline counts as
    // a timeout.
    return std::chrono::steady_clock::now() < deadline;
}

// Set by setTestPaths and empty until it runs.
std::string program_;
std::string failalloc_;
std::string examples_;

} // namespace

// Runs program with input on a stream socket whose peer is closed with data
// of its own unread: the socket delivers the input, then fails with ECONNRESET.
static RunResult runWithReadFailure(const std::string &program, const std::vector<std::string> &args,
                                    const std::string &input, RunOptions options)
{
    // ends[0] becomes the child's stdin. The input is queued on it, and a byte is queued the other
    // way, so closing ends[1] with that byte unread resets the connection. The single write must
    // take the whole input.
    int ends[2];
    check(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0, "socketpair");
    check(write(ends[1], input.data(), input.size()) == static_cast<ssize_t>(input.size()), "write to socket");
    check(write(ends[0], "x", 1) == 1, "write to socket");
    close(ends[1]);
    // Cleared so the nested runProgram takes the pipe path instead of coming back here.
    options.readFails = false;
    options.stdinFd = ends[0];
    RunResult run = runProgram(program, args, "", options);
    // The parent's copy is closed only after the child has been reaped inside runProgram.
    close(ends[0]);
    return run;
}

RunResult runProgram(const std::string &program, const std::string &input, const RunOptions &options)
{
    return runProgram(program, {}, input, options);
}

RunResult runProgram(const std::string &program, const std::vector<std::string> &args, const std::string &input,
                     const RunOptions &options)
{
    // readFails replaces the pipe path entirely.
    if (options.readFails)
        return runWithReadFailure(program, args, input, options);
    // Set in the test process so a write to a program that stopped reading fails with EPIPE
    // instead of ending the test run.
    signal(SIGPIPE, SIG_IGN);
    int in[2], out[2], err[2];
    // dup2 clears close-on-exec on descriptors 0 to 2, so after exec the child keeps only its
    // standard streams, not the other pipe ends.
    check(pipe2(in, O_CLOEXEC) == 0 && pipe2(out, O_CLOEXEC) == 0 && pipe2(err, O_CLOEXEC) == 0, "pipe");
    pid_t pid = fork();
    check(pid >= 0, "fork");
    if (pid == 0)
        startChild(program, args, options, in, out, err);
    // The parent must drop the child's ends; otherwise reading out and err would never see end of
    // file.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // Non-blocking input keeps a full pipe from stalling pump past the deadline.
    fcntl(in[1], F_SETFL, O_NONBLOCK);

    RunResult result;
    // On timeout the child is killed, then reaped below like any other child.
    if (!pump(in[1], input, options, out[0], err[0], &result)) {
        result.timedOut = true;
        kill(pid, SIGKILL);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        check(errno == EINTR, "waitpid");
    // Follows the shell convention: a normal exit gives its code, and a signal gives 128 plus its
    // number, so SIGKILL gives 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

// Decided at compile time by the BYTEFILTERS_SANITIZE macro.
bool programsSanitized()
{
#if defined(BYTEFILTERS_SANITIZE)
    return true;
#else
    return false;
#endif
}

// The child reads the same open file as the parent, so the offset left afterwards shows how far
// the program read. fflush puts the bytes into the file first, and lseek rewinds the descriptor,
// which stdio's own position does not move.
long offsetAfterRun(const std::string &input)
{
    FILE *file = std::tmpfile();
    check(file != nullptr, "tmpfile");
    std::fwrite(input.data(), 1, input.size(), file);
    std::fflush(file);
    int fd = fileno(file);
    lseek(fd, 0, SEEK_SET);
    RunResult run = runProgram(programPath(), "", RunOptions{.stdinFd = fd});
    EXPECT_EQ(run.status, 0);
    long offset = lseek(fd, 0, SEEK_CUR);
    std::fclose(file);
    return offset;
}

const std::string &programPath()
{
    return program_;
}
// The last path component only, so "/build/x" gives "x".
std::string programName()
{
    return std::filesystem::path(program_).filename().string();
}

const std::string &failallocPath()
{
    return failalloc_;
}
const std::string &examplesDir()
{
    return examples_;
}

// Each ".in" file yields its stem; sorting fixes the order, so "b.in", "a.in", "a.out" give {"a",
// "b"}.
std::vector<std::string> exampleNames(const std::string &dir)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() == ".in")
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Reads in binary so every byte is kept; throws when the file cannot be opened.
std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Each byte becomes two uppercase digits and a space, so "\n" gives "0A "; pair holds those three
// and the terminator. Comparing these strings shows a mismatch byte by byte.
std::string hex(const std::string &s)
{
    std::string text;
    char pair[4];
    for (unsigned char byte : s) {
        std::snprintf(pair, sizeof pair, "%02X ", byte);
        text += pair;
    }
    return text;
}

void setTestPaths(const std::string &program, const std::string &failalloc, const std::string &examples)
{
    program_ = program;
    failalloc_ = failalloc;
    examples_ = examples;
}

// Compares stdout as hex, stderr as text, and the exit status with the case.
void expectRun(const ArgsCase &c)
{
    // With no input to give, standard input stays open: a program that
    // read it would wait, and be caught waiting.
    RunResult run =
        runProgram(programPath(), c.args, c.input, c.input.empty() ? RunOptions{.holdStdin = true} : RunOptions{});
    EXPECT_FALSE(run.timedOut) << "still running: it waited for input";
    EXPECT_EQ(hex(run.out), hex(c.out));
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
}

// Unlike expectRun, empty input closes stdin, and a timeout is not reported on its own.
void expectRunOnInput(const ArgsCase &c)
{
    RunResult run = runProgram(programPath(), c.args, c.input);
    EXPECT_EQ(hex(run.out), hex(c.out));
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
}

// The output expected with the option must end with the plain run's output, and the plain run's
// stderr must equal the case's.
void expectTraceEndingInTheAnswer(ArgsCase c, const std::string &option)
{
    c.args = {option};
    expectRunOnInput(c);
    RunResult plain = runProgram(programPath(), c.input);
    ASSERT_GE(c.out.size(), plain.out.size());
    EXPECT_EQ(hex(c.out.substr(c.out.size() - plain.out.size())), hex(plain.out)) << "the answer differs";
    EXPECT_EQ(plain.err, c.err);
}

// Builds argument cases in the order name, arguments, input, stdout, stderr, status. Each refusal
// gives the two-line message and status 2; the version case expects a single line on stdout.
std::vector<ArgsCase> commandLineCases(const char *name, const std::vector<std::string> &own)
{
    const std::string program = name;
    auto refused = [&](const std::string &shown) {
        return "" + program + ": unexpected argument '" + shown + "'\nusage: " + program + " < FILE  (" + program +
               " --help for more)\n";
    };
    std::vector<ArgsCase> cases = {
        {"Version", {"--version"}, "", program + " (bytefilters) " BYTEFILTERS_VERSION "\n", "", 0},
        {"FileOperand", {"notes.txt"}, "", "", refused("notes.txt"), 2},
        {"Dash", {"-"}, "", "", refused("-"), 2},
        {"UnknownOption", {"--verbose"}, "", "", refused("--verbose"), 2},
        {"ShortOption", {"-h"}, "", "", refused("-h"), 2},
        {"TwoArguments", {"--help", "--version"}, "", "", refused("--version"), 2},
        {"UnsafeBytesShownSafely", {"\x1b[31m'\\\xD6"}, "", "", refused("\\x1B[31m\\'\\\\\\xD6"), 2},
        {"EmptyArgument", {""}, "", "", refused(""), 2},
    };
    // own lists the program's own options; with a file operand after the first, the operand is
    // what gets refused.
    if (!own.empty())
        cases.push_back({"OwnOptionWithAnother", {own[0], "notes.txt"}, "", "", refused("notes.txt"), 2});
    // Options are taken one at a time.
    if (own.size() >= 2) {
        // With two options, the second is refused, even when it repeats the first.
        cases.push_back({"TwoOwnOptions", {own[0], own[1]}, "", "", refused(own[1]), 2});
        cases.push_back({"OneOwnOptionTwice", {own[1], own[1]}, "", "", refused(own[1]), 2});
    }
    // --dot is treated as another program's option unless this program lists it.
    if (std::find(own.begin(), own.end(), "--dot") == own.end())
        cases.push_back({"OptionOfAnother", {"--dot"}, "", "", refused("--dot"), 2});
    // The steps are drawn alone, too.
    if (std::find(own.begin(), own.end(), "--steps") != own.end() && own[0] != "--steps")
        cases.push_back({"StepsWithAnotherOption", {"--steps", own[0]}, "", "", refused(own[0]), 2});
    return cases;
}

// stdin stays open, so a program that read it for --help would run into the deadline.
void expectHelp(const std::string &name)
{
    RunResult run = runProgram(programPath(), {"--help"}, "", RunOptions{.holdStdin = true});
    EXPECT_FALSE(run.timedOut) << "still running: it waited for input";
    EXPECT_EQ(run.out.rfind("usage: " + name + " < FILE\n", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("Exit status: 0"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Example"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("See " + name + "(1)"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

void expectSameInPieces(const std::vector<std::string> &args, const std::string &input,
                        const std::vector<std::vector<size_t>> &sizes)
{
    // The whole-input run is the reference. A failure message names only the first size of each
    // list.
    RunResult whole = runProgram(programPath(), args, input);
    for (const std::vector<size_t> &pieces : sizes) {
        RunResult run = runProgram(programPath(), args, input, RunOptions{.pieces = pieces});
        EXPECT_TRUE(run.out == whole.out) << "in pieces of " << pieces[0] << ": standard output differs";
        EXPECT_EQ(run.err, whole.err) << "in pieces of " << pieces[0];
        EXPECT_EQ(run.status, whole.status) << "in pieces of " << pieces[0];
    }
}

long sweepAllocationFailures(const std::vector<std::string> &args, const std::string &input,
                             const std::string &expected, bool streams)
{
    const std::string program = std::filesystem::path(failallocPath()).filename().string();
    // Run k fails the k-th allocation. The first clean run returns k-1, the number of failures
    // handled before it: if runs 1 to 5 report and run 6 succeeds, 5 is returned. A bad report
    // returns k, and 2000 runs with no clean one return 0.
    for (long k = 1; k <= 2000; k++) {
        RunOptions options;
        options.failAllocation = k;
        RunResult run = runProgram(failallocPath(), args, input, options);
        if (run.status == 0 && run.out == expected && run.err.empty())
            return k - 1;
        // A program that streams may already have written part of the expected output; otherwise
        // nothing may have been written.
        bool written = streams ? expected.compare(0, run.out.size(), run.out) == 0 : run.out.empty();
        bool reported = written && run.err == program + ": out of memory\n" && run.status == 1;
        EXPECT_TRUE(reported) << "allocation " << k << " failed: status " << run.status << ", standard error '"
                              << run.err << "', standard output " << hex(run.out);
        if (!reported)
            return k;
    }
    ADD_FAILURE() << "no run without a failed allocation";
    return 0;
}

long blocksLeftAtExit(const std::vector<std::string> &args, const std::string &input)
{
    // The child inherits FAILALLOC_LIVE from this process, because startChild leaves it set; it is
    // removed here right after the run.
    char path[] = "/tmp/failalloc-live-XXXXXX";
    int fd = mkstemp(path);
    check(fd >= 0, "mkstemp");
    close(fd);
    setenv("FAILALLOC_LIVE", path, 1);
    RunResult run = runProgram(failallocPath(), args, input);
    unsetenv("FAILALLOC_LIVE");
    std::string count = readFile(path);
    unlink(path);
    EXPECT_EQ(run.status, 0) << run.err;
    // An empty file gives -1; other text goes through std::stol, which throws when it is not a
    // number.
    return count.empty() ? -1 : std::stol(count);
}

int zerosOf(size_t size)
{
    // ftruncate grows the memory file with zero bytes, so reading it gives size zeros. The caller
    // owns the returned descriptor.
    int fd = memfd_create("zeros", MFD_CLOEXEC);
    check(fd >= 0 && ftruncate(fd, static_cast<off_t>(size)) == 0, "memfd");
    return fd;
}

void expectOutput(const OutputCase &c)
{
    RunResult run = runProgram(programPath(), c.input);
    EXPECT_EQ(hex(run.out), hex(c.output));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

// Every fault case must exit with 1; the case's options set how the fault is made.
void expectFault(const FaultCase &c)
{
    RunResult run = runProgram(programPath(), c.input, c.options);
    EXPECT_EQ(hex(run.out), hex(c.out));
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, 1);
}

void expectExamplesMatch()
{
    ASSERT_FALSE(examplesDir().empty()) << "no --examples=DIR given";
    std::vector<std::string> names = exampleNames(examplesDir());
    ASSERT_FALSE(names.empty()) << "no examples in " << examplesDir();
    // Each NAME.in is fed to the program and its output compared with NAME.out.
    for (const std::string &name : names) {
        std::string base = examplesDir() + "/" + name;
        RunResult run = runProgram(programPath(), readFile(base + ".in"));
        std::string expected = readFile(base + ".out");
        EXPECT_EQ(hex(run.out), hex(expected)) << "example " << name;
        EXPECT_EQ(run.err, "") << "example " << name;
        EXPECT_EQ(run.status, 0) << "example " << name;
    }
}

namespace {

// The lines of a DOT label as written (escaped): \\l and \\n end a line,
// any other escaped byte is itself, and &amp; is &.  A string may be
// written in pieces joined by " + ".
std::vector<std::string> labelLines(const std::string &raw)
{
    // Starts with one empty line, so "a\lb &amp; c\l" gives {"a", "b & c"}.
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < raw.size(); i++) {
        // A final backslash with nothing after it is kept as a plain byte.
        if (raw[i] == '\\' && i + 1 < raw.size()) {
            i++;
            if (raw[i] == 'l' || raw[i] == 'n')
                lines.emplace_back();
            else
                lines.back() += raw[i];
        } else if (raw.compare(i, 5, "&amp;") == 0) {
            lines.back() += '&';
            i += 4;
        } else {
            lines.back() += raw[i];
        }
    }
    // Drops the empty line after a final terminator but keeps the single empty line of an empty
    // label.
    if (lines.size() > 1 && lines.back().empty())
        lines.pop_back();
    return lines;
}

// The value of an attribute of the program's own: \\n is a line feed,
// any other escaped byte is itself.
std::string attributeText(const std::string &raw)
{
    // So "a\nb\"c" gives a, a line feed, then b"c.
    std::string text;
    for (size_t i = 0; i < raw.size(); i++) {
        if (raw[i] == '\\' && i + 1 < raw.size())
            text += raw[++i] == 'n' ? '\n' : raw[i];
        else
            text += raw[i];
    }
    return text;
}

// The quoted string that begins at line[at], its pieces joined, still
// escaped; at is left after it.
std::string quoted(const std::string &line, size_t *at)
{
    std::string value;
    // Returns nothing and leaves at unchanged unless line[*at] is a quote.
    while (*at < line.size() && line[*at] == '"') {
        size_t end = *at + 1;
        while (end < line.size() && line[end] != '"')
            end += line[end] == '\\' ? 2 : 1;
        value += line.substr(*at + 1, end - *at - 1);
        *at = end + 1;
        // Goes on only when ` + "` follows; adding 3 leaves at on the next opening quote. So "ab"
        // + "cd" gives abcd.
        if (line.compare(*at, 4, " + \"") != 0)
            break;
        *at += 3;
    }
    return value;
}

// The attributes of a line, NAME=VALUE, their values still escaped.
std::map<std::string, std::string> attributesOf(const std::string &line)
{
    std::map<std::string, std::string> attributes;
    // Attributes begin at the first '['. A later repeat of a name overwrites the earlier one.
    size_t at = line.find('[');
    while (at != std::string::npos && at < line.size()) {
        size_t name = line.find_first_not_of("[, ", at);
        size_t equals = line.find('=', name);
        if (name == std::string::npos || equals == std::string::npos)
            break;
        at = equals + 1;
        std::string value;
        if (at < line.size() && line[at] == '"') {
            value = quoted(line, &at);
        } else {
            // An unquoted value runs to the next ',' or ']'; with neither, it takes the rest of
            // the line and the loop ends.
            size_t end = line.find_first_of(",]", at);
            value = line.substr(at, end - at);
            at = end;
        }
        attributes[line.substr(name, equals - name)] = value;
    }
    return attributes;
}

} // namespace

std::vector<StepGraph> parseGraphs(const std::string &out)
{
    std::vector<StepGraph> graphs;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        // Each "digraph " or "graph " line starts a new record; lines before the first one are
        // skipped.
        if (line.rfind("digraph ", 0) == 0 || line.rfind("graph ", 0) == 0) {
            graphs.emplace_back();
            continue;
        }
        // Statements are read as indented four spaces, so the name starts at index 4; braces there
        // are skipped.
        if (graphs.empty() || line.size() < 5 || line[4] == '{' || line[4] == '}')
            continue;
        StepGraph &g = graphs.back();
        std::string name = line.substr(4, line.find_first_of(" [;", 4) - 4);
        std::map<std::string, std::string> attributes = attributesOf(line);
        // Graph attributes with the bf_ prefix go into says without it, so bf_step="3" gives
        // says["step"] = "3".
        if (name == "graph") {
            for (const auto &[key, value] : attributes) {
                if (key.rfind("bf_", 0) == 0)
                    g.says[key.substr(3)] = attributeText(value);
            }
            if (attributes.count("label") != 0)
                g.label = labelLines(attributes["label"]);
            continue;
        }
        // Default node and edge statements and edge lines are not nodes.
        if (name == "node" || name == "edge" || line.find(" -> ") != std::string::npos ||
            line.find(" -- ") != std::string::npos)
            continue;
        // The label is kept escaped; a node without one gets an empty label.
        g.nodes.emplace_back(name, attributes.count("label") != 0 ? attributes["label"] : "");
        // The two fill colors sort nodes into marked and walked; any other color puts them in
        // neither list.
        if (attributes["color"] == "#c0392b")
            g.marked.push_back(name);
        else if (attributes["color"] == "#2471a3")
            g.walked.push_back(name);
    }
    return graphs;
}

std::vector<std::string> labelsOf(const StepGraph &graph)
{
    std::vector<std::string> labels;
    labels.reserve(graph.nodes.size());
    // A pointer into the structure, such as a list's head, has no label.
    for (const auto &node : graph.nodes) {
        if (!node.second.empty())
            labels.push_back(node.second);
    }
    std::sort(labels.begin(), labels.end());
    return labels;
}

std::vector<StepGraph> expectSteps(const std::string &input, long operations, const std::string &language)
{
    RunOptions options;
    options.language = language;
    RunResult run = runProgram(programPath(), {"--steps"}, input, options);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<StepGraph> graphs = parseGraphs(run.out);
    // Steps are capped at 1000. With 1500 operations, 1000 graphs must each show steps=1000 and
    // operations=1500, and at least one must be folded.
    long n = std::min(operations, 1000L);
    EXPECT_EQ(static_cast<long>(graphs.size()), n);
    long previous = 0;
    bool folded = false;
    for (size_t i = 0; i < graphs.size(); i++) {
        std::map<std::string, std::string> &says = graphs[i].says;
        const std::string k = std::to_string(i + 1);
        EXPECT_EQ(says["step"], k);
        EXPECT_EQ(says["steps"], std::to_string(n)) << "step " << k;
        EXPECT_EQ(says["operations"], std::to_string(operations)) << "step " << k;
        long operation = std::atol(says["operation"].c_str());
        // Operation numbers must rise strictly from step to step, and the last must equal
        // operations.
        EXPECT_GT(operation, previous) << "step " << k;
        previous = operation;
        folded = folded || says["kind"] == "folded";
        for (const char *key : {"phase", "kind", "function", "line", "text", "code", "legend"})
            EXPECT_FALSE(says[key].empty()) << "step " << k << " says no " << key;
        // The label says what the text says, in lines, and which step it is.
        EXPECT_GE(graphs[i].label.size(), 2u) << "step " << k;
        if (graphs[i].label.size() < 2)
            continue;
        // Every label line but the last, joined and stripped of spaces, must equal the text
        // stripped of spaces; the last line must contain the step number.
        std::string label, text = says["text"];
        for (size_t l = 0; l + 1 < graphs[i].label.size(); l++)
            label += graphs[i].label[l];
        std::erase(label, ' ');
        std::erase(text, ' ');
        EXPECT_EQ(label, text) << "step " << k;
        EXPECT_NE(graphs[i].label.back().find(k), std::string::npos) << "step " << k;
        // The line that acted is one of the function's.
        long lines = std::count(says["code"].begin(), says["code"].end(), '\n');
        long line = std::atol(says["line"].c_str());
        // A folded step is exempt; any other step's line must lie between 1 and the number of line
        // feeds in its code.
        EXPECT_TRUE(says["kind"] == "folded" || (line >= 1 && line <= lines)) << "step " << k << ": line " << line;
    }
    if (!graphs.empty()) {
        EXPECT_EQ(previous, operations) << "the last step shows the last operation";
    }
    EXPECT_EQ(folded, operations > 1000);
    // The folding notice on stderr is expected only when folding happened and no language was set.
    EXPECT_EQ(!run.err.empty() && run.err.find("folded into step") != std::string::npos,
              operations > 1000 && language.empty())
        << run.err;
    return graphs;
}

std::vector<std::string> kindsOf(const std::vector<StepGraph> &steps)
{
    std::vector<std::string> kinds;
    kinds.reserve(steps.size());
    for (const StepGraph &step : steps)
        kinds.push_back(step.says.at("kind"));
    return kinds;
}

long traceLinesStarting(const std::string &input, const std::vector<std::string> &words)
{
    RunResult trace = runProgram(programPath(), {"--trace"}, input);
    long count = 0;
    std::istringstream lines(trace.out);
    for (std::string line; std::getline(lines, line);) {
        for (const std::string &word : words) {
            // Each line counts once, even if several words match it.
            if (line.rfind(word, 0) == 0) {
                count++;
                break;
            }
        }
    }
    return count;
}

RunResult runCheck(const std::string &input, const std::string &answer, const std::string &language)
{
    // The answer goes to a temporary file because --check takes a path; the file is removed after
    // the run.
    char path[] = "/tmp/bytefilters-answer-XXXXXX";
    int fd = mkstemp(path);
    check(fd >= 0, "mkstemp");
    check(write(fd, answer.data(), answer.size()) == static_cast<ssize_t>(answer.size()), "write");
    close(fd);
    RunOptions options;
    options.language = language;
    RunResult run = runProgram(programPath(), {"--check", path}, input, options);
    unlink(path);
    return run;
}

void expectCheck(const CheckCase &c)
{
    RunResult run = runCheck(c.input, c.answer);
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    // Everything from "See operation" onward must be exactly this sentence, or must be absent when
    // step is 0.
    std::string step = c.step > 0 ? "See operation " + std::to_string(c.step) + " of --steps.\n" : "";
    size_t see = run.out.find("See operation");
    EXPECT_EQ(see == std::string::npos ? "" : run.out.substr(see), step) << run.out;
    // The same in Chinese: the status, and the step.
    RunResult chinese = runCheck(c.input, c.answer, "zh_CN.UTF-8");
    EXPECT_EQ(chinese.status, 1);
    if (c.step > 0) {
        EXPECT_NE(chinese.out.find("见 --steps 的第 " + std::to_string(c.step) + " 个操作。"), std::string::npos)
            << chinese.out;
    }
}

void expectExamplesCheckRight()
{
    for (const std::string &name : exampleNames(examplesDir())) {
        std::string base = examplesDir() + "/" + name;
        // Each example's own expected output must pass the check as exactly right.
        RunResult run = runCheck(readFile(base + ".in"), readFile(base + ".out"));
        EXPECT_EQ(run.status, 0) << "example " << name << ": " << run.out;
        EXPECT_EQ(run.out, "The answer is exactly right: every byte is the exact answer's.\n") << name;
        EXPECT_EQ(run.err, "") << name;
    }
}

void expectCheckTrouble()
{
    const std::string name = programName();
    const std::string usage = "usage: " + name + " < FILE  (" + name + " --help for more)\n";
    RunResult run = runProgram(programPath(), {"--check"}, "");
    EXPECT_EQ(run.err, name + ": option requires an argument '--check'\n" + usage);
    EXPECT_EQ(run.status, 2);
    run = runProgram(programPath(), {"--check", "a", "--trace"}, "");
    EXPECT_EQ(run.err, name + ": unexpected argument '--trace'\n" + usage);
    EXPECT_EQ(run.status, 2);
    run = runProgram(programPath(), {"--check", "/nonexistent/answer"}, "");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, name + ": /nonexistent/answer: No such file or directory\n");
    EXPECT_EQ(run.status, 2);
    // Opening "/" read-only gives a directory descriptor, so reading stdin fails in the program.
    run = runProgram(programPath(), {"--check", "/dev/null"}, "", RunOptions{.stdinPath = "/"});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, name + ": stdin: Is a directory\n");
    EXPECT_EQ(run.status, 2);
    // Memory that runs out is trouble too, wherever it does.
    for (long k = 1; k <= 100; k++) {
        RunOptions options;
        options.failAllocation = k;
        run = runProgram(failallocPath(), {"--check", "/dev/null"}, "A B 1\n", options);
        if (run.status != 2 || run.err != name + ": out of memory\n") {
            EXPECT_TRUE(run.status == 0 || run.status == 1) << "allocation " << k << ": " << run.err;
            EXPECT_EQ(run.err, "") << "allocation " << k;
            EXPECT_GT(k, 1);
            break;
        }
    }
}
