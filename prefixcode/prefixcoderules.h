#ifndef PREFIXCODERULES_H
#define PREFIXCODERULES_H

#include "answer.h"

// The rules of the exercise that a prefixcode answer can break, beyond
// those of every answer.
enum PrefixcodeRule {
    PREFIXCODE_RULE_LEAF_FIRST = COMMON_RULES, // at equal count a leaf taken before a merged node
    PREFIXCODE_RULE_OLDEST_FIRST,              // at equal count the oldest merged node taken first
    PREFIXCODE_RULE_LATER_FIRST,               // at equal count the later-seen byte taken first
    PREFIXCODE_RULE_SECOND_ON_ZERO,            // the second taken on the 0 side
    PREFIXCODE_RULE_OTHER_OPTIMAL,             // a code of the optimal length, not the exercise's
    PREFIXCODE_RULE_NOT_OPTIMAL,               // a code longer than the optimum
    PREFIXCODE_RULE_ECHO_NOT_CUT,              // the echo goes past the first zero byte
    PREFIXCODE_RULE_LENGTH,                    // the weighted path length is wrong
};

// Names the rule that given, an answer for input whose exact answer is
// expected, breaks, where it is one of prefixcode's own.
void diagnosePrefixcode(const Bytes *input, const Bytes *expected, const Bytes *given, Finding *finding);

#endif
