#ifndef INTERCHANGEWORDS_H
#define INTERCHANGEWORDS_H

#include "words.h"

// The words of interchange's pictures, steps and warnings, in both
// languages.

enum InterchangeText {
    INTERCHANGE_ARCS,         // a transfer station's count in the map's picture
    INTERCHANGE_ROOM,         // the room left in the table
    INTERCHANGE_ADD,          // the link from an entry to its first arc
    INTERCHANGE_NEXT,         // a link from an arc to the next
    INTERCHANGE_LEGEND,       // what the marks of a step mean
    INTERCHANGE_NOT_DISTANCE, // the warning when a record's distance is no number
    INTERCHANGE_CUT_SHORT,    // the warning when the input ends inside a record
    // The rules an answer breaks.
    INTERCHANGE_WHY_TWO_ARCS,
    INTERCHANGE_WHY_MISSING,
    INTERCHANGE_WHY_UNKNOWN,
    INTERCHANGE_WHY_COUNT,
    INTERCHANGE_WHY_SELF_LOOP,
    INTERCHANGE_WHY_LOOP_LEFT_OUT,
    INTERCHANGE_WHY_ORDER,
    INTERCHANGE_WHY_BY_COUNT,
    INTERCHANGE_WHY_PAST_END,
    INTERCHANGE_TEXTS,
};

enum InterchangeKind {
    INTERCHANGE_LOOKUP_FIRST,
    INTERCHANGE_LOOKUP_FOUND_FIRST,
    INTERCHANGE_LOOKUP_FOUND,
    INTERCHANGE_LOOKUP_ADDED,
    INTERCHANGE_GROW_FIRST,
    INTERCHANGE_GROW,
    INTERCHANGE_ARC,
    INTERCHANGE_END_OF_INPUT,
    INTERCHANGE_END_TERMINATED,
    INTERCHANGE_END_NOT_DISTANCE,
    INTERCHANGE_END_CUT_SHORT,
    INTERCHANGE_END_UNREADABLE,
    INTERCHANGE_REPORT,
    INTERCHANGE_REPORT_NONE,
    INTERCHANGE_KINDS,
};

extern const WordBook interchangeBook;

#endif
