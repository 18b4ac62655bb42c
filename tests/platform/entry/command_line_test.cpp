// The command line that the entry builds from argv, and the tail after the program path, checked
// against what the program's tokenizer needs: each argument back whole, in Windows-1251.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/command_line.h"
#include "entry/command_line_tail.h"

namespace {

using winplat::entry::BuildCommandLine;
using winplat::entry::CommandLineTail;
using winplat::entry::To1251;

struct LineCase {
    const char* name;
    std::vector<const char*> argv;
    std::string line;
};

class LineTest : public testing::TestWithParam<LineCase> {};

TEST_P(LineTest, QuotesWhatHoldsBlanksAndKeepsTheRest) {
    const LineCase& c = GetParam();
    EXPECT_EQ(BuildCommandLine(static_cast<int>(c.argv.size()), c.argv.data(), "UTF-8"), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, LineTest,
    testing::Values(
        LineCase{"NoArguments", {"/usr/bin/prog"}, "/usr/bin/prog"},
        LineCase{"Plain", {"prog", "a.txt", "b.txt"}, "prog a.txt b.txt"},
        LineCase{"Blank", {"prog", "my file.txt", "b"}, "prog \"my file.txt\" b"},
        LineCase{"Tab", {"prog", "a\tb"}, "prog \"a\tb\""},
        LineCase{"Empty", {"prog", "", "b"}, "prog \"\" b"},
        LineCase{"Switches", {"prog", "-ns", "/?"}, "prog -ns /?"},
        LineCase{"PathWithBlank", {"/opt/my apps/prog", "a"}, "\"/opt/my apps/prog\" a"},
        // Quotes in an argument are its own grouping, handed on as written.
        LineCase{"QuotesOfItsOwn", {"prog", "a\"b", "\"c d\""}, "prog a\"b \"c d\""},
        LineCase{"QuotesAndBlank", {"prog", "a \"b\""}, "prog a \"b\""},
        // A path cannot end the tail early or late.
        LineCase{"PathWithQuoteAndTab", {"/tmp/x\"y\tz/prog", "a"}, "/tmp/x?y?z/prog a"},
        // UTF-8 in, Windows-1251 out.
        LineCase{"Cyrillic",
                 {"prog", "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82.txt"},
                 "prog \xEF\xF0\xE8\xE2\xE5\xF2.txt"}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(CommandLine, EveryArgumentComesBackAsOneTailWord) {
    std::vector<const char*> argv = {"/path with blank/prog", "a b", "", "c", "d\te"};
    std::string line = BuildCommandLine(static_cast<int>(argv.size()), argv.data(), "UTF-8");
    EXPECT_STREQ(CommandLineTail(line.c_str()), "\"a b\" \"\" c \"d\te\"");
}

struct ConversionCase {
    const char* name;
    const char* codeset;
    std::string in;
    std::string out;
};

class ConversionTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionTest, IntoWindows1251) {
    EXPECT_EQ(To1251(GetParam().in, GetParam().codeset), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, ConversionTest,
    testing::Values(
        ConversionCase{"Ascii", "UTF-8", "a.txt", "a.txt"},
        ConversionCase{"CyrillicFromUtf8", "UTF-8", "\xD0\x81\xD1\x91", "\xA8\xB8"},  // Ёё
        ConversionCase{"EuroSign", "UTF-8", "\xE2\x82\xAC", "\x88"},
        // No Windows-1251 form: one '?' for each character, whatever its length.
        ConversionCase{"Chinese", "UTF-8", "a\xE4\xB8\xAD\xE6\x96\x87z", "a??z"},
        ConversionCase{"Emoji", "UTF-8", "\xF0\x9F\x98\x80", "?"},
        // Bytes that are not UTF-8 at all: one '?' each.
        ConversionCase{"InvalidBytes", "UTF-8",
                       "a\xFF\xFE"
                       "b",
                       "a??b"},
        ConversionCase{"CutOffAtTheEnd", "UTF-8", "a\xD0", "a?"},
        ConversionCase{"FromKoi8", "KOI8-R", "\xF0\xD2\xCF\xC2\xC1", "\xCF\xF0\xEE\xE1\xE0"},
        ConversionCase{"AsciiLocale", "ANSI_X3.4-1968", "a\xD0\xBF", "a??"},
        ConversionCase{"UnknownEncoding", "NO-SUCH-CODESET", "ab\xD0\xBF", "ab??"}),
    [](const testing::TestParamInfo<ConversionCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
