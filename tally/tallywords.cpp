#include "tallywords.h"

#include "freqlistwords.h"

const Words tallyTexts[TALLY_TEXTS] = {
    {"record {0}", "记录 {0}"},
    {"first at {0}", "首次出现于 {0}"},
    {"next", "下一项"},
    {"head", "表头"},
    {"record", "记录"},
    {"red: what the step changed\n"
     "blue: the records compared before it\n"
     "the links never move: the ranking exchanges what the records hold\n",
     "红色：这一步改变的部分\n"
     "蓝色：在它之前比较过的记录\n"
     "链接从不移动：排序交换的是记录中的内容\n"},
};

const StepKind tallyKinds[TALLY_KINDS] = {
    {"exchange-count",
     "sortList",
     5,
     {"sortList exchanges what records {0} and {1} hold: '{2}' occurs {3} times, more than '{4}' ({5} times), so "
      "it goes first. The records and their links stay where they are.",
      "sortList 交换记录 {0} 和记录 {1} 的内容：'{2}' 出现 {3} 次，比 '{4}'（{5} "
      "次）多，所以排在前面。记录和链接本身不动。"}},
    {"exchange-tie",
     "sortList",
     5,
     {"sortList exchanges what records {0} and {1} hold: '{2}' and '{4}' both occur {3} times, and '{2}' occurred "
      "first (at position {5}, '{4}' at {6}), so it goes first. The records and their links stay where they are.",
      "sortList 交换记录 {0} 和记录 {1} 的内容：'{2}' 和 '{4}' 都出现 {3} 次，而 '{2}' 先出现（位置 {5}，'{4}' 在 "
      "{6}），所以排在前面。记录和链接本身不动。"}},
    {"report",
     "printList",
     2,
     {"printList writes one line for each of the {0} records, from the head: the most frequent byte first and, "
      "among equal counts, the one that occurred first.",
      "printList 从表头起为 {0} 个记录各写一行：次数最多的字节在前；次数相同时，先出现的在前。"}},
};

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

const WordBook tallyBook = {.texts = tallyTexts,
                            .textCount = TALLY_TEXTS,
                            .kinds = tallyKinds,
                            .kindCount = TALLY_KINDS,
                            .code = tallyCode,
                            .codeCount = sizeof tallyCode / sizeof tallyCode[0]};
