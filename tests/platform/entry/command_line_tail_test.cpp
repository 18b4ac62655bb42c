// The tail after the program path, as WinMain receives it in both builds.
#include <gtest/gtest.h>

#include "entry/command_line_tail.h"

namespace {

using winplat::entry::CommandLineTail;

struct TailCase {
    const char* name;
    const char* commandLine;
    const char* tail;
};

void PrintTo(const TailCase& c, std::ostream* out) {
    *out << c.name;
}

class TailTest : public testing::TestWithParam<TailCase> {};

TEST_P(TailTest, SkipsTheProgramPathAndTheBlanksAround) {
    EXPECT_STREQ(CommandLineTail(GetParam().commandLine), GetParam().tail);
}

INSTANTIATE_TEST_SUITE_P(
    StartUpRules, TailTest,
    testing::Values(TailCase{"PathAlone", "prog", ""}, TailCase{"TwoWords", "prog a b", "a b"},
                    TailCase{"BlanksAndTabsAround", "  \tprog \t a  b ", "a  b "},
                    TailCase{"QuotedPath", "\"my prog\" a", "a"},
                    // the closing quote ends the path
                    TailCase{"WordRightAfterTheQuotedPath", "\"my prog\"a", "a"},
                    // a quote never closed runs to the end
                    TailCase{"QuoteNeverClosed", "\"my prog", ""},
                    // a tab ends a quoted path
                    TailCase{"TabInTheQuotedPath", "\"my\tprog\" a", "prog\" a"},
                    TailCase{"TabAfterThePath", "prog\ta", "a"}, TailCase{"Empty", "", ""},
                    TailCase{"QuotesAfterThePath", "prog \"a b\" c", "\"a b\" c"},
                    // Only blanks and tabs are blanks: bytes of 0x80 and above (Cyrillic letters
                    // in Windows-1251) and control characters are text, in the path and after it.
                    TailCase{"CyrillicWords", "prog \xF4\xE0\xE9\xEB.txt b.txt",
                             "\xF4\xE0\xE9\xEB.txt b.txt"},
                    TailCase{"CyrillicPath", "C:\\\xCF\xF0\xEE\xE3\\prog.exe a b", "a b"},
                    TailCase{"ControlCharacterInThePath", "prog\x1A-ns b", "b"},
                    TailCase{"ControlCharacterAfterThePath", "prog \x1A-ns", "\x1A-ns"}),
    [](const testing::TestParamInfo<TailCase>& info) { return std::string(info.param.name); });

}  // namespace
