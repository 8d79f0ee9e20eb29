#ifndef FREQLIST_H
#define FREQLIST_H

#include <cstddef>
#include <cstdint>

#include "watch.h"

// One entry of the character frequency list, and one node of a Huffman
// tree built from that list.  A fresh entry is a leaf: code, parent, left
// and right are null.
struct ListNode {
    unsigned char c;   // byte value; 0 in an internal tree node
    int32_t frequency; // occurrences of c, or the sum of the two children
    int32_t order;     // input position of the first occurrence of c
    char *code;        // a leaf's code of '0' and '1' characters, or null
    ListNode *parent;  // always null: nothing links a child to its parent
    ListNode *left;    // child taken first when merged (code digit 0)
    ListNode *right;   // child taken second when merged (code digit 1)
    ListNode *next;    // following entry of the list, null in the last one
};

// What one insertNode call did, told once it is done.
struct InsertSeen {
    const ListNode *head;  // the list's first entry
    const ListNode *entry; // the entry that counted the byte, or the one appended
    int32_t order;         // the input position of the byte counted
    int32_t place;         // entry's place in the list, from 0: the entries compared before it
    bool appended;         // entry is new, the list's last
};

using InsertWatch = Watcher<InsertSeen>;

// Counts one occurrence of byte c, found at input position order, in the
// list held by *head: adds 1 to the entry for c, or appends a new entry.
// Entries stay in order of first appearance and are allocated with emalloc.
void insertNode(ListNode **head, unsigned char c, int32_t order, const InsertWatch *watch = nullptr);

// The same as one insertNode call for each of bytes[0..n), in order, at
// positions *order, *order + 1, and so on, leaving *order at the position
// after the last byte counted.  False when a byte would take position
// 2^31: it and the bytes after it are not counted.  Unwatched, a group of
// bytes walks the list once (groupwalk.h); watched, each byte is an
// insertNode call of its own, told to watch.
bool insertBytes(ListNode **head, const unsigned char *bytes, size_t n, int32_t *order,
                 const InsertWatch *watch = nullptr);

// Frees every entry of a list of leaves.  The programs keep their lists to
// the end; this serves code that builds many.
void releaseList(ListNode *head);

#endif
