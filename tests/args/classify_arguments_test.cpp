/*
 * Checks how stored tokens are told apart as switches or file names. One table looks up single
 * tokens, a second one stores whole token lists in the slots and compares the flags and name
 * pointers that the classification leaves in the program record, and a last test sends a real
 * command line through the tokenizer first. Each test resets the record, fills the option table
 * and allocates the slots it needs before it classifies anything.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "args/arg_slots.h"
#include "args/options.h"
#include "fresh_program_state.h"

namespace {

struct OptionCase {
    const char* token;
    // An index of -1 stands for a token that matches no switch.
    int index;
};

// Googletest finds this through argument-dependent lookup and prints the token; otherwise a
// failure would show the row's raw bytes.
void PrintTo(const OptionCase& row, std::ostream* out) {
    *out << '"' << row.token << '"';
}

class FindOptionTest : public testing::TestWithParam<OptionCase> {
  protected:
    void SetUp() override {
        ResetProgramState();
        // The reset empties the option table, so the table has to be filled after it.
        InitOptionTable();
    }
};

TEST_P(FindOptionTest, MatchesWholeTokenExactly) {
    EXPECT_EQ(FindOption(GetParam().token), GetParam().index);
}

// The rows with -1 include near misses: another case, a blank at either end, a token that is too
// short or too long.
INSTANTIATE_TEST_SUITE_P(
    Tokens, FindOptionTest,
    testing::Values(OptionCase{"/?", 0}, OptionCase{"-?", 1}, OptionCase{"-ns", 2},
                    OptionCase{"-ni", 3}, OptionCase{"-nn", 4}, OptionCase{"-NS", -1},
                    OptionCase{"-Ni", -1}, OptionCase{"/ns", -1}, OptionCase{"--ns", -1},
                    OptionCase{"-ns ", -1}, OptionCase{" -ns", -1}, OptionCase{"-n", -1},
                    OptionCase{"-nsx", -1}, OptionCase{"?", -1}, OptionCase{"/", -1},
                    OptionCase{"", -1}, OptionCase{"a.txt", -1}));

// Expected outcome of one classification. Names are given by the slot they must point into; 0 means
// the name stays unset.
struct ClassifyCase {
    const char* name;
    std::vector<std::string> tokens;
    bool showHelp;
    bool showResult;
    bool showVersion;
    bool showNames;
    // Stays at 2 when there are more names: with three, the first name is slot 1 and the second
    // name moves on to slot 3.
    int fileCount;
    int firstSlot;
    int secondSlot;
};

void PrintTo(const ClassifyCase& row, std::ostream* out) {
    *out << row.name;
}

// clang-format off
const ClassifyCase kClassifyCases[] = {
    //  name                    tokens                                    help   result version names  files 1st 2nd
    {"TwoNames",               {"a", "b"},                                false, true,  true,  true,  2, 1, 2},
    {"AllSwitchesFirst",       {"-ns", "-nn", "-ni", "a", "b"},           false, false, false, false, 2, 4, 5},
    {"AllSwitchesLast",        {"a", "b", "-ni", "-nn", "-ns"},           false, false, false, false, 2, 1, 2},
    {"SwitchesBetweenNames",   {"-nn", "a", "-ns", "b", "-ni"},           false, false, false, false, 2, 2, 4},
    {"HelpBetweenNames",       {"a", "-?", "b"},                          true,  true,  true,  true,  2, 1, 3},
    {"SlashHelpAlone",         {"/?"},                                    true,  true,  true,  true,  0, 0, 0},
    {"DashHelpAlone",          {"-?"},                                    true,  true,  true,  true,  0, 0, 0},
    {"DuplicateSwitches",      {"-ns", "a", "-ns", "-?", "/?", "b", "-ns"}, true, false, true,  true,  2, 2, 6},
    {"ThreeNamesLastWins",     {"a", "b", "c"},                           false, true,  true,  true,  2, 1, 3},
    {"EightNames",             {"1", "2", "3", "4", "5", "6", "7", "8"},  false, true,  true,  true,  2, 1, 8},
    {"OneName",                {"a"},                                     false, true,  true,  true,  1, 1, 0},
    {"EmptyTokenIsName",       {"", "b"},                                 false, true,  true,  true,  2, 1, 2},
    {"OnlyEmptyTokens",        {"", ""},                                  false, true,  true,  true,  2, 1, 2},
    {"UpperCaseIsName",        {"-NS", "-NI", "-NN"},                     false, true,  true,  true,  2, 1, 3},
    {"SlashAndDoubleDashNames", {"/ns", "--ns"},                          false, true,  true,  true,  2, 1, 2},
    {"SwitchWithBlankIsName",  {"-ns ", "a"},                             false, true,  true,  true,  2, 1, 2},
    {"NoTokens",               {},                                        false, true,  true,  true,  0, 0, 0},
};
// clang-format on

class ClassifyArgumentsTest : public testing::TestWithParam<ClassifyCase> {
  protected:
    void SetUp() override {
        // The reset nulls the slot pointers, so it must come before the allocation; done
        // afterwards, it would lose the blocks.
        ResetProgramState();
        InitOptionTable();
        AllocArgSlots();
        // One slot speaks for all, as a failed allocation leaves every slot null. The fatal
        // failure also keeps the test body from writing through a null pointer.
        ASSERT_NE(programState.argSlots[1], nullptr);
    }
    void TearDown() override { FreeArgSlots(); }

    // Stores the tokens in slots 1 onward as the tokenizer leaves them.
    static void StoreTokens(const std::vector<std::string>& tokens) {
        // Slot 0 holds no token, so the count starts at 1 and ends one above the last filled slot.
        programState.argCount = 1;
        for (const std::string& token : tokens) {
            // Copies the terminator too. The slot is not grown here, so a token may have at most
            // 255 characters.
            std::memcpy(programState.argSlots[programState.argCount], token.c_str(),
                        token.size() + 1);
            ++programState.argCount;
        }
    }

    // Slot 0 can stand for an unset name because no name is stored there.
    static const char* SlotOrNull(int slot) {
        return slot == 0 ? nullptr : programState.argSlots[slot];
    }
};

TEST_P(ClassifyArgumentsTest, SetsFlagsAndNames) {
    const ClassifyCase& row = GetParam();
    StoreTokens(row.tokens);

    ClassifyArguments();

    EXPECT_EQ(programState.showHelp, row.showHelp);
    EXPECT_EQ(programState.showResult, row.showResult);
    EXPECT_EQ(programState.showVersion, row.showVersion);
    EXPECT_EQ(programState.showNames, row.showNames);
    EXPECT_EQ(programState.fileCount, row.fileCount);
    // The names point into the slots themselves; nothing is copied.
    EXPECT_EQ(programState.firstFileName, SlotOrNull(row.firstSlot));
    EXPECT_EQ(programState.secondFileName, SlotOrNull(row.secondSlot));
}

INSTANTIATE_TEST_SUITE_P(Rows, ClassifyArgumentsTest, testing::ValuesIn(kClassifyCases),
                         [](const testing::TestParamInfo<ClassifyCase>& info) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique and made of letters and digits.
                             return std::string(info.param.name);
                         });

// A whole command line as a user types it, through the tokenizer into the classification.
TEST(CommandLineTest, QuotedNamesAmongSwitches) {
    ResetProgramState();
    AllocArgSlots();
    InitOptionTable();

    // The tokens land in slots 1 to 4. The quotes are dropped and the blanks inside them kept, so
    // the names are slots 2 and 4.
    SplitCommandLine(R"(-nn "C:\My Files\a.bin" -ns "b c.bin")");
    ClassifyArguments();

    EXPECT_FALSE(programState.showNames);
    EXPECT_FALSE(programState.showResult);
    EXPECT_TRUE(programState.showVersion);
    EXPECT_FALSE(programState.showHelp);
    ASSERT_EQ(programState.fileCount, 2);
    EXPECT_STREQ(programState.firstFileName, R"(C:\My Files\a.bin)");
    EXPECT_STREQ(programState.secondFileName, "b c.bin");
    FreeArgSlots();
}

}  // namespace
