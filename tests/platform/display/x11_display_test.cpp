// The sample program on a real X server: its window as the window system's tools see it, the
// user's clicks and keys reaching its procedure, the close box ending it, the same picture as on
// the headless display, and the one line it prints when there is no server.
#include <gtest/gtest.h>
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "sample_window.h"
#include "winplat/headless.h"
#include "x_connection_test.h"
#include "x_session.h"

#ifndef SAMPLE_PROGRAM
#error "SAMPLE_PROGRAM names the sample executable"
#endif

namespace {

class X11DisplayTest : public XConnectionTest {
  protected:
    void SetUp() override {
        for (const char* tool : {"xprop", "xwininfo", "xdotool"}) {
            if (!ToolInPath(tool)) {
                GTEST_SKIP() << tool << " is not installed";
            }
        }
        Connect(24, ScreenSize());
    }

    virtual std::string ScreenSize() const { return "1024x768"; }

    // The sample ends before the connection and the server.
    void TearDown() override {
        sample.reset();
        XConnectionTest::TearDown();
    }

    // Starts the sample and waits until its window is on the screen and painted.
    // `environment` comes after the defaults, which leave the scale to the server's resources.
    void StartSample(const std::vector<std::string>& arguments = {},
                     const std::vector<std::string>& environment = {}) {
        std::vector<std::string> argv = {SAMPLE_PROGRAM};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<std::string> entries = {server->DisplayEntry(), "LC_ALL=C.UTF-8",
                                            "GDK_SCALE=", "WINPLAT_SAMPLE_SCALE="};
        entries.insert(entries.end(), environment.begin(), environment.end());
        sample = std::make_unique<Child>(argv, entries);
        tail = sample->NextLine().value_or("");
        ASSERT_TRUE(sample->WaitForLine("paint 0 0 494 375"));
        window = FindSampleWindow();
        ASSERT_NE(window, 0u);
        for (int i = 0; i < 500 && !Viewable(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(Viewable());
    }

    ::Window FindSampleWindow() {
        for (int attempt = 0; attempt < 500; ++attempt) {
            ::Window root, parent, *children = nullptr;
            unsigned count = 0;
            XQueryTree(connection, DefaultRootWindow(connection), &root, &parent, &children,
                       &count);
            ::Window found = 0;
            for (unsigned i = 0; i < count && found == 0; ++i) {
                XClassHint hint{};
                if (XGetClassHint(connection, children[i], &hint)) {
                    if (std::string(hint.res_class) == "WinplatSample") {
                        found = children[i];
                    }
                    XFree(hint.res_name);
                    XFree(hint.res_class);
                }
            }
            XFree(children);
            if (found != 0) {
                return found;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return 0;
    }

    bool Viewable() {
        XWindowAttributes attributes;
        return XGetWindowAttributes(connection, window, &attributes) &&
               attributes.map_state == IsViewable;
    }

    std::string Tool(const std::vector<std::string>& argv) {
        return RunCommand(argv, {server->DisplayEntry()});
    }

    std::string WindowId() const { return std::to_string(window); }

    std::unique_ptr<Child> sample;
    std::string tail;
    ::Window window = 0;
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(X11DisplayTest, WindowPropertiesAsTheWindowSystemSeesThem) {
    StartSample();
    std::string properties = Tool({"xprop", "-id", WindowId()});
    EXPECT_TRUE(Contains(properties, "WM_NAME(COMPOUND_TEXT) = \"Проба\"")) << properties;
    EXPECT_TRUE(Contains(properties, "_NET_WM_NAME(UTF8_STRING) = \"Проба\""));
    EXPECT_TRUE(Contains(properties, "WM_CLASS(STRING) = \"winplat_sample\", \"WinplatSample\""));
    EXPECT_TRUE(Contains(properties, "program specified minimum size: 494 by 375"));
    EXPECT_TRUE(Contains(properties, "program specified maximum size: 494 by 375"));
    EXPECT_TRUE(Contains(properties, "user specified location: 0, 0"));
    EXPECT_TRUE(Contains(properties, "WM_PROTOCOLS(ATOM): protocols  WM_DELETE_WINDOW"));
    // Move, minimise and close, without maximise or resize; title bar with menu and minimise box.
    EXPECT_TRUE(Contains(properties, "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x2c, 0x3a"));
    std::string icon = Tool({"xprop", "-id", WindowId(), "-notype", "32c", "_NET_WM_ICON"});
    EXPECT_TRUE(Contains(icon, "_NET_WM_ICON = 16, 16, ")) << icon;

    std::string geometry = Tool({"xwininfo", "-id", WindowId()});
    EXPECT_TRUE(Contains(geometry, "Absolute upper-left X:  0")) << geometry;
    EXPECT_TRUE(Contains(geometry, "Absolute upper-left Y:  0"));
    EXPECT_TRUE(Contains(geometry, "Width: 494"));
    EXPECT_TRUE(Contains(geometry, "Height: 375"));
    EXPECT_TRUE(Contains(geometry, "Map State: IsViewable"));
}

// With a Wayland compositor named that cannot be reached, the X server serves, and nothing is said:
// libwayland's own line about the runtime folder is not printed.
TEST_F(X11DisplayTest, NoLineWhenTheCompositorNamedCannotBeReached) {
    StartSample({"a"}, {"WAYLAND_DISPLAY=winplat-no-compositor", "XDG_RUNTIME_DIR="});
    EXPECT_EQ(tail, "tail [a]");
}

TEST_F(X11DisplayTest, CommandLineTailArrivesIn1251WithItsQuotes) {
    StartSample({"a b", "Проба", ""});
    EXPECT_EQ(tail, "tail [\"a b\" \xCF\xF0\xEE\xE1\xE0 \"\"]");
}

TEST_F(X11DisplayTest, ClicksAndSpaceReachTheProcedure) {
    StartSample();
    Tool({"xdotool", "mousemove", "200", "358", "click", "1"});
    EXPECT_TRUE(sample->WaitForLine("command 201 0"));
    // The click gave the button the focus; space on the focused window clicks it again.
    Tool({"xdotool", "key", "--window", WindowId(), "space"});
    EXPECT_TRUE(sample->WaitForLine("command 201 0"));
    Tool({"xdotool", "mousemove", "300", "358", "click", "1"});
    EXPECT_TRUE(sample->WaitForLine("command 202 0"));
    EXPECT_EQ(sample->WaitExit(), kSampleExitCode);
}

TEST_F(X11DisplayTest, CloseBoxEndsTheMessageLoop) {
    StartSample();
    // What a window manager sends when the close box is clicked.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(connection, window, False, NoEventMask, &event);
    XFlush(connection);
    EXPECT_TRUE(sample->WaitForLine("close"));
    EXPECT_TRUE(sample->WaitForLine("destroy"));
    EXPECT_EQ(sample->WaitExit(), kSampleExitCode);
}

// Another client (here the test) destroys the window: the program's window goes with it, WM_DESTROY
// without WM_CLOSE, and the loop ends as the procedure asks.
TEST_F(X11DisplayTest, WindowDestroyedByAnotherClientEndsTheMessageLoop) {
    StartSample();
    XDestroyWindow(connection, window);
    XFlush(connection);
    std::optional<std::string> line;
    do {
        line = sample->NextLine();
        EXPECT_NE(line, "close");
    } while (line && *line != "destroy");
    EXPECT_EQ(line, "destroy");
    EXPECT_EQ(sample->WaitExit(), kSampleExitCode);
}

// The picture of the pointer where it is now: width, height, hotspot and the pixel at (8, 2).
struct PointerPicture {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    unsigned long pixel = 0;
    bool operator==(const PointerPicture&) const = default;
};

class X11PointerTest : public X11DisplayTest {
  protected:
    void SetUp() override {
        X11DisplayTest::SetUp();
        int event, error;
        if (!XFixesQueryExtension(connection, &event, &error)) {
            GTEST_SKIP() << "the server has no XFIXES to read the pointer's picture";
        }
    }

    PointerPicture Read() const {
        PointerPicture picture;
        if (XFixesCursorImage* image = XFixesGetCursorImage(connection)) {
            // The pixels come as longs with the 32-bit value in the low half.
            picture = {image->width, image->height, image->xhot, image->yhot,
                       image->width > 8 ? (image->pixels[2 * image->width + 8] & 0xFFFFFFFF) : 0};
            XFree(image);
        }
        return picture;
    }

    // The pointer's picture once it has settled after a move to (x, y) on the screen.
    PointerPicture PointerAt(int x, int y) {
        Tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
        PointerPicture last = Read();
        for (int attempt = 0; attempt < 50; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            PointerPicture now = Read();
            if (now == last) {
                break;
            }
            last = now;
        }
        return last;
    }
};

TEST_F(X11PointerTest, PointerShowsTheClassCursorOverTheWindowAndTheArrowOverButtons) {
    StartSample();
    auto pointerAt = [this](int x, int y) { return PointerAt(x, y); };
    // The sample's own cursor: 16 x 16, hotspot (3, 2), red with a white diagonal.
    PointerPicture own = pointerAt(50, 150);
    EXPECT_EQ(own, (PointerPicture{16, 16, 3, 2, 0xFFC02020})) << own.width << "x" << own.height;
    // Over a button, whose class has no cursor of its own: the arrow.
    PointerPicture overButton = pointerAt(200, 358);
    EXPECT_NE(overButton, own);
    EXPECT_EQ(pointerAt(50, 150), own);
}

// At the window's scale the cursor is its picture enlarged, the hotspot with it.
TEST_F(X11PointerTest, AtOneAndAHalfTheClassCursorIsEnlarged) {
    StartSample({}, {"WINPLAT_SAMPLE_SCALE=1.5"});
    const PointerPicture own = PointerAt(75, 225);
    EXPECT_EQ(own.width, 24);
    EXPECT_EQ(own.height, 24);
    EXPECT_EQ(own.hotX, 5);
    EXPECT_EQ(own.hotY, 3);
}

TEST_F(X11DisplayTest, UncoveredPartIsPaintedAgain) {
    StartSample();
    // Another window over part of the sample's, then gone again.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(connection, DefaultScreen(connection));
    ::Window cover = XCreateWindow(connection, DefaultRootWindow(connection), 50, 50, 100, 100, 0,
                                   CopyFromParent, InputOutput, CopyFromParent,
                                   CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(connection, cover);
    XSync(connection, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    XDestroyWindow(connection, cover);
    XSync(connection, False);
    EXPECT_TRUE(sample->WaitForLine("paint 50 50 150 150"));
}

TEST_F(X11DisplayTest, ScreenShowsWhatTheHeadlessSurfaceHolds) {
    StartSample();
    winplat::headless::Program headless(SampleWinMain, "");
    ASSERT_TRUE(headless.WaitIdle());
    winplat::headless::Picture expected = headless.Snapshot();
    ASSERT_EQ(expected.width, 494);
    ASSERT_EQ(expected.height, 375);
    // The surface reaches the screen when the program's loop goes idle.
    int differing = -1;
    for (int attempt = 0; attempt < 100 && differing != 0; ++attempt) {
        XImage* image = XGetImage(connection, window, 0, 0, 494, 375, AllPlanes, ZPixmap);
        ASSERT_NE(image, nullptr);
        differing = 0;
        for (int y = 0; y < 375; ++y) {
            for (int x = 0; x < 494; ++x) {
                differing += (XGetPixel(image, x, y) & 0xFFFFFF) != expected.At(x, y);
            }
        }
        XDestroyImage(image);
        if (differing != 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    EXPECT_EQ(differing, 0);
}

// The scale the window follows: the program's own variable, else GDK_SCALE, else Xft.dpi from the
// server's resources; a variable that is no scale from 1 to 8 is passed over. The largest scale up
// to that one at which the window fits the work area is taken: the root's _NET_WORKAREA for the
// current desktop, else the screen.
struct ScaleCase {
    const char* name;
    std::vector<std::string> environment;
    const char* resources;  // the root window's RESOURCE_MANAGER; nullptr: none
    double scale;
    const char* screen = "1600x1200";
    std::vector<long> workAreas = {};  // _NET_WORKAREA: x, y, width, height per desktop; {}: none
    long currentDesktop = -1;          // _NET_CURRENT_DESKTOP; -1: none
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.name;
}

class X11ScaleTest : public X11DisplayTest, public testing::WithParamInterface<ScaleCase> {
  protected:
    std::string ScreenSize() const override { return GetParam().screen; }

    void SetRootCardinals(const char* name, const std::vector<long>& values) {
        XChangeProperty(connection, DefaultRootWindow(connection),
                        XInternAtom(connection, name, False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(values.data()),
                        static_cast<int>(values.size()));
    }
};

TEST_P(X11ScaleTest, WindowIsTheClientAreaTimesTheScale) {
    if (const char* resources = GetParam().resources) {
        XChangeProperty(connection, DefaultRootWindow(connection), XA_RESOURCE_MANAGER, XA_STRING,
                        8, PropModeReplace, reinterpret_cast<const unsigned char*>(resources),
                        static_cast<int>(std::strlen(resources)));
    }
    if (!GetParam().workAreas.empty()) {
        SetRootCardinals("_NET_WORKAREA", GetParam().workAreas);
    }
    if (GetParam().currentDesktop >= 0) {
        SetRootCardinals("_NET_CURRENT_DESKTOP", {GetParam().currentDesktop});
    }
    XSync(connection, False);
    StartSample({}, GetParam().environment);
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(connection, window, &attributes));
    // Each side the client area's times the scale, a half rounded up.
    EXPECT_EQ(attributes.width, std::lround(494 * GetParam().scale));
    EXPECT_EQ(attributes.height, std::lround(375 * GetParam().scale));
    if (GetParam().scale == 2) {
        // A click in the doubled Close button.
        Tool({"xdotool", "mousemove", "600", "716", "click", "1"});
        EXPECT_TRUE(sample->WaitForLine("command 202 0"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, X11ScaleTest,
    testing::Values(
        ScaleCase{"Nothing", {}, nullptr, 1}, ScaleCase{"Dpi96", {}, "Xft.dpi:\t96\n", 1},
        // The dpi over 96 to the nearest quarter, the desktops' steps.
        ScaleCase{"Dpi72", {}, "Xft.dpi:\t72\n", 1}, ScaleCase{"Dpi100", {}, "Xft.dpi:\t100\n", 1},
        ScaleCase{"Dpi110", {}, "Xft.dpi:\t110\n", 1.25},
        ScaleCase{"Dpi120", {}, "Xft.dpi:\t120\n", 1.25},
        ScaleCase{"Dpi144", {}, "Xft.dpi:\t144\n", 1.5},
        ScaleCase{"Dpi168", {}, "Xft.dpi:\t168\n", 1.75},
        ScaleCase{"Dpi192", {}, "Xft.antialias:\t1\nXft.dpi:\t192\n", 2},
        ScaleCase{"Dpi240", {}, "Xft.dpi:\t240\n", 2.5},
        ScaleCase{"OwnFraction", {"WINPLAT_SAMPLE_SCALE=1.5", "GDK_SCALE=2"}, nullptr, 1.5},
        ScaleCase{"GdkFractionPassedOver", {"GDK_SCALE=1.5"}, "Xft.dpi:\t120\n", 1.25},
        ScaleCase{"GdkScale", {"GDK_SCALE=2"}, nullptr, 2},
        ScaleCase{"GdkScaleOverDpi", {"GDK_SCALE=1"}, "Xft.dpi:\t192\n", 1},
        ScaleCase{"OwnOverGdk", {"WINPLAT_SAMPLE_SCALE=3", "GDK_SCALE=2"}, nullptr, 3},
        ScaleCase{"OwnOne", {"WINPLAT_SAMPLE_SCALE=1"}, "Xft.dpi:\t192\n", 1},
        ScaleCase{
            "NoScalePassedOver", {"WINPLAT_SAMPLE_SCALE=0", "GDK_SCALE=2x"}, "Xft.dpi:\t192\n", 2},
        ScaleCase{"TooLargePassedOver", {"GDK_SCALE=9"}, nullptr, 1},
        // 1482 x 1125 at 3 is larger than the screen; 988 x 750 at 2 fits.
        ScaleCase{"OwnThreeOnASmallerScreen", {"WINPLAT_SAMPLE_SCALE=3"}, nullptr, 2, "1280x800"},
        ScaleCase{"Dpi240OnASmallerScreen", {}, "Xft.dpi:\t240\n", 2, "1280x800"},
        ScaleCase{"EightOnASmallerScreen", {"WINPLAT_SAMPLE_SCALE=8"}, nullptr, 2, "1280x800"},
        // A panel takes 60 pixels of the height: 750 no longer fits.
        ScaleCase{"WorkAreaLessAPanel",
                  {"WINPLAT_SAMPLE_SCALE=2"},
                  nullptr,
                  1,
                  "1280x800",
                  {0, 60, 1280, 740}},
        ScaleCase{"WorkAreaOfTheCurrentDesktop",
                  {"WINPLAT_SAMPLE_SCALE=2"},
                  nullptr,
                  1,
                  "1280x800",
                  {0, 0, 1280, 800, 0, 60, 1280, 740},
                  1},
        ScaleCase{"WorkAreaLargeEnough",
                  {"WINPLAT_SAMPLE_SCALE=2"},
                  nullptr,
                  2,
                  "1280x800",
                  {0, 30, 1280, 770}},
        // Exactly the window at 2, 988 x 750: it fits.
        ScaleCase{"WorkAreaJustLargeEnough",
                  {"WINPLAT_SAMPLE_SCALE=2"},
                  nullptr,
                  2,
                  "1280x800",
                  {100, 25, 988, 750}},
        // Smaller than the window at 1: the window is drawn at 1 all the same.
        ScaleCase{"ScreenSmallerThanTheWindow", {"WINPLAT_SAMPLE_SCALE=2"}, nullptr, 1, "400x300"}),
    [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

struct NoDisplayCase {
    const char* name;
    std::vector<std::string> environment;  // besides no X authority and no Wayland variables
    const char* message;
};

void PrintTo(const NoDisplayCase& c, std::ostream* out) {
    *out << c.name;
}

// The sample, started in `c`'s environment, says `c.message` in one line and fails at once.
void ExpectOneLineAndAFailingExit(const NoDisplayCase& c) {
    std::vector<std::string> environment = {
        "XAUTHORITY=/nonexistent", "WAYLAND_DISPLAY=", "WAYLAND_SOCKET=", "XDG_RUNTIME_DIR=/tmp",
        "WINPLAT_SAMPLE_BACKEND="};
    environment.insert(environment.end(), c.environment.begin(), c.environment.end());
    Child program({SAMPLE_PROGRAM, "a", "b"}, environment);
    std::string output = program.RestOfOutput(Seconds(10));
    auto status = program.WaitExit(Seconds(10));
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0);
    // Nothing of the program ran: its first report would be the tail.
    EXPECT_EQ(output, std::string("winplat_sample: ") + c.message + "\n");
}

class NoDisplayTest : public testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, OneLineOnStandardErrorAndAFailingExitAtOnce) {
    ExpectOneLineAndAFailingExit(GetParam());
}

TEST(NoDisplayFileTest, AFileHandedOverAsTheCompositorsSocketIsNamedAsSuch) {
    constexpr int kHanded = 50;
    const int file = open(SAMPLE_PROGRAM, O_RDONLY | O_CLOEXEC);
    ASSERT_GE(file, 0);
    // The child inherits the copy, which has no close-on-exec.
    ASSERT_EQ(dup2(file, kHanded), kHanded);
    close(file);
    ExpectOneLineAndAFailingExit(
        {"File",
         {"DISPLAY=", "WAYLAND_SOCKET=" + std::to_string(kHanded)},
         "cannot open display (DISPLAY is not set); cannot connect to the Wayland compositor of "
         "WAYLAND_SOCKET=\"50\" (a file, not a socket)"});
    close(kHanded);
}

// Neither window system: the line says why for both. A variable that names one tries that alone.
INSTANTIATE_TEST_SUITE_P(
    Displays, NoDisplayTest,
    testing::Values(
        NoDisplayCase{"NoServer",
                      {"DISPLAY=:97531"},
                      "cannot open display :97531; no Wayland compositor (WAYLAND_DISPLAY is not "
                      "set)"},
        NoDisplayCase{"Unset",
                      {"DISPLAY="},
                      "cannot open display (DISPLAY is not set); no Wayland compositor "
                      "(WAYLAND_DISPLAY is not set)"},
        NoDisplayCase{"NoCompositor",
                      {"DISPLAY=", "WAYLAND_DISPLAY=winplat-no-compositor"},
                      "cannot open display (DISPLAY is not set); cannot connect to the Wayland "
                      "compositor winplat-no-compositor (No such file or directory)"},
        NoDisplayCase{"WaylandNamedAlone",
                      {"DISPLAY=:97531", "WINPLAT_SAMPLE_BACKEND=wayland",
                       "WAYLAND_DISPLAY=winplat-no-compositor"},
                      "cannot connect to the Wayland compositor winplat-no-compositor (No such "
                      "file or directory)"},
        NoDisplayCase{"X11NamedAlone",
                      {"DISPLAY=:97531", "WINPLAT_SAMPLE_BACKEND=x11",
                       "WAYLAND_DISPLAY=winplat-no-compositor"},
                      "cannot open display :97531"},
        NoDisplayCase{"NoSuchWindowSystem",
                      {"WINPLAT_SAMPLE_BACKEND=gtk"},
                      "WINPLAT_SAMPLE_BACKEND is \"gtk\"; it names no window system (x11, "
                      "wayland)"},
        // What the environment gives goes into the line escaped: the line stays one.
        NoDisplayCase{"WindowSystemWithANewline",
                      {"WINPLAT_SAMPLE_BACKEND=x11\n"},
                      "WINPLAT_SAMPLE_BACKEND is \"x11\\n\"; it names no window system (x11, "
                      "wayland)"},
        NoDisplayCase{"DisplayWithANewline",
                      {"DISPLAY=:97531\n\x1b[2J"},
                      "cannot open display :97531\\n\\x1b[2J; no Wayland compositor "
                      "(WAYLAND_DISPLAY is not set)"},
        // What libwayland would report on a line of its own, before the program's.
        NoDisplayCase{"NoRuntimeFolder",
                      {"DISPLAY=", "WAYLAND_DISPLAY=winplat-no-compositor", "XDG_RUNTIME_DIR="},
                      "cannot open display (DISPLAY is not set); cannot connect to the Wayland "
                      "compositor winplat-no-compositor (XDG_RUNTIME_DIR is not set)"},
        NoDisplayCase{"RelativeRuntimeFolder",
                      {"DISPLAY=", "WAYLAND_DISPLAY=winplat-no-compositor", "XDG_RUNTIME_DIR=tmp"},
                      "cannot open display (DISPLAY is not set); cannot connect to the Wayland "
                      "compositor winplat-no-compositor (XDG_RUNTIME_DIR is \"tmp\", not an "
                      "absolute path)"},
        // A descriptor handed over that is no socket: what it is, not a compositor lost.
        NoDisplayCase{"HandedOverStandardInput",
                      {"DISPLAY=", "WAYLAND_SOCKET=0"},
                      "cannot open display (DISPLAY is not set); cannot connect to the Wayland "
                      "compositor of WAYLAND_SOCKET=\"0\" (a character device, not a socket)"},
        NoDisplayCase{"HandedOverAPipe",
                      {"DISPLAY=", "WAYLAND_SOCKET=1"},
                      "cannot open display (DISPLAY is not set); cannot connect to the Wayland "
                      "compositor of WAYLAND_SOCKET=\"1\" (a pipe, not a socket)"},
        NoDisplayCase{"HandedOverNothingOpen",
                      {"DISPLAY=", "WAYLAND_SOCKET=999"},
                      "cannot open display (DISPLAY is not set); cannot connect to the Wayland "
                      "compositor of WAYLAND_SOCKET=\"999\" (a descriptor that is not open)"},
        NoDisplayCase{"HandedOverNoNumber",
                      {"DISPLAY=", "WAYLAND_SOCKET=wayland-0"},
                      "cannot open display (DISPLAY is not set); cannot connect to the Wayland "
                      "compositor of WAYLAND_SOCKET=\"wayland-0\" (not the number of a "
                      "descriptor)"}),
    [](const testing::TestParamInfo<NoDisplayCase>& info) { return std::string(info.param.name); });

}  // namespace
