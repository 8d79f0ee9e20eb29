/*
 * Holds the words that balance shows, each as an English and a Chinese form, in three tables that
 * bookOf gathers into balanceBook. The texts are found by their BalanceText index and the step
 * kinds by their BalanceKind index, so each table must keep the order of its enum. The {n} marks
 * are filled from the value arrays that the callers pass: balance, writestack, whyverdict,
 * drawbracket and drawverdict. An entry must use only the positions that its caller fills.
 */
#include "balancewords.h"

// Indexed by BalanceText. BALANCE_TOP gets S->top and BALANCE_FULL gets MAXSIZE. The WHY texts
// take whyverdict's five values in this order: bracket, offset, popped, MAXSIZE, most pending. So
// the MATCHES text uses {4} and {3}. LEFT_OPEN takes its own three values (count, innermost
// bracket, its offset), and PAST_WORD takes only the word's length.
static const Words balanceTexts[BALANCE_TEXTS] = {
    {"top = {0}", "栈顶 = {0}"},
    {"red: the slot the step changed; filled red: the step that fails the check\n"
     "dashed: a slot above the top, which holds no element\n",
     "红色：这一步改变的栈位；红色填充：使检查失败的一步\n"
     "虚线：栈顶之上的栈位，其中没有元素\n"},
    {"more than {0} opening brackets pending; the word is not checked further",
     "待配对的左括号超过 {0} 个；这个单词不再往下检查"},
    {"The message is written in UTF-8: the exercise writes it in GBK, the 8 bytes of its four characters and a "
     "line feed.",
     "消息是用 UTF-8 写的：题目要求用 GBK 写出，即四个汉字的 8 个字节和一个换行。"},
    {"The brackets match: every closing bracket finds the opening bracket of its own pair, none is left open, and "
     "at most {4} are pending at once, within the stack's {3} slots. The answer is 匹配成功.",
     "括号是匹配的：每个右括号都找到了同类的左括号，没有留下未闭合的，同时待配对的最多 {4} 个，没有超过栈的 {3} "
     "个位置。"
     "答案是 匹配成功。"},
    {"'{0}' at offset {1} of the word meets '{2}' on top of the stack, which it does not close: the brackets do not "
     "match. The answer is 匹配失败.",
     "单词中位置 {1} 的 '{0}' 遇到栈顶的 '{2}'，但它不能闭合 '{2}'：括号不匹配。答案是 匹配失败。"},
    {"'{0}' at offset {1} of the word finds no opening bracket pending: the brackets do not match. The answer is "
     "匹配失败.",
     "单词中位置 {1} 的 '{0}' 找不到待配对的左括号：括号不匹配。答案是 匹配失败。"},
    {"'{0}' at offset {1} of the word is a 31st opening bracket pending, and the stack holds {3}: push refuses it, "
     "and the check fails there. The answer is 匹配失败.",
     "单词中位置 {1} 的 '{0}' 是第 31 个待配对的左括号，而栈只能放 {3} 个：push 拒绝了它，检查在此失败。答案是 "
     "匹配失败。"},
    {"At the end of the word {0} opening {0:bracket is|brackets are} still pending, the innermost '{1}' from offset "
     "{2}: the brackets do not match. The answer is 匹配失败.",
     "单词结束时仍有 {0} 个左括号待配对，最里面的是位置 {2} 的 '{1}'：括号不匹配。答案是 匹配失败。"},
    {"Only the first word is checked, its {0} {0:byte|bytes} up to the first white space: the answer checks what "
     "follows it "
     "too.",
     "只检查第一个单词，即第一个空白之前的 {0} 个字节：答案把后面的内容也检查了。"},
};

// Indexed by BalanceKind. The first five are picked through drawbracket's kinds[] in bracketstep
// order: push, pop, full, empty, mismatch. Their values are bracket, offset, pending count
// (MAXSIZE when full), popped, and the closer of popped. The verdict kinds get drawverdict's three
// values: either the failing offset, bracket and popped, or the pending count, innermost bracket
// and its offset.
static const StepKind balanceKinds[BALANCE_KINDS] = {
    {"push",
     "check",
     3,
     {"'{0}' at offset {1} opens a pair: push puts it on top of the stack, where it waits for its partner. {2} "
      "now {2:waits|wait}.",
      "位置 {1} 的 '{0}' 是左括号：push 把它放到栈顶，等待与它配对的右括号。现在有 {2} 个在等待。"}},
    {"pop",
     "check",
     5,
     {"'{0}' at offset {1} closes a pair: pop takes '{3}' from the top, its partner, so both are done. {2} still "
      "{2:waits|wait}.",
      "位置 {1} 的 '{0}' 是右括号：pop 从栈顶取出 '{3}'，正好配对，两者都完成了。还有 {2} 个在等待。"}},
    {"push-full",
     "check",
     3,
     {"'{0}' at offset {1} opens a pair, but the stack is full: {2} opening brackets already wait, so push refuses "
      "it and the check fails. The limit, not the word, decides the answer.",
      "位置 {1} 的 '{0}' 是左括号，但栈已满：已有 {2} 个左括号在等待，push 拒绝了它，检查失败。决定答案的是容量限制，"
      "而不是这个单词本身。"}},
    {"pop-empty",
     "check",
     5,
     {"'{0}' at offset {1} closes a pair, but the stack is empty: no opening bracket waits for it, so pop fails "
      "and so does the check.",
      "位置 {1} 的 '{0}' 是右括号，但栈是空的：没有左括号在等它，pop 失败，检查也随之失败。"}},
    {"pop-mismatch",
     "check",
     6,
     {"'{0}' at offset {1} closes a pair: pop takes '{3}' from the top, but '{3}' is closed by '{4}', not by "
      "'{0}', so the check fails.",
      "位置 {1} 的 '{0}' 是右括号：pop 从栈顶取出 '{3}'，但与 '{3}' 配对的是 '{4}' 而不是 '{0}'，检查失败。"}},
    {"verdict-match",
     "check",
     9,
     {"check reaches the end of the word with the stack empty: every bracket found its partner. The answer is "
      "匹配成功 (the brackets match).",
      "check 检查到单词末尾，栈为空：每个括号都找到了配对。答案是 匹配成功。"}},
    {"verdict-open",
     "check",
     8,
     {"check reaches the end of the word with {0} opening {0:bracket|brackets} still waiting, the innermost '{1}' from "
      "offset "
      "{2}: {0:it is|they are} never closed, so the answer is 匹配失败 (the brackets do not match).",
      "check 检查到单词末尾，仍有 {0} 个左括号在等待，最里面的是位置 {2} 的 '{1}'：它们始终没有闭合，所以答案是 "
      "匹配失败。"}},
    {"verdict-full",
     "check",
     9,
     {"check stopped at offset {0}, where the stack was full: the answer is 匹配失败 (the brackets do not match), "
      "and nothing after it is examined.",
      "check 停在位置 {0}，那里栈已满：答案是 匹配失败，之后的字节不再检查。"}},
    {"verdict-empty",
     "check",
     9,
     {"check stopped at offset {0}, where '{1}' found nothing to close: the answer is 匹配失败 (the brackets do "
      "not match), and nothing after it is examined.",
      "check 停在位置 {0}，那里的 '{1}' 没有可闭合的左括号：答案是 匹配失败，之后的字节不再检查。"}},
    {"verdict-mismatch",
     "check",
     9,
     {"check stopped at offset {0}, where '{1}' met '{2}': the answer is 匹配失败 (the brackets do not match), and "
      "nothing after it is examined.",
      "check 停在位置 {0}，那里的 '{1}' 遇到了 '{2}'：答案是 匹配失败，之后的字节不再检查。"}},
};

// The single pseudocode entry is named "check", the name that every step kind and both phases give
// as their function. Its lines follow check's loop, including the stop once flag turns false and
// the final isempty test.
static const Pseudocode balanceCode[] = {
    {"check",
     {"initstack(S); i = 0; flag = true\n"
      "while str[i] is not the zero byte and flag is true:\n"
      "    if str[i] is ( [ or {: if not push(S, str[i]): flag = false\n"
      "    if str[i] is ) ] or }:\n"
      "        if not pop(S, ch): flag = false\n"
      "        else if ch and str[i] are not a pair: flag = false\n"
      "    i = i + 1\n"
      "if not isempty(S): flag = false\n"
      "return flag\n",
      "initstack(S)；i = 0；flag = 真\n"
      "当 str[i] 不是零字节且 flag 为真：\n"
      "    若 str[i] 是 ( [ 或 {：若 push(S, str[i]) 失败：flag = 假\n"
      "    若 str[i] 是 ) ] 或 }：\n"
      "        若 pop(S, ch) 失败：flag = 假\n"
      "        否则若 ch 与 str[i] 不配对：flag = 假\n"
      "    i = i + 1\n"
      "若 isempty(S) 为假：flag = 假\n"
      "返回 flag\n"}},
};

// The arrays are sized by BALANCE_TEXTS and BALANCE_KINDS, so a surplus entry fails to compile. A
// missing one is left zeroed rather than reported.
const WordBook balanceBook = bookOf(balanceTexts, balanceKinds, balanceCode);
