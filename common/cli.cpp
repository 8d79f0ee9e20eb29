#include "cli.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <err.h>

#include "show.h"
#include "util.h"

#ifndef BYTEFILTERS_VERSION
#error "BYTEFILTERS_VERSION must name the project's version"
#endif

// The options, by mode: the one table the command line and the help text
// are read from.
static const char *const optionNames[MODES] = {nullptr, "--trace", "--dot", "--steps", "--check"};

// What an option takes after it, by mode, or null.
static const char *const optionOperands[MODES] = {nullptr, nullptr, nullptr, nullptr, "ANSWER"};

// The column where an option's description begins in the help text.
constexpr int DESCRIBED_AT = 19;

// Ends the run with status 2, after saying why and how to use the program.
[[noreturn]] static void usage(const char *why, const char *arg)
{
    char shown[SHOWN_ROOM];
    showQuoted(arg, std::strlen(arg), shown);
    warnx("%s '%s'", why, shown);
    std::fprintf(stderr, "usage: %s < FILE  (%s --help for more)\n", program_invocation_short_name,
                 program_invocation_short_name);
    std::exit(2);
}

[[noreturn]] static void refuse(const char *arg)
{
    usage("unexpected argument", arg);
}

// The mode that arg asks for, or MODE_ANSWER when it names no option of the
// program.
static Mode modeOf(const Interface *program, const char *arg)
{
    for (int mode = MODE_ANSWER + 1; mode < MODES; mode++) {
        if (program->options[mode] != nullptr && std::strcmp(arg, optionNames[mode]) == 0)
            return static_cast<Mode>(mode);
    }
    return MODE_ANSWER;
}

// Writes each line of lines, the first after first and the others after
// as many spaces as first holds characters.
static void putLines(const char *first, const char *lines)
{
    int indent = static_cast<int>(std::strlen(first));
    for (const char *line = lines; *line != '\0';) {
        size_t n = std::strcspn(line, "\n");
        std::printf("%*s%.*s\n", indent, line == lines ? first : "", static_cast<int>(n), line);
        line += line[n] == '\n' ? n + 1 : n;
    }
}

// Writes an option and what it does, its lines after the first indented to
// the first's.
static void putOption(const char *name, const char *lines)
{
    char first[64];
    std::snprintf(first, sizeof first, "  %-*s", DESCRIBED_AT - 2, name);
    putLines(first, lines);
}

static void putHelp(const Interface *program)
{
    std::printf("usage: %s < FILE\n", program->name);
    for (int mode = MODE_ANSWER + 1; mode < MODES; mode++) {
        if (program->options[mode] == nullptr)
            continue;
        std::printf("       %s %s", program->name, optionNames[mode]);
        if (optionOperands[mode] != nullptr)
            std::printf(" %s", optionOperands[mode]);
        std::fputs(" < FILE\n", stdout);
    }
    std::printf("\n%s\n", program->about);
    for (int mode = MODE_ANSWER + 1; mode < MODES; mode++) {
        if (program->options[mode] == nullptr)
            continue;
        char name[DESCRIBED_AT];
        std::snprintf(name, sizeof name, "%s%s%s", optionNames[mode], optionOperands[mode] != nullptr ? " " : "",
                      optionOperands[mode] != nullptr ? optionOperands[mode] : "");
        putOption(name, program->options[mode]);
    }
    putOption("--help", "show this text\n");
    putOption("--version", "show the version\n");
    std::printf("\n%s\n", program->status);
    putLines("Examples: ", program->examples);
    std::printf("See %s(1) for more.\n", program->name);
}

Mode takeArguments(const Interface *program, int argc, char **argv, const char **answer)
{
    *answer = nullptr;
    if (argc < 2)
        return MODE_ANSWER;
    const char *arg = argv[1];
    bool help = std::strcmp(arg, "--help") == 0, version = std::strcmp(arg, "--version") == 0;
    Mode asked = modeOf(program, arg);
    if (!help && !version && asked == MODE_ANSWER)
        refuse(arg);
    // An option takes its operand, if any, and nothing more: a second
    // option is refused too, whatever it is.
    int taken = 2;
    if (optionOperands[asked] != nullptr) {
        if (argc < 3)
            usage("option requires an argument", arg);
        *answer = argv[2];
        taken = 3;
    }
    if (argc > taken)
        refuse(argv[taken]);
    if (asked != MODE_ANSWER)
        return asked;
    if (help)
        putHelp(program);
    else
        std::printf("%s (bytefilters) %s\n", program->name, BYTEFILTERS_VERSION);
    std::exit(flushed(stdout, "stdout") ? 0 : 1);
}
