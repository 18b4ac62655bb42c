// The real dublorex binary on Xvfb screens of 8, 16 and 24 bits: the help screen's pixels, read
// back through the window's own visual and colormap, are the surface's colours (the reference
// picture of the help screen) exactly at 24 bits and within the visual's precision below. An 8-bit
// screen's default visual is PseudoColor, whose colour masks are 0: drawn by masks, all black.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "linux_program_test.h"
#include "program_scenarios.h"

namespace {

namespace ps = program_screens;
namespace scenarios = program_scenarios;

bool Near(desktop::Rgb shown, desktop::Rgb wanted, desktop::Rgb precision) {
    return std::abs(shown.r - wanted.r) <= precision.r &&
           std::abs(shown.g - wanted.g) <= precision.g &&
           std::abs(shown.b - wanted.b) <= precision.b;
}

int Differing(const desktop::ScreenImage& shown, const desktop::ScreenImage& wanted,
              desktop::Rgb precision) {
    if (shown.Width() != wanted.Width() || shown.Height() != wanted.Height())
        return wanted.Width() * wanted.Height();
    int differing = 0;
    for (int y = 0; y < wanted.Height(); ++y)
        for (int x = 0; x < wanted.Width(); ++x)
            differing += Near(shown.At(x, y), wanted.At(x, y), precision) ? 0 : 1;
    return differing;
}

struct DepthCase {
    int depth;
    bool exact;
};

void PrintTo(const DepthCase& c, std::ostream* out) {
    *out << c.depth << "Bits";
}

class ScreenDepthE2eTest : public desktop::LinuxProgramTest,
                           public testing::WithParamInterface<DepthCase> {
  protected:
    int ScreenDepth() const override { return GetParam().depth; }
};

TEST_P(ScreenDepthE2eTest, HelpScreenShowsTheSurfacesColours) {
    std::optional<desktop::ScreenImage> wanted =
        desktop::ScreenImage::Load(DUBLOREX_SOURCE_DIR "/tests/screens/references/help.png");
    ASSERT_TRUE(wanted.has_value());
    scenarios::ProgramRunner runner = Runner();
    auto program = runner.start({});
    std::optional<desktop::WindowPlace> window =
        desktop::WaitForWindow(Display(), ps::kTitle, scenarios::kScreenTimeout);
    ASSERT_TRUE(window.has_value());
    std::optional<desktop::Rgb> precision = desktop::VisualPrecision(Display(), window->id);
    ASSERT_TRUE(precision.has_value()) << "the window's visual is not TrueColor";
    if (GetParam().exact) {
        EXPECT_EQ(*precision, (desktop::Rgb{0, 0, 0}));
    }

    // The first paint reaches the screen when the program goes idle.
    desktop::ScreenImage shown;
    int differing = -1;
    auto deadline = std::chrono::steady_clock::now() + scenarios::kScreenTimeout;
    while (differing != 0 && std::chrono::steady_clock::now() < deadline) {
        shown = desktop::ReadWindowColours(Display(), window->id);
        differing = Differing(shown, *wanted, *precision);
        if (differing != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!shown.Empty())
        Keep(shown, "help");
    EXPECT_EQ(differing, 0) << "pixels beyond the visual's precision of " << int(precision->r)
                            << ", " << int(precision->g) << ", " << int(precision->b);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenDepthE2eTest,
                         testing::Values(DepthCase{8, false}, DepthCase{16, false},
                                         DepthCase{24, true}),
                         [](const testing::TestParamInfo<DepthCase>& info) {
                             return std::to_string(info.param.depth) + "Bits";
                         });

}  // namespace
