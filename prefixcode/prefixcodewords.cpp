/*
 * Holds prefixcode's words in English and Chinese: the short texts of its pictures, the rule texts
 * a merge step gives as reasons, the rules an answer breaks, the step kinds with their templates,
 * and the pseudocode of its functions. bookOf gathers the three tables into prefixcodeBook. Each
 * of the first two tables is indexed by an enum of prefixcodewords.h, so its entries must stay in
 * that enum's order, and its size is that enum's final count. Templates take numbered
 * placeholders, {0}, {1} and so on, which the caller fills in order.
 */
#include "prefixcodewords.h"

#include "freqlistwords.h"

// Entries follow PrefixcodeText one for one. The four PREFIXCODE_RULE_ texts are worded to follow
// "because" and "of the others," in the merge template. Most WHY_ texts take the merge number as
// {0}, then two entries as name {1} or {3} and count {2} or {4}. The exceptions are OTHER_OPTIMAL,
// which uses only {1}, and NOT_OPTIMAL, ECHO and LENGTH, which take lengths.
static const Words prefixcodeTexts[PREFIXCODE_TEXTS] = {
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
    {"The code is the one a build makes that takes a leaf before a merged node of equal count; the exercise takes "
     "the merged node first. Merge {0} is the first that goes the other way: {1} ({2}) is taken before {3} ({4}).",
     "这个编码来自这样的构建：次数相同时先取叶子、后取合并结点；题目要求先取合并结点。第 {0} 次合并是第一个不同之处："
     "{1}（{2}）应在 {3}（{4}）之前被取出。"},
    {"The code is the one a build makes that takes the oldest merged node first at equal count; the exercise takes "
     "the newest, the one nearest the front of the list. Merge {0} is the first that goes the other way: {1} ({2}) "
     "is taken before {3} ({4}).",
     "这个编码来自这样的构建：次数相同时先取最早的合并结点；题目要求先取最新的，即最靠近链表前端的那个。第 {0} 次合并是"
     "第一个不同之处：{1}（{2}）应在 {3}（{4}）之前被取出。"},
    {"The code is the one a build makes that takes the byte seen later first at equal count; the exercise takes the "
     "byte seen first. Merge {0} is the first that goes the other way: {1} ({2}) is taken before {3} ({4}).",
     "这个编码来自这样的构建：次数相同时先取后出现的字节；题目要求先取先出现的字节。第 {0} 次合并是第一个不同之处：{1}"
     "（{2}）应在 {3}（{4}）之前被取出。"},
    {"The code puts the second entry taken on the 0 side: the first taken in each merge is the 0 branch, the left "
     "child. Merge {0} takes {1} ({2}) first, and {3} ({4}) second.",
     "这个编码把后取出的一项放在 0 一侧：每次合并先取出的是 0 分支，即左孩子。第 {0} 次合并先取 {1}（{2}），后取 {3}"
     "（{4}）。"},
    {"The code has the length of an optimal code, {1} characters, but other bits: it is not the code the exercise's "
     "ties choose, and no single tie rule changed makes it.",
     "这个编码的长度与最优编码相同，都是 {1} 个字符，但 0 和 1 不同：它不是题目的平局规则选出的编码，改动任何一条平局"
     "规则也得不到它。"},
    {"The code is not optimal: the input takes {0} characters in it, and {1} in a Huffman code.",
     "这个编码不是最优的：用它写出的输入有 {0} 个字符，哈夫曼编码只要 {1} 个。"},
    {"The echo goes past the first zero byte: the input is echoed as a string, which ends there, after {0} "
     "{0:byte|bytes}.",
     "回显越过了第一个零字节：输入按字符串回显，到那里就结束了，共 {0} 个字节。"},
    {"The weighted path length is wrong: it is the sum over the leaves of count times depth, {0}, which is the "
     "number of characters of the code.",
     "带权路径长度不对：它是各叶子“次数 × 深度”之和，即 {0}，也就是编码字符的个数。"},
};

// Entries follow PrefixcodeKind. Each gives a key, the function that acts, a number, and the
// template. For example, merging 'a' (1) and 'b' (1) into #1 (2) reads "takes 'a' (1) and then 'b'
// (1) … under the new node #1 (2)", with {6} and {7} filled by rule texts.
static const StepKind prefixcodeKinds[PREFIXCODE_KINDS] = {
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
     {"calculateWeightedPathLength adds up count times depth over the {0} {0:leaf|leaves}: {1}. That is the number of "
      "0s and 1s in the coded input.",
      "calculateWeightedPathLength 把 {0} 个叶子的“次数 × 深度”相加：{1}。这正是编码后 0 和 1 的个数。"}},
};

// insertCode comes first and is shared with the list program, since the list is built by
// insertNode. For calculateWeightedPathLength, leaves a:2 at depth 1 and b:1 and c:1 at depth 2
// give 2·1 + 1·2 + 1·2 = 6, the number of 0s and 1s in "abac…" coded.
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

// This table is sized by the array as written, not by an enum, so adding a function's pseudocode
// needs no other change here.
const WordBook prefixcodeBook = bookOf(prefixcodeTexts, prefixcodeKinds, prefixcodeCode);
