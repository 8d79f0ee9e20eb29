// A student's tally, as the exercise describes it: a list in order of first
// occurrence, ranked by exchanging payloads.  Each fault of the judge's
// tests is one definition, written as students write it.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#ifdef COUNT_IN_A_BYTE
typedef unsigned char count_t; // "a count never gets that big"
#else
typedef int count_t;
#endif

#ifdef CR_LF
#define EOL "\r\n"
#else
#define EOL "\n"
#endif

struct Node {
    unsigned char c;
    count_t freq;
    int order;
    Node *next;
};

#ifdef FORKS
// Forks a chain of processes, each after a pause, that wait for ever: a
// program that forks without end, slowly enough that a judge that fails
// to kill it cannot take the machine down.
static void forkChain()
{
    for (int depth = 0; depth < 200; depth++) {
        usleep(20000);
        if (fork() != 0)
            break;
    }
    sleep(30);
    std::exit(0);
}
#endif

int main()
{
    Node *head = nullptr, *tail = nullptr;
    int ch, pos = 0;
#ifdef ASCII_TABLE
    std::array<Node *, 128> byByte{}; // "text is ASCII"
#endif
#ifdef FORKS
    bool any = false;
#endif
    while ((ch = std::getchar()) != EOF) {
#ifdef STOP_AT_NUL
        if (ch == 0)
            break;
#endif
#ifdef HANG_ON_BYTE
        // Hangs on purpose, until the judge's timeout ends it.
        while (ch == 'q') // NOLINT(bugprone-infinite-loop)
            pause();
#endif
#ifdef FORKS
        any = true;
#endif
        Node *n = nullptr;
#ifdef ASCII_TABLE
        n = byByte.at(static_cast<size_t>(ch));
#else
        for (Node *p = head; p != nullptr; p = p->next) {
            if (p->c == ch) {
                n = p;
                break;
            }
        }
#endif
        if (n != nullptr) {
            n->freq++;
        } else {
            n = static_cast<Node *>(std::malloc(sizeof(Node)));
            *n = {static_cast<unsigned char>(ch), 1, pos, nullptr};
            if (tail != nullptr)
                tail->next = n;
            else
                head = n;
            tail = n;
#ifdef ASCII_TABLE
            byByte.at(static_cast<size_t>(ch)) = n;
#endif
        }
        pos++;
    }
#ifdef FORKS
    if (any)
        forkChain();
#endif
    for (Node *a = head; a != nullptr; a = a->next) {
        for (Node *b = a->next; b != nullptr; b = b->next) {
#if defined(TIES_BY_VALUE)
            bool swap = a->freq < b->freq || (a->freq == b->freq && a->c > b->c);
#elif defined(TIES_REVERSED)
            bool swap = a->freq < b->freq || (a->freq == b->freq && a->order < b->order);
#else
            bool swap = a->freq < b->freq || (a->freq == b->freq && a->order > b->order);
#endif
            if (swap) {
                Node t = *a;
                a->c = b->c, a->freq = b->freq, a->order = b->order;
                b->c = t.c, b->freq = t.freq, b->order = t.order;
            }
        }
    }
    for (Node *n = head; n != nullptr; n = n->next) {
#ifndef RAW_LINE_FEED
        if (n->c == '\n') {
            std::printf("'\\n' %d" EOL, n->freq);
            continue;
        }
#endif
        std::printf("'%c' %d" EOL, n->c, n->freq);
    }
    return 0;
}
