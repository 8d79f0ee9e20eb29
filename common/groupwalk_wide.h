#ifndef GROUPWALK_WIDE_H
#define GROUPWALK_WIDE_H

#include <cstddef>
#include <cstdint>

#include "freqlist.h"

// insertGroups with 32-byte compares, in stretches of the list: for
// processors with AVX2 and POPCNT only (groupwalk_wide.cpp).
size_t insertGroupsWide(ListNode **head, const unsigned char *bytes, size_t n, int32_t position);

#endif
