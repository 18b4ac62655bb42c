// The Linux build, the real dublorex binary on Xvfb, used as a person would: no window manager, so
// the test sends the close box's request itself.
#include <gtest/gtest.h>

#include "core/layer_lock.h"
#include "core/surface.h"
#include "linux_program_test.h"
#include "program_scenarios.h"
#include "program_screens.h"
#include "text/text_renderer.h"

namespace {

namespace ps = program_screens;
namespace scenarios = program_scenarios;

using desktop::LinuxProgramTest;

TEST_F(LinuxProgramTest, WithoutArgumentsShowsHelpAndCloseEndsWithZero) {
    scenarios::HelpScreenThenClose(Runner());
}

using scenarios::VerdictCase;

class LinuxVerdictTest : public LinuxProgramTest,
                         public testing::WithParamInterface<VerdictCase> {};

TEST_P(LinuxVerdictTest, ShowsVerdictAndCloseEndsWithZero) {
    const VerdictCase& c = GetParam();
    std::filesystem::path first = WriteFile(c.firstName, c.firstContents);
    std::filesystem::path second = Scratch() / c.secondName;
    if (c.secondContents)
        WriteFile(c.secondName, c.secondContents);
    scenarios::VerdictThenClose(Runner(), {first.string(), second.string()}, *c.verdict, c.name);
}

INSTANTIATE_TEST_SUITE_P(Files, LinuxVerdictTest, testing::ValuesIn(scenarios::kVerdictCases),
                         scenarios::VerdictCaseName);

TEST_F(LinuxProgramTest, StopDuringEndlessComparisonShowsAbortedScreen) {
    scenarios::StopThenClose(Runner(), "/dev/zero");
}

TEST_F(LinuxProgramTest, CloseBoxDuringComparisonEndsAtOnceWithZero) {
    scenarios::CloseBoxDuringComparison(Runner(), "/dev/zero");
}

// The exact purple pixels of a name line: the ink of the line's text.
std::vector<bool> NameInk(const desktop::ScreenImage& client, int top) {
    std::vector<bool> ink;
    for (int y = top; y < top + 20; ++y)
        for (int x = 0; x < ps::kClientWidth; ++x)
            ink.push_back(client.At(x, y) == ps::kNamesColour);
    return ink;
}

// The ink of `text1251` drawn by the layer's font at (20, 0) of a line.
std::vector<bool> ExpectedInk(const std::string& text1251) {
    winplat::LayerLock lock;
    winplat::Surface line(ps::kClientWidth, 20, 0);
    winplat::text::DrawText1251(line, 20, 0, text1251.data(), static_cast<int>(text1251.size()),
                                ps::kNamesColour, false, 0, RECT{0, 0, ps::kClientWidth, 20});
    std::vector<bool> ink;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < ps::kClientWidth; ++x)
            ink.push_back(line.Pixel(x, y) == ps::kNamesColour);
    return ink;
}

TEST_F(LinuxProgramTest, CyrillicNameIsComparedAndDrawnInCyrillic) {
    // "файл.txt" in UTF-8 on disk; the program holds and draws it in Windows-1251.
    std::filesystem::path first = WriteFile("\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB.txt", "\xD0\x96\n");
    std::filesystem::path second = WriteFile("copy.txt", "\xD0\x96\n");
    desktop::ScreenImage client = scenarios::VerdictThenClose(
        Runner(), {first.string(), second.string()}, ps::kIdentical, "cyrillic");
    if (client.Empty())
        return;
    std::string expected = Scratch().string() + "/\xF4\xE0\xE9\xEB.txt";
    EXPECT_TRUE(NameInk(client, ps::kFirstNameLine.y) == ExpectedInk(expected))
        << "the first name is not drawn as " << Scratch().string() << "/<ф а й л>.txt";
}

}  // namespace
