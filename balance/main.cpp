// balance: says whether the brackets of the first word of standard input
// are matched and properly nested.
#include <cstdio>
#include <unistd.h>

#include "balancewords.h"
#include "check.h"
#include "cli.h"
#include "pictures.h"
#include "replay.h"
#include "trace.h"
#include "util.h"
#include "words.h"

static const Interface balanceInterface = {
    .name = "balance",
    .about = "Reads the first word of standard input and says whether its round, square\n"
             "and curly brackets are matched and properly nested, with at most 30\n"
             "opening brackets pending at once.  The answer is one line of GBK-encoded\n"
             "Chinese, \"the match succeeded\" or \"the match failed\": read it through\n"
             "iconv -f GBK -t UTF-8.\n",
    .options = {nullptr, "show each bracket and the pending ones, and why a check\nfails, before the answer\n",
                "write the stack as the check leaves it as a Graphviz digraph\ninstead\n",
                "write a Graphviz digraph of the stack for each step instead:\n"
                "each push or pop, then the verdict\n"},
    .status = "Exit status: 0 when the answer is written; 1 when input or output fails,\n"
              "with one line on standard error; 2 for an argument it does not take.\n",
    .examples = "echo '{[()]}' | balance | iconv -f GBK -t UTF-8\n"
                "echo '([)]' | balance --steps | dot -Tsvg -O\n",
};

// What a run tells its user beside the answer: that the limit of the
// stack, not the word, decided it.
struct limitwatch {
    Language language;
    const checkwatch *also; // who else watches, or null
    bool full;
    checkwatch watch;
};

static void seelimit(void *context, const bracketseen *seen)
{
    auto *limit = static_cast<limitwatch *>(context);
    if (seen->step == BRACKET_FULL)
        limit->full = true;
    if (limit->also != nullptr)
        limit->also->see(limit->also->context, seen);
}

static void watchlimit(limitwatch *limit, Language language, const checkwatch *also)
{
    *limit = {.language = language, .also = also, .full = false, .watch = {.see = seelimit, .context = limit}};
}

static void warnlimit(const limitwatch *limit)
{
    if (!limit->full)
        return;
    const Value pending = numberValue(MAXSIZE);
    warnWords(said(&balanceTexts[BALANCE_FULL], limit->language), &pending, 1);
}

// Draws the check's steps: counts them in a first check, draws them in a
// second of the same word.
static bool runsteps(Language language)
{
    Replay input;
    if (!beginReplay(&input, STDIN_FILENO))
        return false;
    FILE *answer = nowhere();
    balancepictures pictures;
    beginsteps(&pictures, stdout, language);
    limitwatch limit;
    watchlimit(&limit, language, &pictures.watch);
    bool read = balance(input.fd, answer, &pictures.watch) && rewindReplay(&input);
    if (read) {
        drawsteps(&pictures);
        read = balance(input.fd, answer, &limit.watch);
        warnlimit(&limit);
    }
    std::fclose(answer);
    endReplay(&input);
    // What was folded is said once the graphs have been written.
    bool written = flushed(stdout, "stdout");
    if (written)
        endsteps(&pictures);
    return read && written;
}

int main(int argc, char **argv)
{
    Mode mode = takeArguments(&balanceInterface, argc, argv);
    Language language = chosenLanguage();
    if (mode == MODE_STEPS)
        return runsteps(language) ? 0 : 1;
    balancetrace trace;
    balancepictures pictures;
    const checkwatch *also = nullptr;
    FILE *answer = stdout;
    if (mode == MODE_TRACE) {
        begintrace(&trace, stdout);
        also = &trace.watch;
    } else if (mode == MODE_DOT) {
        begindot(&pictures, stdout, language);
        also = &pictures.watch;
        answer = nowhere();
    }
    limitwatch limit;
    watchlimit(&limit, language, also);
    bool read = balance(STDIN_FILENO, answer, &limit.watch);
    if (read)
        warnlimit(&limit);
    if (answer != stdout)
        std::fclose(answer);
    return flushed(stdout, "stdout") && read ? 0 : 1;
}
