// Every file a Linux user names is the file compared, whatever its name holds and whatever the
// locale: the arguments go through the entry's command line under each locale, the real program
// runs on the headless display, and its verdict must be what `cmp -s` says of the same two files.
// Beside each pair lie decoys named as a lossy conversion would name them ('?' for every character
// without a Windows-1251 byte, quotes taken as the command line's own), holding contents that give
// the other verdict. The names drawn must show their real characters, the face's default character
// for those it has none of and for a byte that is no character.
//
// Locales whose converter holds a character back until it has read the next byte, or gives
// several characters for one byte, are generated for the run into a folder of the tests' own
// (LOCPATH): the fixture hardening.locales makes them once before the cases that need them.
#include <langinfo.h>
#include <spawn.h>
#include <sys/wait.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "core/layer_lock.h"
#include "core/surface.h"
#include "entry/command_line.h"
#include "entry/command_line_tail.h"
#include "screen_test_support.h"
#include "shell/resource_ids.h"
#include "text/codepage_1251.h"
#include "text/text_renderer.h"

extern char** environ;

namespace screentest {
namespace {

constexpr char32_t kNone = winplat::text::kNoCharacter;

struct NameCase {
    const char* name;
    std::string first;
    std::string second;
    bool identical;  // what the two files hold
    std::vector<std::string> decoys;
    std::u32string firstShown;  // the characters drawn; kNone for a byte that is no character
    std::u32string secondShown;
};

const NameCase kNameCases[] = {
    {"cyrillic", "файл1", "файл2", false, {"????1", "????2"}, U"файл1", U"файл2"},
    {"latin_outside_1251",
     "Főtanúsítvány.txt",
     "ő.txt",
     true,
     {"F?tan?s?tv?ny.txt", "?.txt"},
     U"Főtanúsítvány.txt",
     U"ő.txt"},
    {"chinese", "文件A", "文件B", true, {"??A", "??B"}, U"文件A", U"文件B"},
    {"emoji", "😀.txt", "😀2.txt", true, {"?.txt", "?2.txt"}, U"😀.txt", U"😀2.txt"},
    // The lossy form of the first is the second, a real file of its own.
    {"literal_question_mark", "文?", "??", false, {}, U"文?", U"??"},
    {"byte_ff_not_utf8",
     "\xFF"
     "A",
     "\xFF"
     "B",
     true,
     {"?A", "?B"},
     {kNone, U'A'},
     {kNone, U'B'}},
    // What the tokenizer made of these when their quotes grouped.
    {"double_quotes", "a\"b", "c\"d", true, {"b c", "d"}, U"a\"b", U"c\"d"},
    {"double_quotes_and_blanks", "my \"x\" y", "a\"b", true, {"my", "y"}, U"my \"x\" y", U"a\"b"},
    {"chinese_of_one_length", "日本.txt", "中国.txt", false, {"??.txt"}, U"日本.txt", U"中国.txt"},
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

const char* const kLocales[] = {"C.UTF-8", "ru_RU.UTF-8", "C"};

// A pair of names in a generated locale; the decoys are what the bytes named when each character
// that the converter gave without a byte of its own went in as a byte sequence of its own (UTF-8),
// and the second name ends on a character held back to the end.
struct LocaleCase {
    const char* locale;  // in the folder DUBLOREX_TEST_LOCALES
    NameCase names;
};

const LocaleCase kLocaleCases[] = {
    {"yi_US.CP1255",
     {"yiddish_ligatures",
      "\xD5\xD6\xFE",
      "\xD5\xD6",
      true,
      {"\xD5\xD6\xD7\xB2\xFE"},
      U"\u05F1\u05F2\u200F",
      U"\u05F1\u05F2"}},
    {"vi_VN.CP1258",
     {"vietnamese_cp1258",
      "\xFC\xFD\xFE",
      "\xFC\xFD",
      true,
      {"\xFC\xFD\xC6\xB0\xFE"},
      U"\u00FC\u01B0\u20AB",
      U"\u00FC\u01B0"}},
    {"vi_VN.TCVN5712-1",
     {"vietnamese_tcvn",
      "\xF3\xFD\xFF",
      "\xF3\xFD",
      true,
      {"\xF3\xFD\xC3\xBD\xFF"},
      U"\u00FA\u00FD\u1ED0",
      U"\u00FA\u00FD"}},
    // One byte, three or four characters: the first is drawn.
    {"ta_IN.TSCII",
     {"tamil_tscii",
      "\x82!",
      "\x87\x87",
      true,
      {"\x82\xE0\xAF\x8D\xE0\xAE\xB0\xE0\xAF\x80!", "\x87\xE0\xAF\x8D\xE0\xAE\xB7\x87"},
      U"\u0BB8!",
      U"\u0B95\u0B95"}},
};

void PrintTo(const LocaleCase& c, std::ostream* out) {
    *out << c.names.name;
}

// The result code that `cmp -s` gives for the two files.
int CmpVerdict(const std::string& first, const std::string& second) {
    const char* argv[] = {"cmp", "-s", first.c_str(), second.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "cmp", nullptr, nullptr, const_cast<char* const*>(argv), environ) !=
        0) {
        ADD_FAILURE() << "cannot run cmp";
        return -1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    switch (WIFEXITED(status) ? WEXITSTATUS(status) : -1) {
        case 0:
            return ResultIdentical;
        case 1:
            return ResultDifferent;
        default:
            return ResultNotPerformed;
    }
}

// Which pixels of the 20-pixel line at `top` have `colour`.
std::vector<bool> InkOfLine(const Picture& picture, int top, std::uint32_t colour) {
    std::vector<bool> ink;
    for (int y = top; y < top + 20; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            ink.push_back(picture.At(x, y) == colour);
        }
    }
    return ink;
}

// The ink of `characters` drawn by the layer's font at (20, 0) of a line as wide as `picture`.
std::vector<bool> ExpectedInk(const std::u32string& characters, const Picture& picture) {
    std::string text;
    for (char32_t character : characters) {
        // An escape that shows the character, whatever file name it stands for.
        winplat::text::AppendEscape(character, "x", text);
    }
    winplat::LayerLock lock;
    winplat::Surface line(picture.width, 20, 0);
    winplat::text::DrawText1251(line, 20, 0, text.data(), static_cast<int>(text.size()),
                                kNamesColour, false, 0, RECT{0, 0, picture.width, 20});
    Picture drawn{picture.width, 20, {}};
    for (int y = 0; y < 20; ++y) {
        drawn.pixels.insert(drawn.pixels.end(), line.Row(y), line.Row(y) + picture.width);
    }
    return InkOfLine(drawn, 0, kNamesColour);
}

class FileNames : public ScreenTest {
  protected:
    void TearDown() override {
        ScreenTest::TearDown();
        std::setlocale(LC_ALL, "C");
    }

    // Runs the program on the names of `c` as the entry makes them under `locale`, beside their
    // decoys, and checks the verdict, the names stored and the names drawn.
    void ExpectTheNamedFilesCompared(const NameCase& c, const char* locale);
};

void FileNames::ExpectTheNamedFilesCompared(const NameCase& c, const char* locale) {
    ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << "locale " << locale << " is missing";
    MakeFile(c.first, c.identical ? "the same bytes\n" : "the first file\n");
    MakeFile(c.second, c.identical ? "the same bytes\n" : "the second file\n");
    for (std::size_t i = 0; i < c.decoys.size(); ++i) {
        MakeFile(c.decoys[i], c.identical ? "decoy " + std::to_string(i) + "\n" : "decoy\n");
    }
    const int expected = CmpVerdict(c.first, c.second);
    ASSERT_EQ(expected, c.identical ? ResultIdentical : ResultDifferent);

    const char* argv[] = {"/usr/bin/dublorex", c.first.c_str(), c.second.c_str()};
    const std::string line = winplat::entry::BuildCommandLine(3, argv, nl_langinfo(CODESET));
    Program& program = Start(winplat::entry::CommandLineTail(line.c_str()));
    WaitVerdict();
    EXPECT_EQ(programState.compareResult, expected);
    ASSERT_EQ(programState.fileCount, 2);
    std::string name;
    EXPECT_TRUE(winplat::text::FileNameOfAnsi(programState.firstFileName, name));
    EXPECT_EQ(name, c.first);
    EXPECT_TRUE(winplat::text::FileNameOfAnsi(programState.secondFileName, name));
    EXPECT_EQ(name, c.second);
    const Picture shown = Shown();
    EXPECT_TRUE(InkOfLine(shown, 60, kNamesColour) == ExpectedInk(c.firstShown, shown))
        << "the first name is not drawn with its own characters";
    EXPECT_TRUE(InkOfLine(shown, 80, kNamesColour) == ExpectedInk(c.secondShown, shown))
        << "the second name is not drawn with its own characters";

    ASSERT_TRUE(program.ClickControl(IDC_CLOSE));
    EXPECT_EQ(program.WaitExit(), 0);
}

class FileNameTest : public FileNames,
                     public testing::WithParamInterface<std::tuple<NameCase, const char*>> {};

TEST_P(FileNameTest, TheNamedFilesAreCompared) {
    const auto& [c, locale] = GetParam();
    ExpectTheNamedFilesCompared(c, locale);
}

class GeneratedLocaleTest : public FileNames, public testing::WithParamInterface<LocaleCase> {
  protected:
    void SetUp() override {
        FileNames::SetUp();
        setenv("LOCPATH", DUBLOREX_TEST_LOCALES, 1);
    }
    void TearDown() override {
        FileNames::TearDown();
        unsetenv("LOCPATH");
    }
};

TEST_P(GeneratedLocaleTest, TheNamedFilesAreCompared) {
    ExpectTheNamedFilesCompared(GetParam().names, GetParam().locale);
}

INSTANTIATE_TEST_SUITE_P(Locales, GeneratedLocaleTest, testing::ValuesIn(kLocaleCases),
                         [](const testing::TestParamInfo<LocaleCase>& info) {
                             return std::string(info.param.names.name);
                         });

INSTANTIATE_TEST_SUITE_P(Names, FileNameTest,
                         testing::Combine(testing::ValuesIn(kNameCases),
                                          testing::ValuesIn(kLocales)),
                         [](const testing::TestParamInfo<FileNameTest::ParamType>& info) {
                             std::string locale = std::get<1>(info.param);
                             for (char& c : locale) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return std::string(std::get<0>(info.param).name) + "_" + locale;
                         });

}  // namespace
}  // namespace screentest
