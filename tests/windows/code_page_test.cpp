// Dublorex.exe on the Windows of users around the world: whatever the system's ANSI code page, each
// name opens its own file (never the one that best fit would make of it, the decoy beside it) and
// gives the verdict that `cmp -s` gives, the window reads the same, and the names are drawn with
// their own characters. Wine takes the system's code pages from the Unix locale of each process,
// so one prefix serves every code page; UTF-8 (65001) is a copy of the executable whose manifest
// asks for it, as a user may give one.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "program_screens.h"
#include "wine_test.h"

namespace {

namespace ps = program_screens;
namespace scenarios = program_scenarios;
using desktop::ScreenImage;

struct CodePage {
    const char* name;
    const char* locale;
    unsigned ansiCodePage;
    bool utf8Manifest;  // run the copy whose manifest asks for UTF-8
};

// Russian, English (C), Polish, Japanese, and UTF-8 on an English system.
const CodePage kCodePages[] = {
    {"1251", "ru_RU.UTF-8", 1251, false}, {"1252", "C.UTF-8", 1252, false},
    {"1250", "pl_PL.UTF-8", 1250, false}, {"932", "ja_JP.UTF-8", 932, false},
    {"65001", "C.UTF-8", 65001, true},
};

class CodePageTest : public WineTest {
  protected:
    std::vector<std::string> ExtraTools() const override {
        std::vector<std::string> tools = WineTest::ExtraTools();
        tools.push_back("cmp");
        return tools;
    }

    // `program` as the code page runs it: itself, or a copy whose manifest asks for UTF-8.
    std::string ProgramFor(const std::string& program, const CodePage& codePage) {
        if (!codePage.utf8Manifest)
            return program;
        std::filesystem::path copy = Scratch() / "utf8" / std::filesystem::path(program).filename();
        if (!std::filesystem::exists(copy)) {
            std::filesystem::create_directories(copy.parent_path());
            std::filesystem::copy_file(program, copy);
            auto setter = StartWindowsProgram(SET_MANIFEST_EXE, {WindowsPath(copy), UTF8_MANIFEST});
            EXPECT_EQ(setter->WaitFor(std::chrono::seconds(60)),
                      std::optional<desktop::ExitStatus>(0))
                << "the manifest was not set; see " << LogPath("wine");
        }
        return copy.string();
    }
};

TEST_F(CodePageTest, EachLocaleRunsInItsCodePage) {
    for (const CodePage& codePage : kCodePages) {
        std::filesystem::path output = Scratch() / (std::string("code-page-") + codePage.name);
        auto probe = StartWindowsProgram(ProgramFor(CODE_PAGE_PROBE_EXE, codePage),
                                         {WindowsPath(output)}, codePage.locale);
        EXPECT_EQ(probe->WaitFor(std::chrono::seconds(60)), std::optional<desktop::ExitStatus>(0))
            << codePage.name;
        EXPECT_EQ(desktop::ReadFile(output), std::to_string(codePage.ansiCodePage))
            << codePage.name;
    }
}

// The texts are drawn in the weight they have under 1251, whatever the weight of the system's own
// System font (Wine's under 949 is of normal weight, under 1251 bold).
TEST_F(CodePageTest, TextsHaveTheirWeightOfCodePage1251OnEveryCodePage) {
    std::map<std::string, std::string> weights;
    for (const auto& [codePage, locale] : {std::pair{"1251", "ru_RU.UTF-8"},
                                           {"949", "ko_KR.UTF-8"},
                                           {"932", "ja_JP.UTF-8"},
                                           {"1252", "C.UTF-8"}}) {
        std::filesystem::path output = Scratch() / (std::string("weight-") + codePage);
        auto probe = StartWindowsProgram(TEXT_WEIGHT_PROBE_EXE, {WindowsPath(output)}, locale);
        EXPECT_EQ(probe->WaitFor(std::chrono::seconds(60)), std::optional<desktop::ExitStatus>(0))
            << codePage << "; see " << LogPath("wine");
        weights[codePage] = desktop::ReadFile(output);
    }
    EXPECT_EQ(weights["1251"], "700");
    for (const char* codePage : {"949", "932", "1252"})
        EXPECT_EQ(weights[codePage], weights["1251"]) << "code page " << codePage;
}

struct File {
    const char* name;  // UTF-8, as Wine holds a Windows name on disk
    const char* contents;
};

struct NameCase {
    const char* name;
    File first, second;
    // A file beside them that a wrong conversion of a name would open instead.
    std::optional<File> decoy;
    // Whether the names differ only where best fit would make them alike: then their lines must
    // differ in pixels.
    bool lookAlike;
};
void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

// The number of pixels in which the first name's ink differs from the second's (the background's
// tiles differ from line to line).
int NameLinesDiffer(const ScreenImage& client) {
    int differing = 0;
    for (int y = 0; y < ps::kSecondNameLine.y - ps::kFirstNameLine.y; ++y)
        for (int x = ps::kFirstNameLine.x; x < ps::kClientWidth; ++x)
            differing += (client.At(x, ps::kFirstNameLine.y + y) == ps::kNamesColour) !=
                         (client.At(x, ps::kSecondNameLine.y + y) == ps::kNamesColour);
    return differing;
}

// The number of pixels in which two screens differ.
int ScreensDiffer(const ScreenImage& one, const ScreenImage& other) {
    int differing = 0;
    for (int y = 0; y < ps::kClientHeight; ++y)
        for (int x = 0; x < ps::kClientWidth; ++x)
            differing += one.At(x, y) != other.At(x, y);
    return differing;
}

// A name in a script that the System font lacks is drawn with glyphs through the system's script
// support, not as boxes: its line differs from that of a name of as many characters that no font
// has (private use). The session's prefix holds a font with Hebrew and Arabic (wine-session).
TEST_F(CodePageTest, NamesInOtherScriptsAreDrawnWithGlyphsNotBoxes) {
    const struct {
        const char* what;
        const char* name;
        const char* boxes;
    } cases[] = {
        {"Hebrew", "\u05E9\u05DC\u05D5\u05DD.txt", "\uE000\uE000\uE000\uE000.txt"},
        {"Arabic", "\u0645\u0631\u062D\u0628\u0627.txt", "\uE000\uE000\uE000\uE000\uE000.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path name = WriteFile(c.name, "the same bytes\n");
        const std::filesystem::path boxes = WriteFile(c.boxes, "the same bytes\n");
        const ScreenImage client = scenarios::VerdictThenClose(
            Runner(DUBLOREX_WINDOWS_EXE), {WindowsPath(name), WindowsPath(boxes)}, ps::kIdentical,
            c.what);
        EXPECT_GT(NameLinesDiffer(client), 20) << "the name is drawn as boxes";
    }
}

class NameCodePageTest : public CodePageTest, public testing::WithParamInterface<NameCase> {};

TEST_P(NameCodePageTest, OpensTheNamedFilesAndDrawsTheNamesOnEveryCodePage) {
    const NameCase& c = GetParam();
    std::filesystem::path first = WriteFile(c.first.name, c.first.contents);
    std::filesystem::path second = WriteFile(c.second.name, c.second.contents);
    if (c.decoy)
        WriteFile(c.decoy->name, c.decoy->contents);
    desktop::CommandResult compared =
        desktop::RunCommand({"cmp", "-s", first.string(), second.string()});
    ASSERT_TRUE(compared.status == 0 || compared.status == 1) << "cmp failed";
    const ps::Verdict& verdict = compared.status == 0 ? ps::kIdentical : ps::kDifferent;

    std::map<std::string, ScreenImage> screens;
    for (const CodePage& codePage : kCodePages) {
        SCOPED_TRACE(std::string("code page ") + codePage.name);
        ScreenImage client = scenarios::VerdictThenClose(
            Runner(ProgramFor(DUBLOREX_WINDOWS_EXE, codePage), codePage.locale),
            {WindowsPath(first), WindowsPath(second)}, verdict, codePage.name);
        if (c.lookAlike) {
            EXPECT_GT(NameLinesDiffer(client), 0) << "the two names are drawn alike";
        }
        screens[codePage.name] = client;
    }
    // The same font in every code page but the Japanese, whose System font is another: the same
    // screen, every text and name drawn alike.
    for (const char* codePage : {"1252", "1250", "65001"}) {
        EXPECT_EQ(ScreensDiffer(screens[codePage], screens["1251"]), 0)
            << "the screen of code page " << codePage << " differs from that of 1251";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameCodePageTest,
    testing::Values(
        // ł (U+0142) and l: best fit makes the first name the second.
        NameCase{"LStrokeAgainstL", {"\xC5\x82.txt", "one\n"}, {"l.txt", "two\n"}, {}, true},
        NameCase{"LStrokeBesideDecoy",
                 {"\xC5\x82"
                  "1.bin",
                  "same\n"},
                 {"a2.bin", "same\n"},
                 File{"l1.bin", "decoy\n"},
                 false},
        NameCase{"EAcuteAgainstE", {"\xC3\xA9.txt", "one\n"}, {"e.txt", "two\n"}, {}, true},
        NameCase{"UUmlautAgainstU",
                 {"\xC3\x9C"
                  "berraschung.bin",
                  "one\n"},
                 {"Uberraschung.bin", "two\n"},
                 {},
                 true},
        // "файл1.bin" and "файл2.bin".
        NameCase{"Cyrillic",
                 {"\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB"
                  "1.bin",
                  "same\n"},
                 {"\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB"
                  "2.bin",
                  "same\n"},
                 {},
                 false},
        // "中文1.bin" and "中文2.bin".
        NameCase{"Chinese",
                 {"\xE4\xB8\xAD\xE6\x96\x87"
                  "1.bin",
                  "same\n"},
                 {"\xE4\xB8\xAD\xE6\x96\x87"
                  "2.bin",
                  "same\n"},
                 {},
                 false},
        // U+1F600, outside the 16-bit plane: a surrogate pair in the name.
        NameCase{"Emoji",
                 {"\xF0\x9F\x98\x80"
                  "1.bin",
                  "same\n"},
                 {"\xF0\x9F\x98\x80"
                  "2.bin",
                  "same\n"},
                 {},
                 false}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// Two files at a path longer than MAX_PATH (260 characters), named plainly and in the \\?\ form.
TEST_F(CodePageTest, OpensFilesAtAPathLongerThanMaxPath) {
    std::filesystem::path folder = Scratch();
    while (WindowsPath(folder).size() < 300)
        folder /= std::string(60, 'd');
    std::filesystem::create_directories(folder);
    std::filesystem::path first = folder / "one.bin", second = folder / "two.bin";
    WriteFile((first.lexically_relative(Scratch())).string(), "same\n");
    WriteFile((second.lexically_relative(Scratch())).string(), "same\n");
    scenarios::VerdictThenClose(Runner(DUBLOREX_WINDOWS_EXE),
                                {WindowsPath(first), WindowsPath(second)}, ps::kIdentical, "plain");
    scenarios::VerdictThenClose(Runner(DUBLOREX_WINDOWS_EXE),
                                {"\\\\?\\" + WindowsPath(first), "\\\\?\\" + WindowsPath(second)},
                                ps::kIdentical, "long-form");
}

}  // namespace
