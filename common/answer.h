#ifndef ANSWER_H
#define ANSWER_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "bytes.h"
#include "words.h"

// An answer checked against the exact one (--check): where the two first
// differ and, where the program can tell, which rule of the exercise the
// answer breaks.

// Reads everything fd holds, from where it stands, into *bytes.  False,
// after a message naming name, when it cannot be read.
bool readAllOf(int fd, const char *name, Bytes *bytes);

// The most values a rule's sentence is filled with.
constexpr int FINDING_VALUES = 8;

// What a check found.  The values point into bytes that outlive it.
struct Finding {
    int rule;           // the rule broken, > 0, as its program numbers them; 0: none named
    const Words *words; // the sentence that says it, or null
    Value values[FINDING_VALUES];
    int count;
    int64_t operation;        // the operation of --steps the rule is about, from 1; 0: none
    char held[4][SHOWN_ROOM]; // room for values the finding shows itself
};

// Starts a finding that names no rule.
void noRule(Finding *finding);

// Names a rule, with its words and values.
void nameRule(Finding *finding, int rule, const Words *words, const Value *values, int count);

// The rules every program's answer can break, whatever its exercise:
// numbered from 1, below the programs' own.
enum CommonRule {
    RULE_CR_LF = 1,         // lines end with CR LF
    RULE_MISSING_LINE_FEED, // the final line feed is missing
    RULE_EXTRA_LINE_FEED,   // a line feed stands after the end
    RULE_TEXT_BEFORE,       // text before the answer: a prompt, a heading
    RULE_TEXT_AFTER,        // text after the answer
    COMMON_RULES,           // a program's own rules are numbered from here
};

// Names the rule of the line ends that given breaks, when it is one of
// them: CR LF, or the final line feed missing or one too many.  True when
// it is.
bool lineEndRule(const Bytes *expected, const Bytes *given, Finding *finding);

// Names text written before or after the exact answer, when given holds
// it whole: true when it does.  Its program's own rules come first: text
// that reads as lines of an answer breaks them.
bool extraTextRule(const Bytes *expected, const Bytes *given, Finding *finding);

// Names in finding the rule of a program's own that given, an answer for
// input whose exact answer is expected, breaks, where it can tell.
using DiagnoseAnswer = void (*)(const Bytes *input, const Bytes *expected, const Bytes *given, Finding *finding);

// Names in finding the rule that given breaks, where one can be told, in
// the order a check tries them: the line ends, the program's own rules,
// then text before or after the answer.  Starts finding anew.
void diagnoseAnswer(DiagnoseAnswer diagnose, const Bytes *input, const Bytes *expected, const Bytes *given,
                    Finding *finding);

// What a program gives a check: its name, how it makes the exact answer
// for the input read from fd, and how it names the rule an answer breaks.
struct CheckedProgram {
    const char *name;
    bool (*answer)(int fd, FILE *out);
    DiagnoseAnswer diagnose;
};

// Checks the answer in the file at path against program's exact answer for
// standard input, and writes the report to standard output in language.
// Returns the exit status: 0 when they are the same, 1 when they differ, 2
// for any trouble (an input or a file that cannot be read, memory, a
// report that cannot be written), after the usual one line on standard
// error.  The run ends here.
[[noreturn]] void checkAnswer(const CheckedProgram *program, const char *path, Language language);

// Writes the report of a check: the same, or where they differ, the bytes
// around it, the rule's sentence and its step.  Gives 0 or 1, the status.
int writeCheckReport(FILE *out, const Bytes *expected, const Bytes *given, const Finding *finding, Language language);

// The words of the common rules and of the report, for their tests.
extern const WordBook answerBook;

#endif
