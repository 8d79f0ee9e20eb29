#include "cli.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <err.h>

#include "show.h"
#include "util.h"

#ifndef BYTEFILTERS_VERSION
#error "BYTEFILTERS_VERSION must name the project's version"
#endif

static Request refuse(const char *arg)
{
    char shown[SHOWN_ROOM];
    showQuoted(arg, std::strlen(arg), shown);
    warnx("unexpected argument '%s'", shown);
    std::fprintf(stderr, "usage: %s < FILE  (%s --help for more)\n", program_invocation_short_name,
                 program_invocation_short_name);
    return REQUEST_USAGE;
}

// The program's own option that arg names, or null.
static const char *ownOption(const Interface *program, const char *arg)
{
    for (const char *option : program->options) {
        if (option != nullptr && std::strcmp(arg, option) == 0)
            return option;
    }
    return nullptr;
}

Request takeArguments(const Interface *program, int argc, char **argv, const char **option)
{
    *option = nullptr;
    if (argc < 2)
        return REQUEST_RUN;
    const char *arg = argv[1];
    bool help = std::strcmp(arg, "--help") == 0, version = std::strcmp(arg, "--version") == 0;
    const char *own = ownOption(program, arg);
    if (!help && !version && own == nullptr)
        return refuse(arg);
    // One argument at most: a second is never taken, whatever it is, so
    // that two of the program's options together are refused too.
    if (argc > 2)
        return refuse(argv[2]);
    if (own != nullptr) {
        *option = own;
        return REQUEST_OPTION;
    }
    if (help)
        std::fputs(program->help, stdout);
    else
        std::printf("%s (bytefilters) %s\n", program->name, BYTEFILTERS_VERSION);
    return flushed(stdout, "stdout") ? REQUEST_DONE : REQUEST_FAILED;
}

bool optionIs(const char *option, const char *name)
{
    return option != nullptr && std::strcmp(option, name) == 0;
}

int exitStatusOf(Request request)
{
    switch (request) {
    case REQUEST_DONE:
        return 0;
    case REQUEST_FAILED:
        return 1;
    case REQUEST_USAGE:
        return 2;
    case REQUEST_RUN:
    case REQUEST_OPTION:
        break;
    }
    return 0;
}
