/*
 * Checks, through value-parameterized GoogleTest suites, that check answers whether the brackets
 * of a string match, called in three ways. Check passes a C string. Scan passes a bytesource whose
 * more callback, nextPiece, hands out the pieces of a Pieces value and counts them, so the test
 * also sees how far the string was read. Watched passes a checkwatch whose see callback writes
 * each reported step into a vector of strings, which is compared whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check.h"
#include "test_support.h"

using namespace std::string_literals;

namespace {

struct CheckCase {
    const char *name;
    std::string str;
    bool matches;
};

class Check : public testing::TestWithParam<CheckCase> {};

TEST_P(Check, DecidesWhetherBracketsMatch)
{
    EXPECT_EQ(check(GetParam().str.c_str()), GetParam().matches);
}

// The Thirty cases fix the limit: thirty brackets may be pending at once, and a thirty-first open
// one fails even though it would be closed later. ManyInAllFewPending shows the limit is on depth,
// not on the number of brackets: 240 come before the 30-deep run. In the Gbk cases, the byte after
// 0xB0 is still taken as a bracket on its own.
INSTANTIATE_TEST_SUITE_P(
    Strings, Check,
    testing::Values(CheckCase{"Empty", "", true}, CheckCase{"NoBrackets", "abc", true},
                    CheckCase{"AngleBracketsAreNoBrackets", "<a>>", true},
                    CheckCase{"BracketsAmongLetters", "a(b)c", true}, CheckCase{"ClosingFirst", ")(", false},
                    CheckCase{"Crossed", "([)]", false}, CheckCase{"WrongKind", "(]", false},
                    CheckCase{"LeftOpen", "((", false}, CheckCase{"Sequenced", "([]{})", true},
                    CheckCase{"Nested", "{[()]}", true},
                    CheckCase{"ThirtyPending", repeat("(", 30) + repeat(")", 30), true},
                    CheckCase{"ThirtyOnePending", repeat("(", 31) + repeat(")", 31), false},
                    CheckCase{"ThirtyPendingOfMixedKinds", repeat("([{", 10) + repeat("}])", 10), true},
                    CheckCase{"ManyInAllFewPending", repeat("{[()]}", 40) + repeat("(", 30) + repeat(")", 30), true},
                    CheckCase{"GbkTrailByteIsABracket", "\xB0\x5B", false},
                    CheckCase{"GbkTrailByteClosedLater", "\xB0\x5B]", true}),
    CaseName());

// Hands out a string in the pieces listed, as a word is read.
struct Pieces {
    std::vector<std::string> pieces;
    // Index of the next piece to look at; only nextPiece advances it.
    size_t next = 0;
    size_t asked = 0; // pieces handed out
};

// Skips empty pieces before handing one out, so a zero-length piece is never returned and never
// counted in asked. Returns false once every piece is used. For {"([", "", "])"} the calls hand
// out "([" then "])", and asked ends at 2.
bool nextPiece(void *context, const char **piece, size_t *n)
{
    auto *p = static_cast<Pieces *>(context);
    while (p->next < p->pieces.size() && p->pieces[p->next].empty())
        p->next++;
    if (p->next == p->pieces.size())
        return false;
    *piece = p->pieces[p->next].data();
    *n = p->pieces[p->next].size();
    p->next++;
    p->asked++;
    return true;
}

// What a watched check told: each step as "OFFSET BRACKET STEP PENDING",
// then "verdict RESULT PENDING".
void see(void *context, const bracketseen *seen)
{
    // Indexed by seen->step, so the order of names must follow the step values; a BRACKET_VERDICT
    // step is handled apart and never looks a name up.
    static const char *const names[] = {"push", "pop", "full", "empty", "mismatch", "verdict"};
    auto *told = static_cast<std::vector<std::string> *>(context);
    // top is the index of the topmost pending bracket, so top + 1 bytes of data are the stack from
    // bottom to top. With nothing pending the length is 0 and pending is empty, which is why many
    // expected lines end in a space.
    std::string pending(seen->S->data, static_cast<size_t>(seen->S->top + 1));
    if (seen->step == BRACKET_VERDICT)
        told->push_back("verdict "s + (seen->result ? "match " : "fail ") + pending);
    else
        told->push_back(std::to_string(seen->offset) + " " + seen->bracket + " " + names[seen->step] + " " + pending);
}

// The string may arrive in pieces; the answer is the one for the whole,
// and no piece is asked for once a bracket has failed the check.
struct ScanCase {
    const char *name;
    std::vector<std::string> pieces;
    bool matches;
    size_t asked;
};

class Scan : public testing::TestWithParam<ScanCase> {};

TEST_P(Scan, PiecesGiveTheAnswerOfTheWhole)
{
    Pieces pieces{GetParam().pieces};
    const bytesource src = {.more = nextPiece, .context = &pieces, .start = 0};
    EXPECT_EQ(check(&src), GetParam().matches);
    // asked shows where reading stopped. In FailureIsFinal the ')' fails at once and the "()"
    // piece is never taken. In ZeroByteEndsTheString the zero byte inside the first piece ends the
    // string, so the later ")" that would unbalance it is not read.
    EXPECT_EQ(pieces.asked, GetParam().asked);
}

INSTANTIATE_TEST_SUITE_P(Pieces, Scan,
                         testing::Values(ScanCase{"NestingAcrossPieces", {"([", "", "])"}, true, 2},
                                         ScanCase{"FailureIsFinal", {")", "()"}, false, 1},
                                         ScanCase{"OverflowIsFinal", {repeat("(", 31), repeat(")", 31)}, false, 1},
                                         ScanCase{"ZeroByteEndsTheString", {"()\0)"s, ")"}, true, 1},
                                         ScanCase{"ZeroByteLeavesPendingOpen", {"(\0)"s}, false, 1},
                                         ScanCase{"Nothing", {}, true, 0}),
                         CaseName());

// Each bracket examined is told, with the stack after it, and the verdict
// last; nothing after the step that fails the check is examined.
struct StepCase {
    const char *name;
    std::string str;
    std::vector<std::string> told;
};

class Watched : public testing::TestWithParam<StepCase> {};

TEST_P(Watched, TellsEachStepAndTheVerdict)
{
    std::vector<std::string> told;
    const checkwatch watch = {.see = see, .context = &told};
    // The return value is not checked here; the last told line carries the verdict.
    check(GetParam().str.c_str(), &watch);
    EXPECT_EQ(told, GetParam().told);
}

INSTANTIATE_TEST_SUITE_P(
    Strings, Watched,
    testing::Values(StepCase{"Matched", "(a)", {"0 ( push (", "2 ) pop ", "verdict match "}},
                    StepCase{"NothingPending", ")(", {"0 ) empty ", "verdict fail "}},
                    StepCase{"OtherPair", "([)]", {"0 ( push (", "1 [ push ([", "2 ) mismatch (", "verdict fail ("}},
                    StepCase{"LeftOpen", "((", {"0 ( push (", "1 ( push ((", "verdict fail (("}},
                    StepCase{"ZeroByteEnds", "(\0)"s, {"0 ( push (", "verdict fail ("}},
                    StepCase{"Full", repeat("(", 31) + ")",
                             [] {
                                 std::vector<std::string> v;
                                 v.reserve(32);
                                 // Thirty pushes at offsets 0 to 29 fill the stack. The '(' at
                                 // offset 30 is reported as full with the thirty still pending,
                                 // and the ')' at 31 is never examined.
                                 for (int i = 0; i < 30; i++)
                                     v.push_back(std::to_string(i) + " ( push " +
                                                 repeat("(", static_cast<size_t>(i) + 1));
                                 v.push_back("30 ( full " + repeat("(", 30));
                                 v.push_back("verdict fail " + repeat("(", 30));
                                 return v;
                             }()}),
    CaseName());

} // namespace
