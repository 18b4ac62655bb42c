// The tail after the program path, as WinMain receives it in both builds.
#include <gtest/gtest.h>

#include "entry/command_line_tail.h"

namespace {

using winplat::entry::CommandLineTail;

struct TailCase {
    const char* commandLine;
    const char* tail;
};

class TailTest : public testing::TestWithParam<TailCase> {};

TEST_P(TailTest, SkipsTheProgramPathAndTheBlanksAround) {
    EXPECT_STREQ(CommandLineTail(GetParam().commandLine), GetParam().tail);
}

INSTANTIATE_TEST_SUITE_P(
    StartUpRules, TailTest,
    testing::Values(TailCase{"prog", ""}, TailCase{"prog a b", "a b"},
                    TailCase{"  \tprog \t a  b ", "a  b "}, TailCase{"\"my prog\" a", "a"},
                    TailCase{"\"my prog\"a", "a"},           // the closing quote ends the path
                    TailCase{"\"my prog", ""},               // a quote never closed runs to the end
                    TailCase{"\"my\tprog\" a", "prog\" a"},  // a tab ends a quoted path
                    TailCase{"prog\ta", "a"}, TailCase{"", ""},
                    TailCase{"prog \"a b\" c", "\"a b\" c"},
                    // Only blanks and tabs are blanks: bytes of 0x80 and above (Cyrillic letters
                    // in Windows-1251) and control characters are text, in the path and after it.
                    TailCase{"prog \xF4\xE0\xE9\xEB.txt b.txt", "\xF4\xE0\xE9\xEB.txt b.txt"},
                    TailCase{"C:\\\xCF\xF0\xEE\xE3\\prog.exe a b", "a b"},
                    TailCase{"prog\x1A-ns b", "b"}, TailCase{"prog \x1A-ns", "\x1A-ns"}));

}  // namespace
