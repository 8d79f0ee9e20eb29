// tally: ranks the byte values of standard input by how often they occur.
#include <cstdio>

#include "cli.h"
#include "input.h"
#include "steps.h"
#include "tally.h"
#include "util.h"

static const Interface tallyInterface = {
    .name = "tally",
    .help = "usage: tally < FILE\n"
            "       tally --trace < FILE\n"
            "       tally --dot < FILE\n"
            "       tally --steps < FILE\n"
            "\n"
            "Counts how often each byte value occurs on standard input and writes one\n"
            "line per distinct byte to standard output, the most frequent first and,\n"
            "among equally frequent bytes, the one that occurred first: the byte\n"
            "between apostrophes, a space and its count.  The line feed is shown as\n"
            "\\n; every other byte is written as it is.\n"
            "\n"
            "  --trace    show the list as built and each exchange of the ranking,\n"
            "             then the report\n"
            "  --dot      write the ranked list as a Graphviz digraph instead\n"
            "  --steps    write a Graphviz digraph of the list for each step instead:\n"
            "             as built, then after each exchange, the two entries marked\n"
            "  --help     show this text\n"
            "  --version  show the version\n"
            "\n"
            "Exit status: 0 when the report is written; 1 when input, output or\n"
            "memory fails or the input is longer than 2147483647 bytes, with one line\n"
            "on standard error; 2 for an argument it does not take.\n"
            "\n"
            "Examples: printf 'hello\\n' | tally --trace\n"
            "          printf 'hello\\n' | tally --steps | dot -Tsvg -O\n"
            "See tally(1) for more.\n",
};

int main(int argc, char **argv)
{
    Mode mode = takeArguments(&tallyInterface, argc, argv);

    // The bytes read before a failed read are still ranked and reported.
    ListNode *head = nullptr;
    bool read = readStandardInput(&head, nullptr);

    // Every entry is made: from here on nothing is allocated.  A trace
    // shows the list as built, then watches the ranking; the steps record
    // its exchanges, to draw them after.
    const SortWatch traced = {.exchanged = traceExchange, .context = stdout};
    static SortSteps exchanges;
    static ListPayloads built;
    const SortWatch recorded = {.exchanged = recordExchange, .context = &exchanges};
    if (mode == MODE_TRACE) {
        traceList(stdout, head);
        watchSortList(&traced);
    } else if (mode == MODE_STEPS) {
        takePayloads(head, &built);
        watchSortList(&recorded);
    }
    sortList(&head);
    if (mode == MODE_DOT)
        writeListDot(stdout, head);
    else if (mode == MODE_STEPS)
        warnStepsLeftOut(writeSortSteps(stdout, &built, &exchanges));
    else
        printList(head, stdout);
    return flushed(stdout, "stdout") && read ? 0 : 1;
}
