#ifndef BALANCEWORDS_H
#define BALANCEWORDS_H

#include "words.h"

// The words of balance's pictures, steps and warnings, in both languages.

enum BalanceText {
    BALANCE_TOP,    // where the top of the stack is
    BALANCE_LEGEND, // what the marks of a step mean
    BALANCE_FULL,   // the warning when the limit decides the answer
    // The rules an answer breaks.
    BALANCE_WHY_UTF8,
    BALANCE_WHY_MATCHES,
    BALANCE_WHY_MISMATCH,
    BALANCE_WHY_NOTHING_PENDING,
    BALANCE_WHY_FULL,
    BALANCE_WHY_LEFT_OPEN,
    BALANCE_WHY_PAST_WORD,
    BALANCE_TEXTS,
};

enum BalanceKind {
    BALANCE_PUSH,
    BALANCE_POP,
    BALANCE_PUSH_FULL,
    BALANCE_POP_EMPTY,
    BALANCE_POP_MISMATCH,
    BALANCE_MATCH,
    BALANCE_LEFT_OPEN,
    BALANCE_FAILED_FULL,
    BALANCE_FAILED_EMPTY,
    BALANCE_FAILED_MISMATCH,
    BALANCE_KINDS,
};

extern const WordBook balanceBook;

#endif
