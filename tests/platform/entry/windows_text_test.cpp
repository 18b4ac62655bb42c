// The Windows build's turning of the wide command line into the layer's ANSI text and of that text
// back into file names and drawn characters: the same text as the Linux entry makes of the same
// name, and every name NTFS allows back as it was.
#include <gtest/gtest.h>

#include <string>

#include "entry/command_line.h"
#include "entry/windows_text.h"

namespace {

using winplat::entry::AnsiOfWide;
using winplat::entry::WideNameOfAnsi;
using winplat::entry::WideTextOfAnsi;

struct NameCase {
    const char* name;
    std::u16string wide;
};
void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

const NameCase kNames[] = {
    {"Ascii", u"C:\\data\\a b.txt"},
    {"Cyrillic", u"\u0444\u0430\u0439\u043B1.bin"},
    {"YoAndNumero", u"\u0401\u2116"},
    {"LatinOutside1251", u"\u0142.txt \u00E9 \u00DCberraschung"},
    {"Cjk", u"\u4E2D\u6587.bin"},
    {"Emoji", u"\U0001F600.txt"},
    {"ControlOf1251EscapeByte", u"\u0098"},
    {"QuotesAndTabs", u"\"a\tb\""},
    // NTFS takes any 16-bit units in a name, an unpaired surrogate too.
    {"UnpairedHigh", u"a\xD800z"},
    {"UnpairedLow", u"\xDC00"},
    {"HighAtTheEnd", u"x\xDBFF"},
    {"LowThenHigh", u"\xDC00\xD800"},
};

class WideNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(WideNameTest, ComesBackAsItWas) {
    std::u16string back;
    ASSERT_TRUE(WideNameOfAnsi(AnsiOfWide(GetParam().wide), back));
    EXPECT_EQ(back, GetParam().wide);
}

INSTANTIATE_TEST_SUITE_P(Names, WideNameTest, testing::ValuesIn(kNames),
                         [](const testing::TestParamInfo<NameCase>& info) {
                             return std::string(info.param.name);
                         });

// A name as the Windows build receives it (UTF-16) and as the Linux build does (UTF-8) is one text:
// the same bytes name the same file and show the same letters on both.
TEST(WindowsText, SameTextAsTheLinuxEntryMakesOfTheName) {
    const struct {
        std::u16string wide;
        const char* utf8;
    } cases[] = {
        {u"\u0444\u0430\u0439\u043B.txt", "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB.txt"},
        {u"\u0142.txt", "\xC5\x82.txt"},
        {u"\u4E2D\u6587", "\xE4\xB8\xAD\xE6\x96\x87"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiOfWide(c.wide), winplat::entry::ArgumentToAnsi(c.utf8, "UTF-8")) << c.utf8;
    }
}

TEST(WindowsText, CharactersOf1251AreTheirBytesAndOthersEscapes) {
    EXPECT_EQ(AnsiOfWide(u"\u0444 a\u0401"), "\xF4 a\xA8");
    // U+0142 is 98 80 82 C2 80: the character in three groups of 7 bits, no bytes of its own.
    EXPECT_EQ(AnsiOfWide(u"\u0142"), "\x98\x80\x82\xC2\x80");
    // An unpaired surrogate shows no character: each of its three bytes is an escape of its own.
    EXPECT_EQ(AnsiOfWide(u"\xD800"),
              "\x98\x80\x80\x80\x81\x81\xED"
              "\x98\x80\x80\x80\x81\x81\xA0"
              "\x98\x80\x80\x80\x81\x81\x80");
}

TEST(WindowsText, TextThatNamesNoFileOpensNothing) {
    std::u16string name;
    // The unassigned byte outside an escape.
    EXPECT_FALSE(WideNameOfAnsi("a\x98z", name));
    // An escape of a byte that starts no UTF-8 character.
    EXPECT_FALSE(WideNameOfAnsi("\x98\x80\x80\x80\x81\x81\xFF", name));
    // A lead byte cut short, and a character in more bytes than it needs.
    EXPECT_FALSE(WideNameOfAnsi("\x98\x80\x80\x80\x81\x81\xD0", name));
    EXPECT_FALSE(WideNameOfAnsi("\x98\x80\x80\x80\x82\x81\xC1\x81\x81", name));
    ASSERT_TRUE(WideNameOfAnsi("", name));
    EXPECT_EQ(name, u"");
}

TEST(WindowsText, DrawnTextShowsEachCharacterAndReplacesWhatShowsNone) {
    EXPECT_EQ(WideTextOfAnsi("\xD1\xF2\xEE\xEF"), u"\u0421\u0442\u043E\u043F");
    EXPECT_EQ(WideTextOfAnsi(AnsiOfWide(u"\U0001F600\u4E2D")), u"\U0001F600\u4E2D");
    EXPECT_EQ(WideTextOfAnsi("a\x98z"), u"a\uFFFDz");
    EXPECT_EQ(WideTextOfAnsi(AnsiOfWide(u"\xDC00")), u"\uFFFD\uFFFD\uFFFD");
}

}  // namespace
