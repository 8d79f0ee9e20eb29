#ifndef NAMESUMMARY_H
#define NAMESUMMARY_H

#include <cstdint>

#include "table.h"

// A summary of a name field: a 16-bit fingerprint of its 20 bytes, which
// two equal fields share and two different ones seldom do.
uint16_t name_print(const char field[NAMEFIELD]);

// Prints past the entries in use, which a scan may read and must be zero:
// the scan reads 32 at a time.
constexpr int32_t PRINT_SLACK = 32;

// The index of the first entry of heads[0..size) whose name field equals
// key, a name of at most NAMEMAX bytes zero-padded as a field holds it, or
// size when none does: as scan_names finds it, entry by entry in table
// order, but reading prints, where prints[i] is name_print of entry i's
// field and print the key's, and the fields only where the prints match.
// prints holds size + PRINT_SLACK prints, those past size zero.
int32_t scan_prints(const Head *heads, int32_t size, const uint16_t *prints, uint16_t print, const char key[NAMEFIELD]);

#endif
