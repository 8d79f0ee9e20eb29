#ifndef TALLYRULES_H
#define TALLYRULES_H

#include "answer.h"

// The rules of the exercise that a tally answer can break, beyond those of
// every answer.
enum TallyRule {
    TALLY_RULE_COUNT = COMMON_RULES, // a count is wrong
    TALLY_RULE_MISSING,              // a byte of the input is left out
    TALLY_RULE_EXTRA,                // a byte that is not in the input is listed
    TALLY_RULE_NUL_STOP,             // only the bytes before the first NUL are counted
    TALLY_RULE_COUNT_ORDER,          // a lower count stands before a higher one
    TALLY_RULE_TIE_ORDER,            // equal counts stand in the wrong order
    TALLY_RULE_TIE_BY_VALUE,         // equal counts stand in the order of their byte values
    TALLY_RULE_BY_VALUE,             // the bytes stand in the order of their values
    TALLY_RULE_RAW_LINE_FEED,        // the line feed is written as it is
    TALLY_RULE_ESCAPED,              // another byte is escaped
};

// Names the rule that given, an answer for input whose exact answer is
// expected, breaks, where it is one of tally's own.
void diagnoseTally(const Bytes *input, const Bytes *expected, const Bytes *given, Finding *finding);

#endif
