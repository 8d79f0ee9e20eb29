#ifndef NAMESCAN_H
#define NAMESCAN_H

#include <cstdint>

#include "table.h"

// The index of the first entry of heads[0..size) whose name field equals
// key, a name of at most NAMEMAX bytes zero-padded as a field holds it, or
// size when none does.  The entries are compared one by one, in table
// order, as find_or_create_head searches.
int32_t scan_names(const Head *heads, int32_t size, const char key[NAMEFIELD]);

#endif
