#ifndef FREQLISTWORDS_H
#define FREQLISTWORDS_H

#include "words.h"

// The words of an insertNode call as a step, shared by the programs that
// build the list.  Marks: {0} the byte, {1} its position, {2} the entries
// compared before its own, {3} its entry's place, {4} its count after the
// call, {5} the word for an entry.

enum InsertKind {
    INSERT_FIRST,  // the list was empty
    INSERT_COUNT,  // the byte's entry counted it
    INSERT_HEAD,   // the byte's entry, the head, counted it
    INSERT_APPEND, // a new entry was appended
    INSERT_KINDS,
};

extern const StepKind insertKinds[INSERT_KINDS];

// insertNode's pseudocode.
extern const Pseudocode insertCode;

#endif
