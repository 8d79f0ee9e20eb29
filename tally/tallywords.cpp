/*
 * Holds tally's words in English and Chinese: labels and rule texts indexed by TallyText, step
 * kinds indexed by TallyKind, and pseudocode for insertNode, sortList and printList, all gathered
 * into tallyBook.
 */
#include "tallywords.h"

#include "freqlistwords.h"

// Entries must stay in TallyText order, since they are read by enum value. Each placeholder number
// is the place of a value in the list the caller passes. countRule passes the byte, its input
// count, the answer's count and its first position. For input aab and an answer counting a once,
// {0} is a, {1} is 2 and {2} is 1. orderRule passes the expected byte, the given byte, the
// expected byte's count, both first positions and the given byte's count, so {5} in the
// count-order text is the count of '{1}'.
static const Words tallyTexts[TALLY_TEXTS] = {
    {"record {0}", "记录 {0}"},
    {"first at {0}", "首次出现于 {0}"},
    {"next", "下一项"},
    {"head", "表头"},
    {"record", "记录"},
    {"'{0}' occurs {1} {1:time|times} in the input, but the answer says {2}.",
     "'{0}' 在输入中出现 {1} 次，答案却说是 {2} 次。"},
    {"'{0}' occurs {1} {1:time|times}, first at position {3}, but the answer leaves it out: every distinct byte has "
     "its line.",
     "'{0}' 出现 {1} 次，首次出现在位置 {3}，答案却漏掉了它：每个不同的字节都要有一行。"},
    {"The answer lists '{0}', which the input does not hold.", "答案列出了 '{0}'，但输入中并没有它。"},
    {"The answer counts only the bytes before the NUL byte at position {0}: a NUL is data like any other, and "
     "reading goes on to the end of the input.",
     "答案只统计了位置 {0} 的零字节之前的字节：零字节和其他字节一样是数据，读取要一直进行到输入结束。"},
    {"'{0}' occurs {2} {2:time|times}, more than '{1}' ({5}), so it comes first: the most frequent byte comes "
     "first.",
     "'{0}' 出现 {2} 次，比 '{1}'（{5} 次）多，所以排在前面：出现次数最多的字节排在最前。"},
    {"'{0}' and '{1}' both occur {2} {2:time|times}; '{0}' first occurred at position {3}, '{1}' at {4}, so '{0}' "
     "comes first: among equal counts, the byte seen first comes first.",
     "'{0}' 和 '{1}' 都出现 {2} 次；'{0}' 首次出现在位置 {3}，'{1}' 在位置 {4}，所以 '{0}' 在前：次数相同时，先出现"
     "的字节排在前面。"},
    {"Equal counts are ordered by byte value in the answer: '{0}' and '{1}' both occur {2} {2:time|times}, and '{0}' "
     "comes first because it occurred first (at position {3}, '{1}' at {4}), whatever their values.",
     "答案中次数相同的字节按字节值排序：'{0}' 和 '{1}' 都出现 {2} 次，'{0}' 排在前面是因为它先出现（位置 {3}，'{1}' "
     "在位置 {4}），与字节值无关。"},
    {"The answer ranks the bytes by their values; the exact answer ranks them by count, the most frequent first, "
     "and equal counts by first occurrence: '{0}' comes first there.",
     "答案按字节值排列；标准答案按出现次数排列，次数多的在前，次数相同时按首次出现的先后：那里 '{0}' 在前。"},
    {"The line feed is written as it is, which cuts its line in two: it is written as the two characters \\n.",
     "换行符被原样写出，把它那一行断成了两行：它要写成 \\n 两个字符。"},
    {"'{0}' is written as '{1}': only the line feed is written as an escape (\\n); every other byte, '{0}' "
     "included, is written as it is.",
     "'{0}' 被写成了 '{1}'：只有换行符写成转义（\\n），其他字节（包括 '{0}'）都原样写出。"},
    {"red: what the step changed\n"
     "blue: the records compared before it\n"
     "the links never move: the ranking exchanges what the records hold\n",
     "红色：这一步改变的部分\n"
     "蓝色：在它之前比较过的记录\n"
     "链接从不移动：排序交换的是记录中的内容\n"},
};

// Entries follow TallyKind order. Each names the kind a step carries, the function it belongs to,
// and its text in both languages, filled from the records' places and payloads.
static const StepKind tallyKinds[TALLY_KINDS] = {
    {"exchange-count",
     "sortList",
     5,
     {"sortList exchanges what records {0} and {1} hold: '{2}' occurs {3} times, more than '{4}' ({5} {5:time|times}), "
      "so it goes first. The records and their links stay where they are.",
      "sortList 交换记录 {0} 和记录 {1} 的内容：'{2}' 出现 {3} 次，比 '{4}'（{5} "
      "次）多，所以排在前面。记录和链接本身不动。"}},
    {"exchange-tie",
     "sortList",
     5,
     {"sortList exchanges what records {0} and {1} hold: '{2}' and '{4}' both occur {3} {3:time|times}, and '{2}' "
      "occurred first (at position {5}, '{4}' at {6}), so it goes first. The records and their links stay where they "
      "are.",
      "sortList 交换记录 {0} 和记录 {1} 的内容：'{2}' 和 '{4}' 都出现 {3} 次，而 '{2}' 先出现（位置 {5}，'{4}' 在 "
      "{6}），所以排在前面。记录和链接本身不动。"}},
    {"report",
     "printList",
     2,
     {"printList writes one line for each record, {0} in all, from the head: the most frequent byte first and, "
      "among equal counts, the one that occurred first.",
      "printList 从表头起为 {0} 个记录各写一行：次数最多的字节在前；次数相同时，先出现的在前。"}},
};

// The sortList text restates ranksAbove and the three swaps in tally.cpp, and the printList text
// restates the report's line format, so a change on either side needs the other.
static const Pseudocode tallyCode[] = {
    insertCode,
    {"sortList",
     {"for current from head to the last record:\n"
      "    for index from current.next to the last record:\n"
      "        if index.frequency > current.frequency, or they are equal\n"
      "           and index.order < current.order:\n"
      "            exchange c, frequency and order of current and index\n",
      "current 从 head 到最后一个记录：\n"
      "    index 从 current.next 到最后一个记录：\n"
      "        若 index.frequency > current.frequency，或二者相等\n"
      "           且 index.order < current.order：\n"
      "            交换 current 与 index 的 c、frequency 和 order\n"}},
    {"printList",
     {"for node from head to the last record:\n"
      "    write 'node.c' node.frequency, the line feed as \\n\n",
      "node 从 head 到最后一个记录：\n"
      "    写出 'node.c' node.frequency，换行符写作 \\n\n"}},
};

// tallyrules.cpp reads tallyBook.texts by TallyText index, so a text added to the table needs its
// enum entry at the same place.
const WordBook tallyBook = bookOf(tallyTexts, tallyKinds, tallyCode);
