/*
 * Holds the words an insertNode step is told in, and insertNode's pseudocode, each in English and
 * Chinese. insertKinds is indexed by InsertKind, so its entries must stay in that enum's order.
 * Marks such as {0} are filled in later from the step's values.
 */
#include "freqlistwords.h"

// The second and third entries share the name "insert-count". The third is INSERT_HEAD: the head
// itself held the byte, so {2}, the entries compared before it, is 0, and its sentence leaves that
// count out.
const StepKind insertKinds[INSERT_KINDS] = {
    {"insert-first",
     "insertNode",
     6,
     {"insertNode reads '{0}' at position {1}. The list is empty, so a new {5} {3} is made for it and becomes the "
      "head, with count 1 and first position {1}.",
      "insertNode 读入位置 {1} 的 '{0}'。链表为空，于是为它新建{5} {3} 作为表头，次数为 1，首次出现位置为 {1}。"}},
    {"insert-count",
     "insertNode",
     3,
     {"insertNode reads '{0}' at position {1} and compares it with the entries from the head: the first that holds "
      "'{0}' is {5} {3}, after {2} that {2:holds|hold} another byte, so its count goes up to {4}.",
      "insertNode 读入位置 {1} 的 '{0}'，从表头起逐个比较：前 {2} 项存的是别的字节，第一个存有 '{0}' 的是{5} {3}，"
      "于是它的次数加 1，成为 {4}。"}},
    {"insert-count",
     "insertNode",
     3,
     {"insertNode reads '{0}' at position {1} and compares it with the entries from the head: the head itself, "
      "{5} {3}, holds '{0}', so its count goes up to {4}.",
      "insertNode 读入位置 {1} 的 '{0}'，从表头起比较：表头{5} {3} 存的正是 '{0}'，于是它的次数加 1，成为 {4}。"}},
    {"insert-append",
     "insertNode",
     6,
     {"insertNode reads '{0}' at position {1} and compares it with every entry from the head ({2} in all): none "
      "holds it, so a new {5} {3} is appended at the end, with count 1 and first position {1}. The entries stand "
      "in the order their bytes first occurred.",
      "insertNode 读入位置 {1} 的 '{0}'，与从表头起的每一项比较（共 {2} 项）：都不是它，于是在表尾追加新{5} {3}，"
      "次数为 1，首次出现位置为 {1}。各项按字节首次出现的先后排列。"}},
};

// Follows insertNode's single walk from the head: either the byte's entry is counted and the walk
// returns, or prev ends on the last entry and the new entry is linked after it.
const Pseudocode insertCode = {
    "insertNode",
    {"current = head; prev = none\n"
     "while current is not none:\n"
     "    if current.c == c: current.frequency += 1; return\n"
     "    prev = current; current = current.next\n"
     "newNode = {c, frequency 1, order}\n"
     "put newNode after prev, or make it the head\n",
     "current = head；prev = 空\n"
     "当 current 不为空：\n"
     "    若 current.c == c：current.frequency 加 1，返回\n"
     "    prev = current；current = current.next\n"
     "newNode = {c，次数 1，order}\n"
     "把 newNode 接在 prev 之后；若链表为空，它就是 head\n"},
};
