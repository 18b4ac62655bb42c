// The two builds side by side: the same command line on the Linux build and on the Windows build
// under Wine, on the same X server, must give the same pixels wherever no text is drawn, and the
// texts in the same colours on the same lines. The fonts differ (the platform's system font, our
// layer's DejaVu), so the text lines themselves and the buttons' captions are left out of the
// pixel comparison; their colours are compared instead.
#include <gtest/gtest.h>

#include "child_process.h"
#include "program_screens.h"
#include "wine_test.h"

namespace {

namespace ps = program_screens;
using desktop::Box;
using desktop::Rgb;
using desktop::ScreenImage;

// The rows of a text line that the fonts may ink: the system font's 16-pixel cell.
constexpr int kTextRows = 16;

struct ScreenCase {
    const char* name;
    std::vector<std::string> switches;
    enum Files { kNone, kIdentical, kMissing, kEndless } files;
    bool (*ready)(const ScreenImage&);
    std::vector<ps::TextLine> lines;  // every line drawn on this screen
    std::vector<Rgb> colours;         // the colours of its texts
};
void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<ps::TextLine> HelpLines() {
    std::vector<ps::TextLine> lines;
    for (int i = 0; i < ps::kHelpLines; ++i)
        lines.push_back({20, ps::kHelpTop + 20 * i});
    return lines;
}

class BuildsCompareTest : public WineTest, public testing::WithParamInterface<ScreenCase> {
  protected:
    // Runs one build until its screen is ready, keeps the client area and closes the program.
    ScreenImage Shoot(std::unique_ptr<desktop::ChildProcess> program, const std::string& build) {
        ScreenImage client =
            ps::WaitForClient(Display(), GetParam().ready, std::chrono::seconds(60));
        Keep(client, build);
        if (auto window = desktop::FindWindow(Display(), ps::kTitle)) {
            desktop::RequestClose(Display(), window->id);
        }
        program->WaitFor(std::chrono::seconds(10));
        // Out of the way for the next program's window, whatever happened to this one.
        program->Kill();
        return client;
    }

    // Everything but the text lines and the buttons' captions.
    static bool Compared(const ScreenCase& c, int x, int y) {
        for (const ps::TextLine& line : c.lines)
            if (y >= line.y && y < line.y + kTextRows && x >= line.x - 1)
                return false;
        // A caption, centred in its 90 x 30 button, stays within the middle 74 x 18.
        for (const Box& button : {ps::kStopBox, ps::kCloseBox})
            if (x >= button.left + 8 && x < button.right - 8 && y >= button.top + 6 &&
                y < button.bottom - 6)
                return false;
        return true;
    }
};

TEST_P(BuildsCompareTest, SamePixelsOutsideTextAndSameTextColours) {
    const ScreenCase& c = GetParam();
    std::vector<std::string> linux = c.switches, windows = c.switches;
    auto add = [&](const std::filesystem::path& path) {
        linux.push_back(path.string());
        windows.push_back(WindowsPath(path));
    };
    if (c.files == ScreenCase::kIdentical) {
        add(WriteFile("one.txt", "same\n"));
        add(WriteFile("two.txt", "same\n"));
    } else if (c.files == ScreenCase::kMissing) {
        add(WriteFile("one.txt", "same\n"));
        add(Scratch() / "absent.txt");
    } else if (c.files == ScreenCase::kEndless) {
        linux.insert(linux.end(), {"/dev/zero", "/dev/zero"});
        windows.insert(windows.end(), {"Z:\\dev\\zero", "Z:\\dev\\zero"});
    }

    std::vector<std::string> argv = {DUBLOREX_BINARY};
    argv.insert(argv.end(), linux.begin(), linux.end());
    ScreenImage ours = Shoot(std::make_unique<desktop::ChildProcess>(
                                 argv, std::vector<std::string>{DisplayEntry()}, LogPath("linux")),
                             "linux");
    ScreenImage wine = Shoot(StartDublorex(windows), "windows");
    ASSERT_TRUE(c.ready(ours)) << "the Linux build did not show the screen";
    ASSERT_TRUE(c.ready(wine)) << "the Windows build did not show the screen";

    ScreenImage difference = wine;
    int differing = 0;
    Box where{ps::kClientWidth, ps::kClientHeight, 0, 0};
    for (int y = 0; y < ps::kClientHeight; ++y) {
        for (int x = 0; x < ps::kClientWidth; ++x) {
            if (!Compared(c, x, y) || ours.At(x, y) == wine.At(x, y))
                continue;
            ++differing;
            difference.Set(x, y, {0xFF, 0x00, 0xFF});
            where = {std::min(where.left, x), std::min(where.top, y), std::max(where.right, x + 1),
                     std::max(where.bottom, y + 1)};
        }
    }
    if (differing > 0)
        Keep(difference, "difference");
    EXPECT_EQ(differing, 0) << "pixels differ within x " << where.left << " to " << where.right
                            << ", y " << where.top << " to " << where.bottom
                            << " (the difference image marks them in magenta)";

    for (const ps::TextLine& line : c.lines) {
        for (Rgb colour : c.colours) {
            Box band{line.x - 1, line.y, ps::kClientWidth, line.y + kTextRows};
            EXPECT_EQ(ours.Count(band, colour) > 0, wine.Count(band, colour) > 0)
                << "text of " << desktop::ToString(colour) << " on the line at (" << line.x << ", "
                << line.y << "): Linux " << ours.Count(band, colour) << " pixels, Windows "
                << wine.Count(band, colour);
        }
    }
}

const std::vector<ps::TextLine> kResultLines = {
    ps::kStatusLine, ps::kVersionLine, ps::kFirstNameLine, ps::kSecondNameLine, ps::kMessageLine};
const std::vector<Rgb> kResultColours = {ps::kCompletedColour, ps::kNamesColour,
                                         ps::kIdentical.messageColour,
                                         ps::kNotPerformed.messageColour};

INSTANTIATE_TEST_SUITE_P(
    Screens, BuildsCompareTest,
    testing::Values(
        ScreenCase{"help", {}, ScreenCase::kNone, ps::HelpShown, HelpLines(), {ps::kHelpColour}},
        ScreenCase{
            "identical", {}, ScreenCase::kIdentical, ps::ResultShown, kResultLines, kResultColours},
        ScreenCase{"missing_quiet",
                   {"-ns", "-nn", "-ni"},
                   ScreenCase::kMissing,
                   ps::ResultShown,
                   kResultLines,
                   kResultColours},
        ScreenCase{"running",
                   {},
                   ScreenCase::kEndless,
                   ps::ComparisonRunning,
                   {ps::kWaitingLine, ps::kVersionLine, ps::kFirstNameLine, ps::kSecondNameLine},
                   {ps::kWaitingColour, ps::kNamesColour}},
        ScreenCase{"help_with_result",
                   {"-?"},
                   ScreenCase::kIdentical,
                   ps::ResultShown,
                   [] {
                       std::vector<ps::TextLine> lines = HelpLines();
                       lines.insert(lines.end(), kResultLines.begin(), kResultLines.end());
                       return lines;
                   }(),
                   {ps::kHelpColour, ps::kNamesColour, ps::kCompletedColour}}),
    [](const testing::TestParamInfo<ScreenCase>& info) { return info.param.name; });

}  // namespace
