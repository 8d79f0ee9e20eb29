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
static const char *const optionNames[MODES] = {nullptr, "--trace", "--dot", "--steps"};

// The column where an option's description begins in the help text.
constexpr int DESCRIBED_AT = 13;

[[noreturn]] static void refuse(const char *arg)
{
    char shown[SHOWN_ROOM];
    showQuoted(arg, std::strlen(arg), shown);
    warnx("unexpected argument '%s'", shown);
    std::fprintf(stderr, "usage: %s < FILE  (%s --help for more)\n", program_invocation_short_name,
                 program_invocation_short_name);
    std::exit(2);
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
    char first[DESCRIBED_AT + 1];
    std::snprintf(first, sizeof first, "  %-*s", DESCRIBED_AT - 2, name);
    putLines(first, lines);
}

static void putHelp(const Interface *program)
{
    std::printf("usage: %s < FILE\n", program->name);
    for (int mode = MODE_ANSWER + 1; mode < MODES; mode++) {
        if (program->options[mode] != nullptr)
            std::printf("       %s %s < FILE\n", program->name, optionNames[mode]);
    }
    std::printf("\n%s\n", program->about);
    for (int mode = MODE_ANSWER + 1; mode < MODES; mode++) {
        if (program->options[mode] != nullptr)
            putOption(optionNames[mode], program->options[mode]);
    }
    putOption("--help", "show this text\n");
    putOption("--version", "show the version\n");
    std::printf("\n%s\n", program->status);
    putLines("Examples: ", program->examples);
    std::printf("See %s(1) for more.\n", program->name);
}

Mode takeArguments(const Interface *program, int argc, char **argv)
{
    if (argc < 2)
        return MODE_ANSWER;
    const char *arg = argv[1];
    bool help = std::strcmp(arg, "--help") == 0, version = std::strcmp(arg, "--version") == 0;
    Mode asked = modeOf(program, arg);
    if (!help && !version && asked == MODE_ANSWER)
        refuse(arg);
    // One argument at most: a second is never taken, whatever it is, so
    // that two options together are refused too.
    if (argc > 2)
        refuse(argv[2]);
    if (asked != MODE_ANSWER)
        return asked;
    if (help)
        putHelp(program);
    else
        std::printf("%s (bytefilters) %s\n", program->name, BYTEFILTERS_VERSION);
    std::exit(flushed(stdout, "stdout") ? 0 : 1);
}
