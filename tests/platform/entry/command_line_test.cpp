// The command line that the entry builds from argv, and the tail after the program path, checked
// against what the program's tokenizer needs: each argument back whole, in the layer's ANSI text,
// naming the same file byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/command_line.h"
#include "entry/command_line_tail.h"
#include "text/codepage_1251.h"

namespace {

// The escapes of a double quote and of a tab.
#define QUOTE "\x98\x80\x80\xA2\x80"
#define TAB "\x98\x80\x80\x89\x80"

using winplat::entry::ArgumentToAnsi;
using winplat::entry::BuildCommandLine;
using winplat::entry::CommandLineTail;

struct LineCase {
    const char* name;
    std::vector<const char*> argv;
    std::string line;
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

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
        // A double quote in an argument is a character of its name, never a quote that groups.
        LineCase{"QuotesOfItsOwn",
                 {"prog", "a\"b", "\"c d\""},
                 "prog a" QUOTE "b \"" QUOTE "c d" QUOTE "\""},
        LineCase{"QuotesAndBlank", {"prog", "a \"b\""}, "prog \"a " QUOTE "b" QUOTE "\""},
        // A path cannot end the tail early or late.
        LineCase{
            "PathWithQuoteAndTab", {"/tmp/x\"y\tz/prog", "a"}, "/tmp/x" QUOTE "y" TAB "z/prog a"},
        LineCase{
            "PathWithQuoteAndBlank", {"/my \"x\"/prog", "a"}, "\"/my " QUOTE "x" QUOTE "/prog\" a"},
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
    std::string ansi;
    std::u32string characters;  // as drawn
};

void PrintTo(const ConversionCase& c, std::ostream* out) {
    *out << c.name;
}

class ConversionTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionTest, IntoAnsiTextThatNamesTheSameBytes) {
    const ConversionCase& c = GetParam();
    const std::string ansi = ArgumentToAnsi(c.in, c.codeset);
    EXPECT_EQ(ansi, c.ansi);
    EXPECT_EQ(winplat::text::CharactersOfAnsi(ansi), c.characters);
    std::string name;
    ASSERT_TRUE(winplat::text::FileNameOfAnsi(ansi, name));
    EXPECT_EQ(name, c.in);
}

constexpr char32_t kNone = winplat::text::kNoCharacter;

INSTANTIATE_TEST_SUITE_P(
    Encodings, ConversionTest,
    testing::Values(
        ConversionCase{"Ascii", "UTF-8", "a.txt", "a.txt", U"a.txt"},
        ConversionCase{"CyrillicFromUtf8", "UTF-8", "\xD0\x81\xD1\x91", "\xA8\xB8", U"Ёё"},
        ConversionCase{"EuroSign", "UTF-8", "\xE2\x82\xAC", "\x88", U"€"},
        ConversionCase{"Quote", "UTF-8", "a\"b", "a" QUOTE "b", U"a\"b"},
        // No Windows-1251 byte: one escape for each character, whatever its length.
        ConversionCase{"Latin", "UTF-8", "F\xC5\x91", "F\x98\x80\x82\xD1\x80", U"Fő"},
        ConversionCase{"Chinese", "UTF-8", "a\xE4\xB8\xAD\xE6\x96\x87z",
                       "a\x98\x81\x9C\xAD\x80\x98\x81\xCB\x87\x80z", U"a中文z"},
        ConversionCase{"Emoji", "UTF-8", "\xF0\x9F\x98\x80", "\x98\x87\xEC\x80\x80", U"😀"},
        // Valid UTF-8 is read as UTF-8 whatever the locale.
        ConversionCase{"CyrillicInAsciiLocale", "ANSI_X3.4-1968", "a\xD0\xBF", "a\xEF", U"aп"},
        ConversionCase{"CyrillicInUnknownEncoding", "NO-SUCH-CODESET", "\xD0\xBF", "\xEF", U"п"},
        // Bytes that are not UTF-8: read in the locale's encoding, each with its own bytes.
        ConversionCase{"FromKoi8", "KOI8-R", "\xC6\xC1",
                       "\x98\x80\x88\xC4\x81\x81\xC6\x98\x80\x88\xB0\x81\x81\xC1", U"фа"},
        ConversionCase{"ValidPartInUtf8Locale",
                       "UTF-8",
                       "\xD0\xBF\xFF",
                       "\xEF\x98\x80\x80\x80\x81\x81\xFF",
                       {U'п', kNone}},
        // Converters that give a character only once they have read the next byte, or several
        // characters for one byte: each byte still names itself, in its place.
        ConversionCase{"HeldBackUntilTheNextByte", "CP1255", "\xD5\xD6\xFE",
                       "\x98\x80\x8B\xF1\x81\x81\xD5\x98\x80\x8B\xF2\x81\x81\xD6"
                       "\x98\x80\xC0\x8F\x81\x81\xFE",
                       U"\u05F1\u05F2\u200F"},
        ConversionCase{"HeldBackAtTheEnd", "CP1258", "\xFC\xFD",
                       "\x98\x80\x81\xFC\x81\x81\xFC\x98\x80\x83\xB0\x81\x81\xFD", U"üư"},
        ConversionCase{"HeldBackBeforeAByteThatIsNone",
                       "CP1255",
                       "\xD5\xFF",
                       "\x98\x80\x8B\xF1\x81\x81\xD5\x98\x80\x80\x80\x81\x81\xFF",
                       {U'\u05F1', kNone}},
        // A converter that reads a byte ahead hands out the character it holds with no byte
        // of its own: every character is still shown, each with its byte, through a run of
        // other characters too.
        ConversionCase{"HeldBackAfterThreeBytes", "CP1258", "\xC0\xC0\xC0",
                       "\x98\x80\x81\xC0\x81\x81\xC0\x98\x80\x81\xC0\x81\x81\xC0"
                       "\x98\x80\x81\xC0\x81\x81\xC0",
                       U"ÀÀÀ"},
        ConversionCase{"HeldBackAfterThreeHebrewBytes", "CP1255", "\xE0\xE0\xE0",
                       "\x98\x80\x8B\xD0\x81\x81\xE0\x98\x80\x8B\xD0\x81\x81\xE0"
                       "\x98\x80\x8B\xD0\x81\x81\xE0",
                       U"\u05D0\u05D0\u05D0"},
        ConversionCase{"HeldBackAfterThreeTcvnBytes", "TCVN5712-1", "\xA4\xA4\xA4",
                       "\x98\x80\x81\xD4\x81\x81\xA4\x98\x80\x81\xD4\x81\x81\xA4"
                       "\x98\x80\x81\xD4\x81\x81\xA4",
                       U"ÔÔÔ"},
        ConversionCase{"HeldBackThroughOtherCharacters", "CP1258", "\xC0\xFF\xC0\xC0",
                       "\x98\x80\x81\xC0\x81\x81\xC0\x98\x80\x81\xFF\x81\x81\xFF"
                       "\x98\x80\x81\xC0\x81\x81\xC0\x98\x80\x81\xC0\x81\x81\xC0",
                       U"ÀÿÀÀ"},
        // A kana with a mark: two characters for two bytes, which glibc's converters hand out
        // again and again when there is room for one at a time.
        ConversionCase{"KanaWithAMarkInShiftJis", "SHIFT_JISX0213",
                       "\x83\x98"
                       "d",
                       "\x98\x80\xE1\xAD\x81\x81\x83\x98\x80\xE1\x9A\x81\x81\x98"
                       "d",
                       U"\u30AD\u309Ad"},
        ConversionCase{"KanaWithAMarkInEuc", "EUC-JISX0213",
                       "\xA5\xF7"
                       "d",
                       "\x98\x80\xE1\xAB\x81\x81\xA5\x98\x80\xE1\x9A\x81\x81\xF7"
                       "d",
                       U"\u30AB\u309Ad"},
        // A mark that combines with the letter before it: one character for the two bytes.
        ConversionCase{"CombinedWithTheNext", "CP1258",
                       "A\xCC"
                       "B",
                       "\x98\x80\x81\xC0\x81\x80\xC1\x98\x80\x80\xC2\x82\x81\xCC\x80\xC2", U"ÀB"},
        // Four characters of one byte: the first is shown.
        ConversionCase{"ManyCharactersOfOneByte", "TSCII", "\x82!", "\x98\x80\x97\xB8\x81\x81\x82!",
                       U"\u0BB8!"},
        // Bytes valid in neither: kept, one escape each, showing nothing.
        ConversionCase{"InvalidBytes",
                       "UTF-8",
                       "a\xFF\xFE"
                       "b",
                       "a\x98\x80\x80\x80\x81\x81\xFF\x98\x80\x80\x80\x81\x81\xFE"
                       "b",
                       {U'a', kNone, kNone, U'b'}},
        ConversionCase{
            "CutOffAtTheEnd", "UTF-8", "a\xD0", "a\x98\x80\x80\x80\x81\x81\xD0", {U'a', kNone}},
        ConversionCase{"AsciiLocale",
                       "ANSI_X3.4-1968",
                       "a\xFF",
                       "a\x98\x80\x80\x80\x81\x81\xFF",
                       {U'a', kNone}},
        ConversionCase{"UnknownEncoding",
                       "NO-SUCH-CODESET",
                       "a\xC6",
                       "a\x98\x80\x80\x80\x81\x81\xC6",
                       {U'a', kNone}}),
    [](const testing::TestParamInfo<ConversionCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
