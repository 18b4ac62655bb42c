// The Linux program on a Wayland desktop without X (DISPLAY empty): weston's headless backend for
// the screens, each the same pixels as the X11 window shows, at scale 1 and, on an output of scale
// 2, drawn at 2 (the X11 picture doubled, the letters finer); weston nested in Xvfb for the user's
// clicks and keys on the buttons and the title bar's close box; the compositor killed under the
// program.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "client_on_screen.h"
#include "linux_program_test.h"
#include "program_scenarios.h"
#include "weston.h"

namespace {

namespace ps = program_screens;
namespace scenarios = program_scenarios;
using desktop::ScreenImage;
using wayland_testing::ShownClient;
using wayland_testing::Weston;

std::string SuiteLog(const std::string& what) {
    std::filesystem::create_directories(DESKTOP_SCREENSHOT_DIR);
    return std::string(DESKTOP_SCREENSHOT_DIR) + "/" + what + ".log";
}

// The tests' program on a Wayland compositor, beside the X server that DesktopTest runs for the
// X11 pictures to compare with.
class WaylandProgramTest : public desktop::LinuxProgramTest {
  protected:
    std::vector<std::string> ExtraTools() const override {
        return {"weston", "weston-screenshooter"};
    }

    // Starts the program on `weston`, with no X display to fall back on. The scale is the
    // output's unless `environment` sets DUBLOREX_SCALE.
    std::unique_ptr<desktop::ChildProcess> StartOnWayland(
        const Weston& weston, const std::vector<std::string>& arguments,
        std::vector<std::string> environment = {}) const {
        std::vector<std::string> entries = weston.ClientEnvironment();
        entries.insert(entries.end(), {"DISPLAY=", "DUBLOREX_SCALE="});
        entries.insert(entries.end(), environment.begin(), environment.end());
        return StartProgram(arguments, entries, {}, "dublorex-wayland");
    }

    // The client area that `arguments` end on, on the test's X server.
    ScreenImage OnX11(const std::vector<std::string>& arguments,
                      bool (*ready)(const ScreenImage&)) const {
        auto program = StartProgram(arguments, {"WAYLAND_DISPLAY="});
        return ps::WaitForClient(Display(), ready, scenarios::kScreenTimeout);
    }

    static std::optional<ShownClient> WaitOn(const Weston& weston, int scale,
                                             bool (*ready)(const ScreenImage&)) {
        return wayland_testing::WaitForClient([&weston] { return weston.Screenshot(); }, scale,
                                              ready, scenarios::kScreenTimeout);
    }

    // Two files of `verdict` in the scratch folder.
    std::vector<std::string> Files(const scenarios::VerdictCase& verdict) const {
        std::vector<std::string> names = {WriteFile(verdict.firstName, verdict.firstContents)};
        names.push_back(verdict.secondContents != nullptr
                            ? WriteFile(verdict.secondName, verdict.secondContents).string()
                            : (Scratch() / verdict.secondName).string());
        return names;
    }
};

// One headless compositor for the screens at scale 1, one for those at scale 2, each started when
// a test of the suite first needs it and shared by the suite's tests.
class WaylandScreensTest : public WaylandProgramTest {
  protected:
    static void TearDownTestSuite() { compositors.clear(); }

    static const Weston& HeadlessAt(int scale) {
        std::unique_ptr<Weston>& weston = compositors[scale];
        if (!weston) {
            const std::string name = "weston-headless-" + std::to_string(scale);
            // Room for the window and its title bar, wherever the shell puts it.
            weston = std::make_unique<Weston>(
                wayland_testing::WestonSetup{"", scale, 640, 480, SuiteLog(name)});
        }
        return *weston;
    }

    // The screen that `arguments` end on, on X11 and on Wayland at `scale`; the Wayland one at its
    // screen size.
    void Compare(const std::vector<std::string>& arguments, bool (*ready)(const ScreenImage&),
                 int scale, ScreenImage& x11, ScreenImage& wayland) {
        const Weston& weston = HeadlessAt(scale);
        ASSERT_TRUE(weston.Started()) << "weston did not start, see the suite's weston log";
        x11 = OnX11(arguments, ready);
        Keep(x11, "x11");
        auto program = StartOnWayland(weston, arguments);
        std::optional<ShownClient> shown = WaitOn(weston, scale, ready);
        ASSERT_TRUE(shown.has_value()) << "no window on the Wayland desktop";
        wayland = shown->pixels;
        Keep(wayland, "wayland");
    }

    static std::map<int, std::unique_ptr<Weston>> compositors;
};
std::map<int, std::unique_ptr<Weston>> WaylandScreensTest::compositors;

class WaylandVerdictTest : public WaylandScreensTest,
                           public testing::WithParamInterface<scenarios::VerdictCase> {};

TEST_P(WaylandVerdictTest, VerdictScreenIsTheX11WindowsPixels) {
    ScreenImage x11, wayland;
    Compare(Files(GetParam()), ps::ResultShown, 1, x11, wayland);
    EXPECT_TRUE(ps::ShowsResultScreen(wayland, *GetParam().verdict));
    EXPECT_TRUE(wayland.SamePixels(x11));
}

INSTANTIATE_TEST_SUITE_P(Verdicts, WaylandVerdictTest, testing::ValuesIn(scenarios::kVerdictCases),
                         scenarios::VerdictCaseName);

TEST_F(WaylandScreensTest, HelpScreenIsTheX11WindowsPixels) {
    ScreenImage x11, wayland;
    Compare({}, ps::HelpShown, 1, x11, wayland);
    EXPECT_TRUE(ps::ShowsHelpScreen(wayland));
    EXPECT_TRUE(wayland.SamePixels(x11));
}

TEST_F(WaylandScreensTest, OnAnOutputOfScaleTwoTheWindowIsDrawnAtTwo) {
    ScreenImage x11, wayland;
    Compare(Files(scenarios::kVerdictCases[1]), ps::ResultShown, 2, x11, wayland);
    EXPECT_EQ(wayland.Width(), 2 * ps::kClientWidth);
    EXPECT_TRUE(ps::DrawnAtScale(wayland, x11, 2));
}

TEST_F(WaylandScreensTest, CompositorKilledEndsTheProgramWithOneLineAndStatusOne) {
    Weston own({"", 1, 800, 600, LogPath("weston")});
    ASSERT_TRUE(own.Started());
    std::filesystem::remove(LogPath("dublorex-wayland"));
    auto program = StartOnWayland(own, {"/dev/zero", "/dev/zero"});
    ASSERT_TRUE(WaitOn(own, 1, ps::ComparisonRunning).has_value());
    own.Kill();
    scenarios::ExpectEndsWith(*program, 1, "the compositor was killed");
    // One line, whatever the system calls the broken connection.
    const std::string said = desktop::ReadFile(LogPath("dublorex-wayland"));
    EXPECT_EQ(
        said.rfind("dublorex: lost the connection to the Wayland compositor wayland-test (", 0), 0u)
        << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// Weston as a window of an X server of the fixture's own, where xdotool's input reaches it.
template <int kScale>
class NestedWestonTest : public WaylandProgramTest {
  protected:
    static void SetUpTestSuite() {
        const std::string name = "weston-nested-" + std::to_string(kScale);
        server = std::make_unique<desktop::XServer>(SuiteLog(name + "-xvfb"), 24, 620 * kScale,
                                                    480 * kScale);
        if (server->Started())
            weston = std::make_unique<Weston>(
                wayland_testing::WestonSetup{server->Display(), kScale, 620, 480, SuiteLog(name)});
    }
    static void TearDownTestSuite() {
        weston.reset();
        server.reset();
    }
    std::optional<std::string> SharedDisplay() const override {
        return weston && weston->Started() ? server->Display() : "";
    }

    std::optional<ShownClient> Wait(bool (*ready)(const ScreenImage&)) const {
        return WaitOn(*weston, kScale, ready);
    }
    // xdotool's steps `then`, after the pointer is taken to (x, y). weston's X11 backend moves its
    // own pointer by the X pointer's steps, from wherever it first saw it: pushed into the top-left
    // corner first, it is then where the X pointer is.
    void PointerTo(int x, int y, const std::vector<std::string>& then) const {
        std::vector<std::string> argv = {"xdotool",
                                         "mousemove",
                                         std::to_string(620 * kScale - 1),
                                         std::to_string(480 * kScale - 1),
                                         "mousemove",
                                         "0",
                                         "0",
                                         "mousemove",
                                         std::to_string(x),
                                         std::to_string(y),
                                         "sleep",
                                         "0.1"};
        argv.insert(argv.end(), then.begin(), then.end());
        ASSERT_EQ(desktop::RunCommand(argv, {DisplayEntry()}).status, 0);
    }
    // A click at (x, y); then the pointer, which the compositor draws into its screenshots, goes to
    // the corner, away from the window.
    void ClickAt(int x, int y) const {
        PointerTo(x, y,
                  {"click", "1", "mousemove", std::to_string(620 * kScale - 1),
                   std::to_string(480 * kScale - 1)});
    }
    void ClickAt(const ShownClient& client, const desktop::Box& button) const {
        auto [x, y] = wayland_testing::ScreenPoint(client, kScale, button);
        ClickAt(x, y);
    }

    static std::unique_ptr<desktop::XServer> server;
    static std::unique_ptr<Weston> weston;
};
template <int kScale>
std::unique_ptr<desktop::XServer> NestedWestonTest<kScale>::server;
template <int kScale>
std::unique_ptr<Weston> NestedWestonTest<kScale>::weston;

using WaylandInputTest = NestedWestonTest<1>;
using WaylandScaleTwoInputTest = NestedWestonTest<2>;

TEST_F(WaylandInputTest, StopThenCloseReachTheButtons) {
    auto program = StartOnWayland(*weston, {"/dev/zero", "/dev/zero"});
    std::optional<ShownClient> running = Wait(ps::ComparisonRunning);
    ASSERT_TRUE(running.has_value());
    ASSERT_TRUE(ps::ShowsComparisonRunning(running->pixels));
    ClickAt(*running, ps::kStopBox);
    std::optional<ShownClient> aborted = Wait(ps::ResultShown);
    ASSERT_TRUE(aborted.has_value());
    Keep(aborted->pixels, "aborted");
    EXPECT_TRUE(ps::ShowsResultScreen(aborted->pixels, ps::kAborted));
    ClickAt(*aborted, ps::kCloseBox);
    scenarios::ExpectEndsWith(*program, 0, "Close");
}

TEST_F(WaylandInputTest, SpaceClicksTheButtonThatTheHeldPointerLeft) {
    auto program = StartOnWayland(*weston, {"/dev/zero", "/dev/zero"});
    std::optional<ShownClient> running = Wait(ps::ComparisonRunning);
    ASSERT_TRUE(running.has_value());
    // Pressed on Stop and released beside it: no click, but Stop has the focus.
    auto [x, y] = wayland_testing::ScreenPoint(*running, 1, ps::kStopBox);
    PointerTo(x, y,
              {"mousedown", "1", "mousemove", std::to_string(x), std::to_string(y - 100), "mouseup",
               "1"});
    std::optional<ShownClient> still = Wait(ps::ComparisonRunning);
    ASSERT_TRUE(still.has_value());
    EXPECT_TRUE(ps::ShowsComparisonRunning(still->pixels)) << "released beside Stop, it stopped";
    ASSERT_EQ(desktop::RunCommand({"xdotool", "key", "space"}, {DisplayEntry()}).status, 0);
    std::optional<ShownClient> aborted = Wait(ps::ResultShown);
    ASSERT_TRUE(aborted.has_value());
    EXPECT_TRUE(ps::ShowsResultScreen(aborted->pixels, ps::kAborted));
}

TEST_F(WaylandInputTest, TitleBarCloseBoxDuringComparisonEndsWithZero) {
    auto program = StartOnWayland(*weston, {"/dev/zero", "/dev/zero"});
    std::optional<ShownClient> running = Wait(ps::ComparisonRunning);
    ASSERT_TRUE(running.has_value());
    // libdecor's title bar above the client area ends with the close box.
    ClickAt(running->place.right - 16, running->place.top - 12);
    scenarios::ExpectEndsWith(*program, 0, "the close box");
}

// libdecor's title bar offers what the window's style has: minimise (WS_MINIMIZEBOX) and close,
// and no maximise for a window of a fixed size. The cairo plugin of the tests draws the three
// boxes at the bar's right end, 32 × 24 each, and a symbol bright where the box is offered; a
// click on the maximise box leaves the window as it was.
TEST_F(WaylandInputTest, TitleBarOffersMinimiseAndCloseButNotMaximise) {
    auto program = StartOnWayland(*weston, {});
    std::optional<ShownClient> help = Wait(ps::HelpShown);
    ASSERT_TRUE(help.has_value());
    // A click in the client area makes the window the active one, whose bar shows what it offers.
    ClickAt(help->place.left + 50, help->place.top + 50);
    ASSERT_TRUE(Wait(ps::HelpShown).has_value());
    const ScreenImage screen = weston->Screenshot();
    Keep(screen, "title-bar");
    const desktop::Box& client = help->place;
    auto brightInBox = [&](int fromRight) {
        const desktop::Box box{client.right - 32 * fromRight, client.top - 24,
                               client.right - 32 * (fromRight - 1), client.top};
        return screen.CountIf(
            box, [](desktop::Rgb c) { return c.r >= 0xC0 && c.g >= 0xC0 && c.b >= 0xC0; });
    };
    EXPECT_GT(brightInBox(3), 0) << "no minimise box";
    EXPECT_EQ(brightInBox(2), 0) << "a maximise box is offered";
    EXPECT_GT(brightInBox(1), 0) << "no close box";

    ClickAt(client.right - 48, client.top - 12);
    std::optional<ShownClient> after = Wait(ps::HelpShown);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->place.left, client.left);
    EXPECT_EQ(after->place.top, client.top);
    EXPECT_EQ(after->pixels.Width(), ps::kClientWidth);
}

// The program's cursor (res/dublorex.cur, its hotspot the top-left corner) has 67 lime pixels; the
// window's background none.
constexpr int kCursorLimePixels = 67;
constexpr desktop::Rgb kLime{0, 255, 0};

TEST_F(WaylandInputTest, PointerOverTheWindowShowsTheProgramsCursor) {
    auto program = StartOnWayland(*weston, {});
    std::optional<ShownClient> help = Wait(ps::HelpShown);
    ASSERT_TRUE(help.has_value());
    const int x = help->place.left + 440;
    const int y = help->place.top + 60;
    PointerTo(x, y, {});
    std::optional<ShownClient> pointed = Wait(ps::HelpShown);
    ASSERT_TRUE(pointed.has_value());
    const ScreenImage screen = weston->Screenshot();
    EXPECT_EQ(screen.Count({x, y, x + 32, y + 32}, kLime), kCursorLimePixels);
}

TEST_F(WaylandScaleTwoInputTest, PointerShowsTheProgramsCursorAtTheBufferScale) {
    auto program = StartOnWayland(*weston, {});
    std::optional<ShownClient> help = Wait(ps::HelpShown);
    ASSERT_TRUE(help.has_value());
    const int x = help->place.left + 2 * 440;
    const int y = help->place.top + 2 * 60;
    PointerTo(x, y, {});
    ASSERT_TRUE(Wait(ps::HelpShown).has_value());
    // Each pixel of the picture a square of four, none blended with its neighbours.
    const ScreenImage screen = weston->Screenshot();
    EXPECT_EQ(screen.Count({x, y, x + 64, y + 64}, kLime), 4 * kCursorLimePixels);
}

TEST_F(WaylandScaleTwoInputTest, DoubledWindowTakesClicksAtDoubledPlaces) {
    auto program = StartOnWayland(*weston, {WriteFile("one.txt", "a"), WriteFile("two.txt", "b")});
    std::optional<ShownClient> result = Wait(ps::ResultShown);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->pixels.Width(), 2 * ps::kClientWidth);
    // The middle of Close, doubled.
    ClickAt(*result, ps::kCloseBox);
    scenarios::ExpectEndsWith(*program, 0, "a click on the doubled Close");
}

}  // namespace
