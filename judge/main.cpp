// judge: runs a program written for one of the four exercises on the cases
// that matter, and hands back the smallest input on which it fails.
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <err.h>
#include <fcntl.h>
#include <getopt.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include "cases.h"
#include "search.h"
#include "shrink.h"
#include "util.h"
#include "verdict.h"

#ifndef BYTEFILTERS_VERSION
#error "BYTEFILTERS_VERSION must name the project's version"
#endif

static const char usageLine[] = "usage: judge PROGRAM [OPTION]... -- COMMAND [ARG]...\n";

static const char helpText[] = "usage: judge PROGRAM [OPTION]... -- COMMAND [ARG]...\n"
                               "\n"
                               "Runs COMMAND, a program written for the exercise of PROGRAM (tally,\n"
                               "prefixcode, balance or interchange), once per case with the case as its\n"
                               "standard input, and compares what it writes with the exact answer.  First\n"
                               "the exercise's examples and edge cases, then random cases.  On the first\n"
                               "case it fails, the input is made as small as it can be while the program\n"
                               "still fails the same way, and the report shows it with the expected and\n"
                               "the given output.  {} in an ARG is the path of the case's input file.\n"
                               "\n"
                               "  --cases N        random cases after the fixed ones (default 500)\n"
                               "  --seed S         the seed of the random cases (default 1)\n"
                               "  --timeout SECS   wall-clock seconds a run may take (default 2)\n"
                               "  --memory MIB     the data limit of a run, 0 for none (default 1024)\n"
                               "  --jobs N         runs at once (default: the number of cores)\n"
                               "  --save FILE      write the smallest failing input to FILE\n"
                               "  --summary        write one line of JSON instead of the report\n"
                               "  --beyond-limits  add cases past the exercise's limits, where this\n"
                               "                   project's own choices decide the answer\n"
                               "  --help           show this text\n"
                               "  --version        show the version\n"
                               "\n"
                               "Exit status: 0 when every case passed; 1 when one failed; 2 for any\n"
                               "trouble, a COMMAND that cannot be run included.  This is not a sandbox:\n"
                               "run programs you do not trust in a container.\n"
                               "\n"
                               "Example: judge balance -- ./a.out\n"
                               "See judge(1) for more.\n";

// What the command line asks for.
struct Options {
    judged_program program;
    const char *programName;
    size_t random;
    uint64_t seed;
    double timeout;
    uint64_t memoryMib;
    size_t jobs;
    const char *save;
    bool summary;
    bool beyond;
    char **command;
};

[[noreturn]] static void usage(const char *why, const char *value)
{
    if (why != nullptr)
        warnx(why, value);
    std::fputs(usageLine, stderr);
    std::fputs("(judge --help for more)\n", stderr);
    std::exit(2);
}

// Reads a whole number from low to high, or ends the run with a usage error.
static uint64_t wholeNumber(const char *option, const char *text, uint64_t low, uint64_t high)
{
    char *end = nullptr;
    errno = 0;
    unsigned long long n = std::strtoull(text, &end, 10);
    if (text[0] < '0' || text[0] > '9' || *end != '\0' || errno != 0 || n < low || n > high) {
        warnx("%s: '%s' is not a whole number from %" PRIu64 " to %" PRIu64, option, text, low, high);
        usage(nullptr, nullptr);
    }
    return n;
}

static double seconds(const char *text)
{
    char *end = nullptr;
    errno = 0;
    double s = std::strtod(text, &end);
    if (text[0] < '0' || text[0] > '9' || *end != '\0' || errno != 0 || !(s > 0) || s > 86400) {
        warnx("--timeout: '%s' is not a number of seconds above 0, at most 86400", text);
        usage(nullptr, nullptr);
    }
    return s;
}

static bool programNamed(const char *name, judged_program *program)
{
    static const char *const names[] = {"tally", "prefixcode", "balance", "interchange"};
    for (int i = 0; i < 4; i++) {
        if (std::strcmp(name, names[i]) == 0) {
            *program = static_cast<judged_program>(i);
            return true;
        }
    }
    return false;
}

// Reads the options of argv[0..argc) (argv[0] is not one), as getopt_long
// does, up to the first argument that is none or "--"; returns the index of
// that argument.
static int takeOptions(int argc, char **argv, Options *o)
{
    enum { CASES = 1, SEED, TIMEOUT, MEMORY, JOBS, SAVE, SUMMARY, BEYOND, HELP, VERSION };
    static const option longOptions[] = {
        {"cases", required_argument, nullptr, CASES},
        {"seed", required_argument, nullptr, SEED},
        {"timeout", required_argument, nullptr, TIMEOUT},
        {"memory", required_argument, nullptr, MEMORY},
        {"jobs", required_argument, nullptr, JOBS},
        {"save", required_argument, nullptr, SAVE},
        {"summary", no_argument, nullptr, SUMMARY},
        {"beyond-limits", no_argument, nullptr, BEYOND},
        {"help", no_argument, nullptr, HELP},
        {"version", no_argument, nullptr, VERSION},
        {nullptr, 0, nullptr, 0},
    };
    // getopt would name PROGRAM, not judge, in its messages: they are made here.
    optind = 0;
    opterr = 0;
    for (int c; (c = getopt_long(argc, argv, "+:", longOptions, nullptr)) != -1;) {
        switch (c) {
        case CASES:
            o->random = wholeNumber("--cases", optarg, 0, 10000000);
            break;
        case SEED:
            o->seed = wholeNumber("--seed", optarg, 0, UINT64_MAX);
            break;
        case TIMEOUT:
            o->timeout = seconds(optarg);
            break;
        case MEMORY:
            o->memoryMib = wholeNumber("--memory", optarg, 0, 1u << 30);
            break;
        case JOBS:
            o->jobs = wholeNumber("--jobs", optarg, 1, 1024);
            break;
        case SAVE:
            o->save = optarg;
            break;
        case SUMMARY:
            o->summary = true;
            break;
        case BEYOND:
            o->beyond = true;
            break;
        case HELP:
            std::fputs(helpText, stdout);
            std::exit(flushed(stdout, "stdout") ? 0 : 2);
        case VERSION:
            std::printf("judge (bytefilters) %s\n", BYTEFILTERS_VERSION);
            std::exit(flushed(stdout, "stdout") ? 0 : 2);
        case ':':
            usage("option '%s' needs a value", argv[optind - 1]);
        default:
            usage("unknown option '%s'", argv[optind - 1]);
        }
    }
    return optind;
}

// Reads the whole command line, or ends the run: options may stand before
// PROGRAM and after it, and COMMAND follows them, after "--" or not.
static void takeArguments(int argc, char **argv, Options *o)
{
    long cores = sysconf(_SC_NPROCESSORS_ONLN);
    *o = {.program = JUDGED_TALLY,
          .programName = nullptr,
          .random = 500,
          .seed = 1,
          .timeout = 2,
          .memoryMib = 1024,
          .jobs = cores > 0 ? static_cast<size_t>(cores) : 1,
          .save = nullptr,
          .summary = false,
          .beyond = false,
          .command = nullptr};
    int at = takeOptions(argc, argv, o);
    if (at >= argc)
        usage("no PROGRAM given", nullptr);
    if (std::strcmp(argv[at - 1], "--") == 0)
        usage("no PROGRAM given before --", nullptr);
    o->programName = argv[at];
    if (!programNamed(argv[at], &o->program))
        usage("'%s' is none of tally, prefixcode, balance and interchange", argv[at]);
    // PROGRAM stands where getopt would see a program's name.
    at += takeOptions(argc - at, argv + at, o);
    if (at >= argc)
        usage("no COMMAND given", nullptr);
    o->command = argv + at;
}

// Makes case k of the judging's cases into probe.
struct CaseSource {
    CaseSpace space;
    Case c;
    judged_program program;
};

static int makeCaseProbe(void *context, size_t k, Probe *probe)
{
    auto *source = static_cast<CaseSource *>(context);
    if (k >= allCases(&source->space))
        return 0;
    makeCase(&source->space, k, &source->c);
    copyBytes(&probe->input, &source->c.input);
    return answerProbe(source->program, probe) ? 1 : -1;
}

static bool anyFailure(void *context, const Failure *failure)
{
    (void)context;
    return failure->kind != FAIL_NONE;
}

// The one probe of a second run of a failing input.
struct AgainSource {
    const Probe *probe;
};

static int makeAgain(void *context, size_t k, Probe *probe)
{
    const auto *again = static_cast<const AgainSource *>(context);
    if (k > 0)
        return 0;
    copyBytes(&probe->input, &again->probe->input);
    copyBytes(&probe->expected, &again->probe->expected);
    return 1;
}

static bool anyRun(void *context, const Failure *failure)
{
    (void)context;
    (void)failure;
    return true;
}

// The signals that stop the judge, which it takes through a signalfd.
static void stoppingSignals(sigset_t *set)
{
    sigemptyset(set);
    const int stopping[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    for (int s : stopping)
        sigaddset(set, s);
}

// Ends the judge as the signal that stopped it would have.
[[noreturn]] static void dieOf(int signo)
{
    sigset_t set;
    stoppingSignals(&set);
    signal(signo, SIG_DFL);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signo);
    std::exit(128 + signo);
}

// Writes input to path; false after saying why.
static bool save(const char *path, const Bytes *input)
{
    FILE *f = std::fopen(path, "wb");
    if (f == nullptr) {
        warn("%s", path);
        return false;
    }
    if (input->length > 0)
        std::fwrite(input->data, 1, input->length, f);
    bool written = flushed(f, path);
    if (std::fclose(f) != 0 && written) {
        warn("%s", path);
        written = false;
    }
    return written;
}

// The rule that the shrunk answer breaks, as one sentence, or null.
static char *ruleOf(judged_program program, const Found *found, int *kind)
{
    *kind = -1;
    if (found->failure.kind != FAIL_WRONG)
        return nullptr;
    char *words = nullptr;
    size_t length = 0;
    FILE *out = open_memstream(&words, &length);
    if (out == nullptr)
        return nullptr;
    const Bytes *in = &found->probe.input, *given = &found->outcome.out;
    *kind = rule_broken(program, in->data, in->length, given->data, given->length, out);
    std::fclose(out);
    // A sentence ends at its line feed.
    if (length > 0 && words[length - 1] == '\n')
        words[length - 1] = '\0';
    return words;
}

// The time limit while shrinking: enough for ten of the slowest run that
// passed, and at least 0.2 seconds, so that a program that hangs is shrunk
// in seconds; never more than the judging's own.
static double shrinkingLimit(const Judge *j, double limit)
{
    if (j->slowestPass <= 0)
        return limit;
    double l = 10 * j->slowestPass < 0.2 ? 0.2 : 10 * j->slowestPass;
    return l < limit ? l : limit;
}

// Judges the program; returns the exit status.  The judge's folder is
// removed by the caller.
static int judge(Judge *j, const Options *o)
{
    CaseSource cases = {
        .space = {.program = o->program, .seed = o->seed, .random = o->random, .beyond = o->beyond},
        .c = {.input = {nullptr, 0, 0}, .label = nullptr, .beyond = false},
        .program = o->program,
    };
    Found found = {.index = 0,
                   .probe = {.input = {nullptr, 0, 0}, .expected = {nullptr, 0, 0}},
                   .outcome = {},
                   .failure = {.kind = FAIL_NONE, .detail = 0}};
    Found again = found;
    Verdict v = {.program = o->programName,
                 .argv = o->command,
                 .seed = o->seed,
                 .fixed = fixedCases(&cases.space),
                 .random = o->random,
                 .beyond = o->beyond,
                 .failed = false,
                 .index = 0,
                 .label = nullptr,
                 .caseBeyond = false,
                 .caseLength = 0,
                 .varies = false,
                 .again = {.kind = FAIL_NONE, .detail = 0},
                 .found = &found,
                 .rule = nullptr,
                 .ruleKind = -1};
    const ProbeSource source = {.make = makeCaseProbe, .wanted = anyFailure, .unwanted = nullptr, .context = &cases};
    j->phase = "case";
    search_end end = firstWanted(j, &source, &found);
    if (end == SEARCH_FOUND) {
        v.failed = true;
        v.index = found.index;
        makeCase(&cases.space, found.index, &cases.c);
        v.label = cases.c.label;
        v.caseBeyond = cases.c.beyond;
        v.caseLength = found.probe.input.length;
        // Alone, so that nothing else slows it down.
        AgainSource one = {.probe = &found.probe};
        const ProbeSource alone = {.make = makeAgain, .wanted = anyRun, .unwanted = nullptr, .context = &one};
        size_t jobs = j->jobs;
        j->jobs = 1;
        j->phase = "again";
        end = firstWanted(j, &alone, &again);
        j->jobs = jobs;
        v.again = again.failure;
        v.varies = end == SEARCH_FOUND && !failsAlike(&found.failure, &again.failure);
    }
    if (end == SEARCH_FOUND && !v.varies) {
        j->limits.seconds = shrinkingLimit(j, j->limits.seconds);
        j->phase = "shrinking, run";
        end = shrinkFailure(j, &found);
    }
    int status = 2;
    if (end == SEARCH_FOUND || end == SEARCH_NONE) {
        if (j->progress)
            std::fputs("\r\033[K", stderr);
        char *rule = v.failed ? ruleOf(o->program, &found, &v.ruleKind) : nullptr;
        v.rule = rule;
        // An input that cannot be kept as asked is trouble: no verdict.
        if (!v.failed || o->save == nullptr || save(o->save, &found.probe.input)) {
            if (o->summary)
                writeSummary(stdout, &v);
            else
                writeVerdict(stdout, &v);
            status = flushed(stdout, "stdout") ? (v.failed ? 1 : 0) : 2;
        }
        std::free(rule);
    }
    freeBytes(&cases.c.input);
    releaseFound(&found);
    releaseFound(&again);
    return status;
}

int main(int argc, char **argv)
{
    Options o;
    takeArguments(argc, argv, &o);

    Judge j = {.program = o.program,
               .command = {},
               .work = nullptr,
               .limits = {.seconds = o.timeout, .dataBytes = o.memoryMib << 20},
               .jobs = o.jobs,
               .signals = -1,
               .caught = 0,
               .started = 0,
               .slowestPass = 0,
               .progress = isatty(STDERR_FILENO) == 1,
               .phase = ""};
    if (!prepareCommand(&j.command, o.command))
        err(2, "%s", o.command[0]);

    // The signals that stop the judge arrive through a descriptor, so that
    // it stops its runs and removes their folders first.  A closed pipe on
    // standard output is an error to report, not a death.
    sigset_t set;
    stoppingSignals(&set);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    j.signals = signalfd(-1, &set, SFD_CLOEXEC);
    if (j.signals < 0)
        err(2, "signalfd");
    signal(SIGPIPE, SIG_IGN);
    // Orphans of the runs become the judge's children, for it to reap.
    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0)
        err(2, "prctl");

    const char *tmp = std::getenv("TMPDIR");
    char work[PATH_MAX];
    std::snprintf(work, sizeof work, "%s/judge.XXXXXX", tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp");
    if (mkdtemp(work) == nullptr)
        err(2, "%s", work);
    j.work = work;

    int status = judge(&j, &o);
    if (!removeFolder(work))
        status = 2;
    releaseCommand(&j.command);
    close(j.signals);
    if (j.caught != 0)
        dieOf(j.caught);
    return status;
}
