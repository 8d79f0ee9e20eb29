#ifndef TALLYWORDS_H
#define TALLYWORDS_H

#include "words.h"

// The words of tally's pictures, steps and warnings, in both languages.

enum TallyText {
    TALLY_RECORD,   // a record of the list, by its place in the chain
    TALLY_FIRST_AT, // the first position of its byte
    TALLY_NEXT,     // a link
    TALLY_HEAD,     // the head reference
    TALLY_ENTRY,    // the word for an entry of the list, in a step's words
    // The rules an answer breaks.
    TALLY_COUNT,
    TALLY_MISSING,
    TALLY_EXTRA,
    TALLY_NUL_STOP,
    TALLY_COUNT_ORDER,
    TALLY_TIE_ORDER,
    TALLY_TIE_BY_VALUE,
    TALLY_BY_VALUE,
    TALLY_RAW_LINE_FEED,
    TALLY_ESCAPED,
    TALLY_LEGEND, // what the marks of a step mean
    TALLY_TEXTS,
};

// The steps of the ranking and the report; those of insertNode are the
// list's own (freqlistwords.h).
enum TallyKind {
    TALLY_EXCHANGE_COUNT,
    TALLY_EXCHANGE_TIE,
    TALLY_REPORT,
    TALLY_KINDS,
};

extern const WordBook tallyBook;

#endif
