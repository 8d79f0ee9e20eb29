#ifndef BALANCERULES_H
#define BALANCERULES_H

#include "answer.h"

// The rules of the exercise that a balance answer can break, beyond those
// of every answer.
enum balancerule {
    BALANCE_RULE_ENCODING = COMMON_RULES, // the message in UTF-8, not GBK
    BALANCE_RULE_MATCHES,                 // the other verdict: the brackets match
    BALANCE_RULE_MISMATCH,                // the other verdict: a closing bracket meets another pair's
    BALANCE_RULE_NOTHING_PENDING,         // the other verdict: a closing bracket finds none pending
    BALANCE_RULE_LEFT_OPEN,               // the other verdict: opening brackets are left pending
    BALANCE_RULE_FULL,                    // the other verdict: a 31st opening bracket finds the stack full
    BALANCE_RULE_PAST_WORD,               // the check went past the first word
};

// Names the rule that given, an answer for input whose exact answer is
// expected, breaks, where it is one of balance's own.
void diagnosebalance(const Bytes *input, const Bytes *expected, const Bytes *given, Finding *finding);

#endif
