// The Linux window on a high-density screen and in the window system's lists: at a scale of 2
// (DUBLOREX_SCALE) it shows the scale-1 screen with every pixel doubled but the letters, which are
// drawn at the screen's resolution, and a click at a doubled position reaches the button there;
// the desktop's Xft.dpi of 120 draws it at 1.25; its icon property carries 16, 32, 48 and 64
// pixels.
#include <gtest/gtest.h>

#include <thread>

#include "linux_program_test.h"
#include "program_scenarios.h"
// After GoogleTest and the test support: Xlib's macros (None, Bool) would break their headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

namespace ps = program_screens;
namespace scenarios = program_scenarios;

class WindowScaleTest : public desktop::LinuxProgramTest {
  protected:
    std::unique_ptr<desktop::ChildProcess> StartAtScale(const std::string& scale,
                                                        const std::vector<std::string>& files) {
        return StartProgram(files, {"DUBLOREX_SCALE=" + scale}, {}, "dublorex-" + scale);
    }

    // The whole window once its result screen, seen at scale 1, is there and settled; the window
    // found in `place`.
    desktop::ScreenImage ResultAtScale(int scale, desktop::WindowPlace& place) {
        std::optional<desktop::WindowPlace> window =
            desktop::WaitForWindow(Display(), ps::kTitle, scenarios::kScreenTimeout);
        if (!window)
            return {};
        place = *window;
        desktop::ScreenImage last;
        auto deadline = std::chrono::steady_clock::now() + scenarios::kScreenTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            desktop::ScreenImage shown = desktop::ReadWindowColours(Display(), window->id);
            if (!shown.Empty() && ps::ResultShown(shown.EveryNth(scale)) && shown.SamePixels(last))
                return shown;
            last = shown;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return last;
    }
};

TEST_F(WindowScaleTest, ScaleTwoIsScaleOneDoubledWithFinerLettersAndClicksReachTheButtons) {
    std::filesystem::path first = WriteFile("one.txt", "the same bytes\n");
    std::filesystem::path second = WriteFile("two.txt", "the same byteS\n");
    desktop::WindowPlace place;

    auto plain = StartAtScale("1", {first.string(), second.string()});
    desktop::ScreenImage one = ResultAtScale(1, place);
    ASSERT_EQ(one.Width(), ps::kClientWidth);
    ASSERT_EQ(one.Height(), ps::kClientHeight);
    Keep(one, "scale-1");
    EXPECT_TRUE(ps::ShowsResultScreen(one, ps::kDifferent));
    plain->Kill();

    auto doubled = StartAtScale("2", {first.string(), second.string()});
    desktop::ScreenImage two = ResultAtScale(2, place);
    ASSERT_EQ(two.Width(), 2 * ps::kClientWidth);
    ASSERT_EQ(two.Height(), 2 * ps::kClientHeight);
    Keep(two, "scale-2");
    EXPECT_TRUE(ps::DrawnAtScale(two, one, 2));

    // The middle of Close, doubled.
    ASSERT_TRUE(desktop::Click(Display(),
                               place.outer.left + (ps::kCloseBox.left + ps::kCloseBox.right),
                               place.outer.top + (ps::kCloseBox.top + ps::kCloseBox.bottom)));
    scenarios::ExpectEndsWith(*doubled, 0, "a click on the doubled Close");
}

TEST_F(WindowScaleTest, TheDesktopsDpiOf120DrawsTheWindowAtOneAndAQuarter) {
    ::Display* x = XOpenDisplay(Display().c_str());
    ASSERT_NE(x, nullptr);
    const std::string resources = "Xft.dpi:\t120\n";
    XChangeProperty(x, DefaultRootWindow(x), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.data()),
                    static_cast<int>(resources.size()));
    XSync(x, False);
    auto program = StartProgram({}, {"DUBLOREX_SCALE=", "GDK_SCALE="}, {}, "dublorex-dpi-120");
    std::optional<desktop::WindowPlace> window =
        desktop::WaitForWindow(Display(), ps::kTitle, scenarios::kScreenTimeout);
    XWindowAttributes attributes{};
    const bool found = window && XGetWindowAttributes(x, window->id, &attributes);
    // The other tests on this server see no dpi.
    XDeleteProperty(x, DefaultRootWindow(x), XA_RESOURCE_MANAGER);
    XCloseDisplay(x);
    ASSERT_TRUE(found);
    EXPECT_EQ(attributes.width, 618);
    EXPECT_EQ(attributes.height, 469);
}

TEST_F(WindowScaleTest, IconPropertyCarriesFourSizes) {
    auto program = StartAtScale("1", {});
    std::optional<desktop::WindowPlace> window =
        desktop::WaitForWindow(Display(), ps::kTitle, scenarios::kScreenTimeout);
    ASSERT_TRUE(window.has_value());
    ::Display* x = XOpenDisplay(Display().c_str());
    ASSERT_NE(x, nullptr);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(x, window->id, XInternAtom(x, "_NET_WM_ICON", False), 0, 1 << 20,
                                 False, XA_CARDINAL, &type, &format, &count, &after, &data),
              Success);
    // Format 32 arrives as longs: width, height, then width x height pixels, for each image.
    std::vector<long> sizes;
    const long* values = reinterpret_cast<const long*>(data);
    for (unsigned long at = 0; at + 2 <= count;) {
        sizes.push_back(values[at]);
        at += 2 + static_cast<unsigned long>(values[at] * values[at + 1]);
    }
    XFree(data);
    XCloseDisplay(x);
    EXPECT_EQ(sizes, (std::vector<long>{16, 32, 48, 64}));
}

}  // namespace
