#ifndef GROUPWALK_H
#define GROUPWALK_H

#include <cstddef>
#include <cstdint>

#include "freqlist.h"

// Counts the bytes at the front of bytes[0..n), the first at input position
// position, a whole group at a time, exactly as one insertNode call for
// each in turn would, and returns how many it counted: the caller passes
// the rest to insertNode.  Where the machine lacks the vector compares that
// make a group cheap, it counts none.  Every position counted must fit in
// 32 bits.
size_t insertGroups(ListNode **head, const unsigned char *bytes, size_t n, int32_t position);

#endif
