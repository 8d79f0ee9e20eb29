#include "prefixcodewords.h"

#include "freqlistwords.h"

const Words prefixcodeTexts[PREFIXCODE_TEXTS] = {
    {"(empty code)", "（空编码）"},
    {"list", "链表"},
    {"next", "下一项"},
    {"entry", "项"},
    {"red: what the step changed\n"
     "blue: what it compared or went through\n"
     "merged nodes are named #1, #2, ... in the order they are made\n",
     "红色：这一步改变的部分\n"
     "蓝色：它比较过或经过的部分\n"
     "合并出的结点按生成的先后命名为 #1、#2……\n"},
    {"it has the lowest count", "它的次数最少"},
    {"at equal count a merged node is taken before a leaf", "次数相同时，合并结点先于叶子被取出"},
    {"at equal count the newest merged node is taken first", "次数相同时，最新的合并结点先被取出"},
    {"at equal count the byte seen first is taken first", "次数相同时，先出现的字节先被取出"},
};

const StepKind prefixcodeKinds[PREFIXCODE_KINDS] = {
    {"merge",
     "buildHuffmanTree",
     5,
     {"buildHuffmanTree takes {0} ({1}) and then {2} ({3}) out of the list and joins them under the new node {4} "
      "({5}), which goes to the front of the list. {0} is taken first because {6}; {2} next because, of "
      "the others, {7}. The first taken is the 0 branch.",
      "buildHuffmanTree 从链表中先取出 {0}（{1}），再取出 {2}（{3}），把它们合并为新结点 {4}（{5}），放到链表最前面。"
      "先取 {0}，因为{6}；再取 {2}，因为在其余各项中，{7}。先取出的是 0 分支。"}},
    {"code",
     "generateCodes",
     3,
     {"generateCodes reaches {0} from the root by the branches {1}: its code is {1}, one 0 or 1 for each step down.",
      "generateCodes 从根沿分支 {1} 走到 {0}：它的编码就是 {1}，每向下一步记一个 0 或 1。"}},
    {"code-empty",
     "generateCodes",
     3,
     {"generateCodes reaches {0}, which is the root itself: the input holds one byte value, and its code is empty.",
      "generateCodes 到达 {0}，它就是根：输入只有一种字节，它的编码为空。"}},
    {"weigh",
     "calculateWeightedPathLength",
     3,
     {"calculateWeightedPathLength adds up count times depth over the {0} leaves: {1}. That is the number of 0s and "
      "1s in the coded input.",
      "calculateWeightedPathLength 把 {0} 个叶子的“次数 × 深度”相加：{1}。这正是编码后 0 和 1 的个数。"}},
};

static const Pseudocode prefixcodeCode[] = {
    insertCode,
    {"buildHuffmanTree",
     {"while the list holds two entries or more:\n"
      "    first = extractMin(list)    (the lowest count; at a tie, the one nearest the front)\n"
      "    second = extractMin(list)\n"
      "    combined = mergeTwoNodes(first, second)    (first left, second right)\n"
      "    put combined at the front of the list\n"
      "return the list's only entry, the root\n",
      "当链表中至少有两项：\n"
      "    first = extractMin(链表)    （次数最少；相同时取最靠前的）\n"
      "    second = extractMin(链表)\n"
      "    combined = mergeTwoNodes(first, second)    （first 在左，second 在右）\n"
      "    把 combined 放到链表最前面\n"
      "返回链表中唯一的一项：根\n"}},
    {"generateCodes",
     {"if node is none: return\n"
      "if node is a leaf:\n"
      "    node.code = code[0..length); lookup[node.c] = a copy of it; return\n"
      "code[length] = '0'; generateCodes(node.left, code, length + 1)\n"
      "code[length] = '1'; generateCodes(node.right, code, length + 1)\n",
      "若 node 为空：返回\n"
      "若 node 是叶子：\n"
      "    node.code = code[0..length)；lookup[node.c] = 它的副本；返回\n"
      "code[length] = '0'；generateCodes(node.left, code, length + 1)\n"
      "code[length] = '1'；generateCodes(node.right, code, length + 1)\n"}},
    {"calculateWeightedPathLength",
     {"if node is none: return 0\n"
      "if node is a leaf: return node.frequency × depth\n"
      "return the sums of node.left and node.right at depth + 1\n",
      "若 node 为空：返回 0\n"
      "若 node 是叶子：返回 node.frequency × depth\n"
      "返回 node.left 与 node.right 在 depth + 1 处的和\n"}},
};

const WordBook prefixcodeBook = {.texts = prefixcodeTexts,
                                 .textCount = PREFIXCODE_TEXTS,
                                 .kinds = prefixcodeKinds,
                                 .kindCount = PREFIXCODE_KINDS,
                                 .code = prefixcodeCode,
                                 .codeCount = sizeof prefixcodeCode / sizeof prefixcodeCode[0]};
