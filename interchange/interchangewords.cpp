/*
 * Holds every word that interchange shows, in English and Chinese: texts for its pictures,
 * warnings and broken rules, one sentence for each kind of traced step, and pseudocode for the
 * four routines that the steps name. interchangeBook bundles them, and callers reach an entry
 * through the enums of interchangewords.h. The rules code reads texts[INTERCHANGE_WHY_...], and
 * linemap.cpp reads texts[INTERCHANGE_NOT_DISTANCE] and texts[INTERCHANGE_CUT_SHORT]. Braces such
 * as {1} are filled from the values array of the caller. A form such as {1:arc|arcs} gives the
 * singular and the plural for the value in that slot.
 */
#include "interchangewords.h"

static const Words interchangeTexts[INTERCHANGE_TEXTS] = {
    {"{0} arcs", "{0} 条弧"},
    {"room for {0} more\nof {1}", "还能放 {0} 个\n共 {1} 个位置"},
    {"add", "首弧"},
    {"next", "下一条"},
    {"red: what the step changed\n"
     "blue: the entries compared before it\n"
     "an arc stands for one segment end at its station; a list reads newest first\n",
     "红色：这一步改变的部分\n"
     "蓝色：在它之前比较过的项\n"
     "一条弧代表车站上的一个线路端点；弧表从最新的一条读起\n"},
    {"line {0}: '{1}' is not a distance; the records after it are ignored",
     "第 {0} 行：'{1}' 不是距离；它之后的记录都被忽略"},
    {"line {0}: the input ends inside a record; it is ignored", "第 {0} 行：输入在一条记录中间结束；这条记录被忽略"},
    {"{0} has {1} {1:arc|arcs}: a transfer station needs more than two, and only those are listed.",
     "{0} 只有 {1} 条弧：换乘站要超过两条，只列出这样的车站。"},
    {"{0} has {1} arcs, more than two, but the answer leaves it out.", "{0} 有 {1} 条弧，超过两条，答案却漏掉了它。"},
    {"{0} is not a station of the map.", "{0} 不是线路图中的车站。"},
    {"{0} has {1} arcs, but the answer says {2}: each record gives an arc to each of its two stations.",
     "{0} 有 {1} 条弧，答案却说是 {2} 条：每条记录给它的两个车站各加一条弧。"},
    {"The record on line {3} names {0} twice: it gives {0} two arcs, one for each end, so {0} has {1}, not {2}.",
     "第 {3} 行的记录两次写到 {0}：它给 {0} 两条弧，两端各一条，所以 {0} 有 {1} 条，而不是 {2} 条。"},
    {"The record on line {3} names {0} twice: it gives {0} two arcs, one for each end, so {0} has {1}, more than two, "
     "and is listed; counted once, it would have {2}.",
     "第 {3} 行的记录两次写到 {0}：它给 {0} 两条弧，两端各一条，所以 {0} 有 {1} "
     "条，超过两条，要列出；若只算一次，就只有 {2} 条。"},
    {"{0}, first named on line {2}, comes before {1}, first named on line {3}: the stations are listed in the order "
     "they were first named.",
     "{0} 第一次出现在第 {2} 行，{1} 在第 {3} 行，所以 {0} 在前：车站按第一次出现的先后列出。"},
    {"The answer orders the stations by their arcs; they are listed in the order they were first named: {0} (line "
     "{2}) before {1} (line {3}).",
     "答案按弧数给车站排序；车站应按第一次出现的先后列出：{0}（第 {2} 行）在 {1}（第 {3} 行）之前。"},
    {"The map ends with the record on line {0}: the answer reads records after it too.",
     "线路图在第 {0} 行的记录处结束：答案把它之后的记录也读了。"},
};

// Entries go in InterchangeKind order, so the repeated keys "lookup-found" and "lookup-added" stay
// apart by position. LOOKUP_FIRST and LOOKUP_FOUND_FIRST cover the empty table and a match at
// entry 0. LOOKUP_ADDED and LOOKUP_FOUND say how many entries came before. In the lookup kinds,
// {0} is the name, {1} the entry and {2} the entries compared. The GROW kinds use {0} for the
// entries held, {1} for the new room and {2} for the name being added. "Multiple of 10" matches
// the capacity of 10 that interchange() starts the table with.
static const StepKind interchangeKinds[INTERCHANGE_KINDS] = {
    {"lookup-added",
     "find_or_create_head",
     7,
     {"find_or_create_head looks for {0}: the table is empty, so {0} becomes entry 0.",
      "find_or_create_head 查找 {0}：表是空的，于是 {0} 成为第 0 项。"}},
    {"lookup-found",
     "find_or_create_head",
     3,
     {"find_or_create_head looks for {0} and compares it with the names from entry 0: entry 0 holds it. Nothing in "
      "the table changes.",
      "find_or_create_head 查找 {0}，从第 0 项起比较名字：第 0 项就是它。表不变。"}},
    {"lookup-found",
     "find_or_create_head",
     3,
     {"find_or_create_head looks for {0} and compares it with the names from entry 0: entry {1} holds it, after {2} "
      "{2:entry|entries} that {2:does|do} not. Nothing in the table changes.",
      "find_or_create_head 查找 {0}，从第 0 项起比较名字：前 {2} 项都不是，第 {1} 项就是它。表不变。"}},
    {"lookup-added",
     "find_or_create_head",
     7,
     {"find_or_create_head compares {0} with the {2} {2:entry|entries} of the table: none holds it, so it is added "
      "as entry {1}, after {2:it|them}. The table keeps the stations in the order they were first named.",
      "find_or_create_head 把 {0} 与全部 {2} 项比较：都不是它，于是把它加为第 {1} "
      "项，排在最后。表中车站按第一次出现的先后"
      "排列。"}},
    {"grow-first",
     "find_or_create_head",
     5,
     {"The table holds no entry yet: before adding {2}, find_or_create_head gives it room for {1}, as much as it "
      "was made with.",
      "表中还没有任何项：在加入 {2} 之前，find_or_create_head 给它 {1} 个位置，与最初分配的一样多。"}},
    {"grow",
     "find_or_create_head",
     5,
     {"The table holds {0} entries, a multiple of 10: before adding {2}, find_or_create_head resizes it to room for "
      "{1}. The table may move; every entry keeps its place and its arcs.",
      "表中有 {0} 项，是 10 的倍数：在加入 {2} 之前，find_or_create_head 把它扩大到 {1} 个位置。表可能搬到别处；每一项"
      "都保持原来的位置和它的弧。"}},
    {"arc",
     "add_arc",
     3,
     {"add_arc puts an arc to {1} at the front of {0}'s list: {0} now has {2} {2:arc|arcs}. A new arc always goes "
      "first, so a list reads newest first.",
      "add_arc 把一条通往 {1} 的弧放到 {0} 的弧表最前面：{0} 现在有 {2} "
      "条弧。新弧总是放在最前面，所以弧表从最新的一条读起。"}},
    {"end-input",
     "main",
     3,
     {"The input ends after {0} {0:record|records}: the map is complete.",
      "输入在 {0} 条记录之后结束：线路图读完了。"}},
    {"end-terminated",
     "main",
     4,
     {"The record on line {0} holds the word END!: the map ends there, after {1} {1:record|records}, and nothing after "
      "it is "
      "read.",
      "第 {0} 行的记录含有 END!：线路图到此结束，共 {1} 条记录，之后的内容都不读。"}},
    {"end-not-distance",
     "main",
     3,
     {"On line {0}, '{2}' stands where the record's distance should be: it is no number, so the record is ignored "
      "and the map ends after {1} {1:record|records}. Nothing after it is read.",
      "第 {0} 行，记录中应是距离的地方是 '{2}'：它不是数，于是这条记录被忽略，线路图在 {1} "
      "条记录之后结束，之后的内容都不读。"}},
    {"end-cut",
     "main",
     3,
     {"The input ends inside the record that begins on line {0}: the record is ignored, and the map ends after {1} "
      "{1:record|records}.",
      "输入在第 {0} 行开始的记录中间结束：这条记录被忽略，线路图在 {1} 条记录之后结束。"}},
    {"end-unreadable",
     "main",
     3,
     {"The input cannot be read further: the map ends after {1} {1:record|records}.",
      "输入无法继续读取：线路图在 {1} 条记录之后结束。"}},
    {"report",
     "print_transfer_stations",
     3,
     {"print_transfer_stations counts the arcs of each station, in table order, and writes each that has more than "
      "two: {0}.",
      "print_transfer_stations 按表中顺序数出每个车站的弧数，写出超过两条的车站：{0}。"}},
    {"report-none",
     "print_transfer_stations",
     3,
     {"print_transfer_stations counts the arcs of each station, in table order: none has more than two, so nothing "
      "is written.",
      "print_transfer_stations 按表中顺序数出每个车站的弧数：没有一个超过两条，所以什么也不写。"}},
};

// The pseudocode is shown beside the steps, English first. The main routine looks up station1 and
// gives it its arc before looking up station2. add_segment keeps that same order, so the steps
// follow this text. In find_or_create_head, a table that reaches 10 entries grows to 20 just
// before the 11th name is copied in. print_transfer_stations writes only counts above 2, as the
// real routine's count[j] > 2 does.
static const Pseudocode interchangeCode[] = {
    {"find_or_create_head",
     {"for i from 0 to size - 1:\n"
      "    compare name with heads[i].name, byte for byte\n"
      "    if they are equal: return heads[i]\n"
      "if size is a multiple of 10:\n"
      "    resize the table to size + 10 entries (it may move)\n"
      "copy name into heads[size]; heads[size].add = none\n"
      "size = size + 1; return heads[size - 1]\n",
      "i 从 0 到 size - 1：\n"
      "    逐字节比较 name 与 heads[i].name\n"
      "    若相等：返回 heads[i]\n"
      "若 size 是 10 的倍数：\n"
      "    把表扩大到 size + 10 项（表可能搬到别处）\n"
      "把 name 复制到 heads[size]；heads[size].add = 空\n"
      "size = size + 1；返回 heads[size - 1]\n"}},
    {"add_arc",
     {"new_arc = a new arc\n"
      "copy name into new_arc.name1; new_arc.dist = dist\n"
      "new_arc.next = head.add; head.add = new_arc\n",
      "new_arc = 新建一条弧\n"
      "把 name 复制到 new_arc.name1；new_arc.dist = dist\n"
      "new_arc.next = head.add；head.add = new_arc\n"}},
    {"main",
     {"size = 0; allocate the table with room for 10\n"
      "read a record: station1 station2 dist\n"
      "if fewer than three items were read: stop reading\n"
      "if station1 or station2 is END!: stop reading\n"
      "head1 = find_or_create_head(station1); add_arc(head1, station2, dist)\n"
      "head2 = find_or_create_head(station2); add_arc(head2, station1, dist)\n"
      "go back to reading a record\n"
      "print_transfer_stations(heads, size); free everything\n",
      "size = 0；为表分配 10 个位置\n"
      "读一条记录：station1 station2 dist\n"
      "若读到的不足三项：停止读取\n"
      "若 station1 或 station2 是 END!：停止读取\n"
      "head1 = find_or_create_head(station1)；add_arc(head1, station2, dist)\n"
      "head2 = find_or_create_head(station2)；add_arc(head2, station1, dist)\n"
      "回去再读一条记录\n"
      "print_transfer_stations(heads, size)；释放全部内存\n"}},
    {"print_transfer_stations",
     {"for i from 0 to size - 1:\n"
      "    count = the arcs in heads[i]'s list\n"
      "    if count > 2: write heads[i].name and count\n",
      "i 从 0 到 size - 1：\n"
      "    count = heads[i] 的弧表中弧的条数\n"
      "    若 count > 2：写出 heads[i].name 和 count\n"}},
};

// bookOf joins the three tables into the one book that the header declares extern. The rules code
// and the warnings of linemap.cpp both reach their words through this object.
const WordBook interchangeBook = bookOf(interchangeTexts, interchangeKinds, interchangeCode);
