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

[[noreturn]] static void refuse(const char *arg)
{
    char shown[SHOWN_ROOM];
    showQuoted(arg, std::strlen(arg), shown);
    warnx("unexpected argument '%s'", shown);
    std::fprintf(stderr, "usage: %s < FILE  (%s --help for more)\n", program_invocation_short_name,
                 program_invocation_short_name);
    std::exit(2);
}

// The options, in the order of Mode after MODE_ANSWER.
static const char *const options[] = {"--trace", "--dot", "--steps"};

// The mode that arg asks for, or MODE_ANSWER when it names no option.
static Mode modeOf(const char *arg)
{
    for (int i = 0; i < static_cast<int>(sizeof options / sizeof options[0]); i++) {
        if (std::strcmp(arg, options[i]) == 0)
            return static_cast<Mode>(MODE_TRACE + i);
    }
    return MODE_ANSWER;
}

Mode takeArguments(const Interface *program, int argc, char **argv)
{
    if (argc < 2)
        return MODE_ANSWER;
    const char *arg = argv[1];
    bool help = std::strcmp(arg, "--help") == 0, version = std::strcmp(arg, "--version") == 0;
    Mode asked = modeOf(arg);
    if (!help && !version && asked == MODE_ANSWER)
        refuse(arg);
    // One argument at most: a second is never taken, whatever it is, so
    // that two options together are refused too.
    if (argc > 2)
        refuse(argv[2]);
    if (asked != MODE_ANSWER)
        return asked;
    if (help)
        std::fputs(program->help, stdout);
    else
        std::printf("%s (bytefilters) %s\n", program->name, BYTEFILTERS_VERSION);
    std::exit(flushed(stdout, "stdout") ? 0 : 1);
}
