#ifndef TRACE_H
#define TRACE_H

#include <cstdio>

#include "huffman.h"
#include "names.h"

// A trace of a run of prefixcode, written to out as the run goes, instead
// of its answer: before each pass of the build, the list as it stands
// ("list" and each entry's name and count); after it, "merge FIRST COUNT +
// SECOND COUNT = #K COUNT", the node made being #K; once the weighted path
// length is summed, one line "code 'BYTE' CODE" per leaf in first-seen
// order ("-" for the empty code of a lone leaf), then "weighted path
// length N".  The watcher points into the record: it must stay where it
// is while it watches.
struct PrefixcodeTrace {
    FILE *out;
    NodeNames names;
    BuildWatch build;
};

void beginPrefixcodeTrace(PrefixcodeTrace *trace, FILE *out);

#endif
