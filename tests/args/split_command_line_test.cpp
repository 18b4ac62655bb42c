/*
 * Feeds command lines to the tokenizer and checks the count, each stored token and the slots that
 * must stay as they were. The rows are built by a function because some need very long texts. The
 * fixture allocates the slots and marks them all before each test, so a stray write shows up as a
 * lost mark, in slot 0 as well as behind the last token.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "args/arg_slots.h"
#include "fresh_program_state.h"

namespace {

// The slots come uncleared from the heap; each test fills them with this mark so that a write to a
// slot that should stay untouched shows.
constexpr char kUntouched[] = "untouched";

struct SplitCase {
    const char* name;
    std::string text;
    // One more than the number of tokens, since slot 0 is counted: two names give 3.
    int argCount;
    std::vector<std::string> tokens;
};

void PrintTo(const SplitCase& row, std::ostream* out) {
    *out << row.name;
}

std::string Repeat(char c, std::size_t count) {
    return std::string(count, c);
}

std::vector<SplitCase> SplitCases() {
    // Far above the 256 bytes a slot starts with, so storing it needs a grown block.
    const std::string longName = Repeat('x', 10000);
    const std::string quotedHalves = Repeat('y', 5000) + " " + Repeat('z', 5000);
    // Some rows fix rules that are easy to miss. A quote opening inside a word drops what came
    // before it, so a"b c" gives only b c. A token whose quote is not closed is not counted. A
    // blank at the very start gives an empty token, while a run of blanks after a word separates
    // just once. A backslash before a quote is an ordinary character.
    return {
        {"Empty", "", 1, {}},
        {"TwoNames", "a.txt b.txt", 3, {"a.txt", "b.txt"}},
        {"RunOfBlanksAndTrailingBlank", "a.txt  b.txt ", 3, {"a.txt", "b.txt"}},
        {"QuotedNameWithBlank", R"("my file.txt" b.txt)", 3, {"my file.txt", "b.txt"}},
        {"ClosingQuoteEndsToken", R"("a b"c)", 3, {"a b", "c"}},
        {"WordAfterClosingQuote", R"("a"b c)", 4, {"a", "b", "c"}},
        {"OpeningQuoteDropsWordStart", R"(a"b c"d e)", 4, {"b c", "d", "e"}},
        {"EmptyQuotesFirst", R"("" b)", 3, {"", "b"}},
        {"EmptyQuotesBetween", R"(x "" y)", 4, {"x", "", "y"}},
        {"EmptyQuotesInsideWord", R"(a""b)", 3, {"", "b"}},
        {"QuotedPairsApart", R"("a"  "b")", 3, {"a", "b"}},
        {"QuotedPairsAdjacent", R"("a""b")", 3, {"a", "b"}},
        {"QuotedTrailingBlank", R"("a ")", 2, {"a "}},
        {"TwoEmptyPairs", R"("""")", 3, {"", ""}},
        {"UnterminatedFirstWord", R"("a b)", 1, {}},
        {"UnterminatedAtWordEnd", R"(ab")", 1, {}},
        {"UnterminatedInsideWord", R"(ab"cd ef)", 1, {}},
        {"UnterminatedAfterOneToken", R"(a "b)", 2, {"a"}},
        {"UnterminatedAfterTwoTokens", R"(a b "c d)", 3, {"a", "b"}},
        {"QuotedLeadingBlank", R"(a" b")", 2, {" b"}},
        {"TabInsideWord", "a\tb c", 3, {"a\tb", "c"}},
        {"TabsAtWordEdges", "\ta\t b", 3, {"\ta\t", "b"}},
        {"SwitchAndNames", "-ns a b", 4, {"-ns", "a", "b"}},
        {"EightTokens", "1 2 3 4 5 6 7 8", 9, {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {"NinthTokenIgnored", "1 2 3 4 5 6 7 8 9", 9, {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {"TenWordsKeepEight", "1 2 3 4 5 6 7 8 9 10", 9, {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {"UnterminatedNinthIgnored",
         R"(1 2 3 4 5 6 7 8 "9)",
         9,
         {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {"LeadingBlank", " a.txt", 3, {"", "a.txt"}},
        {"QuotedInnerBlanks", R"("  in  side  " x)", 3, {"  in  side  ", "x"}},
        {"BackslashIsNoEscape", R"("C:\dir\" x)", 3, {R"(C:\dir\)", "x"}},
        {"LongestThatFits", Repeat('m', 255), 2, {Repeat('m', 255)}},
        {"OneLongerThanFits", Repeat('n', 256), 2, {Repeat('n', 256)}},
        {"LongTokenAmongShort", "a " + longName + " b", 4, {"a", longName, "b"}},
        {"LongQuotedTokenWithBlank", "\"" + quotedHalves + "\" c", 3, {quotedHalves, "c"}},
        {"LongTokenInLastSlot",
         "1 2 3 4 5 6 7 " + longName + " 9",
         9,
         {"1", "2", "3", "4", "5", "6", "7", longName}},
    };
}

class SplitCommandLineTest : public testing::TestWithParam<SplitCase> {
  protected:
    void SetUp() override {
        ResetProgramState();
        AllocArgSlots();
        for (char* slot : programState.argSlots) {
            ASSERT_NE(slot, nullptr);
            // The size includes the terminator, so the mark can be read back as a string.
            std::memcpy(slot, kUntouched, sizeof kUntouched);
        }
    }
    void TearDown() override { FreeArgSlots(); }
};

TEST_P(SplitCommandLineTest, StoresTokensInOrder) {
    const SplitCase& row = GetParam();
    SplitCommandLine(row.text.c_str());

    ASSERT_EQ(programState.argCount, row.argCount);
    // Checks the row itself; together with the count above it keeps the loop within the expected
    // tokens and the filled slots.
    ASSERT_EQ(row.tokens.size(), static_cast<std::size_t>(row.argCount - 1));
    for (std::size_t i = 0; i < row.tokens.size(); ++i) {
        EXPECT_EQ(std::string(programState.argSlots[i + 1]), row.tokens[i]) << "slot " << i + 1;
    }
    EXPECT_STREQ(programState.argSlots[0], kUntouched);
    // With nine words argCount is 9 and slot 9 must still hold its mark: the ninth word may not be
    // written there even though the slot exists.
    for (int slot = row.argCount; slot < kArgSlotCount; ++slot) {
        EXPECT_STREQ(programState.argSlots[slot], kUntouched) << "slot " << slot;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SplitCommandLineTest, testing::ValuesIn(SplitCases()),
                         [](const testing::TestParamInfo<SplitCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
