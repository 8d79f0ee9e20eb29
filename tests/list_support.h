#ifndef LIST_SUPPORT_H
#define LIST_SUPPORT_H

#include <cstdint>
#include <ostream>
#include <string>

#include "freqlist.h"

// The list as "byte:count@position " for each entry, in list order.
inline std::string entries(const ListNode *head)
{
    std::string s;
    for (; head != nullptr; head = head->next)
        s += std::to_string(head->c) + ':' + std::to_string(head->frequency) + '@' + std::to_string(head->order) + ' ';
    return s;
}

// The list that one insertNode call per byte builds, from position start:
// what every faster way of counting must build.
inline std::string byEachByte(const std::string &input, int32_t start = 0)
{
    ListNode *head = nullptr;
    int32_t order = start;
    for (unsigned char byte : input)
        insertNode(&head, byte, order++);
    std::string list = entries(head);
    releaseList(head);
    return list;
}

// An input of a table of cases that counting it in pieces must not change.
struct WalkCase {
    const char *name;
    std::string input;
};

// A case is shown by its name and size: its bytes are many and unprintable.
inline void PrintTo(const WalkCase &c, std::ostream *os)
{
    *os << c.name << " (" << c.input.size() << " bytes)";
}

#endif
