// balance: says whether the brackets of the first word of standard input
// are matched and properly nested.
#include <cerrno>
#include <cstdio>
#include <err.h>
#include <unistd.h>

#include "check.h"
#include "cli.h"
#include "firstword.h"
#include "stackdot.h"
#include "trace.h"
#include "util.h"

static const Interface balanceInterface = {
    .name = "balance",
    .help = "usage: balance < FILE\n"
            "       balance --trace < FILE\n"
            "       balance --dot < FILE\n"
            "       balance --steps < FILE\n"
            "\n"
            "Reads the first word of standard input and says whether its round, square\n"
            "and curly brackets are matched and properly nested, with at most 30\n"
            "opening brackets pending at once.  The answer is one line of GBK-encoded\n"
            "Chinese, \"the match succeeded\" or \"the match failed\": read it through\n"
            "iconv -f GBK -t UTF-8.\n"
            "\n"
            "  --trace    show each bracket and the pending ones, and why a check\n"
            "             fails, before the answer\n"
            "  --dot      write the stack as the check leaves it as a Graphviz digraph\n"
            "             instead\n"
            "  --steps    write a Graphviz digraph of the stack for each step instead:\n"
            "             empty, then after each push or pop, the slot changed marked\n"
            "  --help     show this text\n"
            "  --version  show the version\n"
            "\n"
            "Exit status: 0 when the answer is written; 1 when input or output fails,\n"
            "with one line on standard error; 2 for an argument it does not take.\n"
            "\n"
            "Examples: echo '{[()]}' | balance | iconv -f GBK -t UTF-8\n"
            "          echo '([)]' | balance --steps | dot -Tsvg -O\n"
            "See balance(1) for more.\n",
};

// The two answers, in GBK.
static const char matched[] = "\xC6\xA5\xC5\xE4\xB3\xC9\xB9\xA6\n";   // 匹配成功
static const char unmatched[] = "\xC6\xA5\xC5\xE4\xCA\xA7\xB0\xDC\n"; // 匹配失败

// Checks the word that r reads; shows each bracket's step on trace, or
// keeps it in steps, unless they are null.
static void checkword(wordreader *r, bracketscan *k, FILE *trace, stacksteps *steps)
{
    const char *piece;
    size_t n, offset = 0;
    while (nextpiece(r, &piece, &n)) {
        if (trace == nullptr && steps == nullptr) {
            scanbytes(k, piece, n);
            continue;
        }
        for (size_t i = 0; i < n; i++, offset++) {
            bracketstep step = scanbyte(k, piece[i]);
            if (trace != nullptr)
                tracestep(trace, k, offset, piece[i], step);
            else
                keepstep(steps, k, offset, piece[i], step);
        }
    }
}

int main(int argc, char **argv)
{
    Mode mode = takeArguments(&balanceInterface, argc, argv);
    FILE *trace = mode == MODE_TRACE ? stdout : nullptr;
    // The steps are kept in a fixed room, as the stack is: nothing is
    // allocated.  The picture is that of the last.
    static stacksteps kept;
    stacksteps *steps = mode == MODE_STEPS || mode == MODE_DOT ? &kept : nullptr;

    wordreader r;
    bracketscan k;
    readinit(&r, STDIN_FILENO);
    scanbegin(&k);
    if (steps != nullptr)
        beginsteps(steps, &k);
    checkword(&r, &k, trace, steps);
    // Without the whole word there is no answer to give.
    if (r.in.error != 0) {
        errno = r.in.error;
        warn("stdin");
        return 1;
    }
    if (k.failure == STEP_FULL)
        warnx("more than %d opening brackets pending; the word is not checked further", MAXSIZE);
    if (trace != nullptr)
        tracewhy(trace, &k);
    if (mode == MODE_DOT)
        writestackdot(stdout, steps);
    else if (steps != nullptr)
        warnStepsLeftOut(writestacksteps(stdout, steps));
    else
        std::fputs(scanend(&k) ? matched : unmatched, stdout);
    return flushed(stdout, "stdout") ? 0 : 1;
}
