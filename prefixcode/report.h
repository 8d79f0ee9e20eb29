#ifndef REPORT_H
#define REPORT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "input.h"

// Writes the code of every byte of text in turn, a line feed, the text up to
// its first zero byte, a line feed and wpl in decimal.  Every byte of text
// must have its code in lookup.
void writeReport(FILE *out, const TextBuffer *text, char *const lookup[256], int64_t wpl);

#endif
