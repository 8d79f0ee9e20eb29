#ifndef INTERCHANGERULES_H
#define INTERCHANGERULES_H

#include "answer.h"

// The rules of the exercise that an interchange answer can break, beyond
// those of every answer.
enum interchange_rule {
    INTERCHANGE_RULE_TWO_ARCS = COMMON_RULES, // a station of two arcs or fewer is listed
    INTERCHANGE_RULE_MISSING,                 // a transfer station is left out
    INTERCHANGE_RULE_UNKNOWN,                 // a name that is no station of the map is listed
    INTERCHANGE_RULE_COUNT,                   // a station's count is wrong
    INTERCHANGE_RULE_SELF_LOOP,               // a record naming one station twice counted once
    INTERCHANGE_RULE_ORDER,                   // stations in another order than first named
    INTERCHANGE_RULE_BY_COUNT,                // stations ordered by their counts
    INTERCHANGE_RULE_PAST_END,                // records read past the end of the map
};

// Names the rule that given, an answer for input whose exact answer is
// expected, breaks, where it is one of interchange's own.
void diagnose_interchange(const Bytes *input, const Bytes *expected, const Bytes *given, Finding *finding);

#endif
