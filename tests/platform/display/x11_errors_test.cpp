// The X11 display's error handling on a private Xvfb: a trap sees the failure of the requests made
// inside it and only those, the errors of a dropped window are ignored elsewhere, any other error
// ends the process with Xlib's report, and a window that the server refuses is reported as such.
#include <gtest/gtest.h>
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <functional>

#include "display/x11_errors.h"
#include "display/x11_window.h"
#include "x_connection_test.h"

namespace {

using winplat::display::CreationRecord;
using winplat::display::x11::ErrorTrap;

// An id that no client of the server has made.
constexpr XID kNoSuchResource = 0x1FFFFFF0;

class X11ErrorsTest : public XConnectionTest {
  protected:
    void SetUp() override {
        winplat::display::x11::InstallErrorHandlers("x11_errors_test");
        Connect();
    }

    // A request that succeeds, and whose success the server has confirmed.
    void GoodRequest() {
        Pixmap pixmap = XCreatePixmap(connection, DefaultRootWindow(connection), 4, 4,
                                      DefaultDepth(connection, DefaultScreen(connection)));
        XFreePixmap(connection, pixmap);
        XSync(connection, False);
    }
};

struct FailingRequest {
    const char* name;
    std::function<void(::Display*)> make;
};

const FailingRequest kFailing[] = {
    {"WindowOnNoSuchParent",
     [](::Display* display) {
         XCreateSimpleWindow(display, kNoSuchResource, 0, 0, 10, 10, 0, 0, 0);
     }},
    {"PixmapOfWidthZero",
     [](::Display* display) { XCreatePixmap(display, DefaultRootWindow(display), 0, 4, 24); }},
    {"FreeNoSuchPixmap", [](::Display* display) { XFreePixmap(display, kNoSuchResource); }},
};

TEST_F(X11ErrorsTest, TrapSeesTheFailureOfItsRequestAndTheConnectionGoesOn) {
    for (const FailingRequest& request : kFailing) {
        {
            ErrorTrap trap(connection);
            request.make(connection);
            EXPECT_FALSE(trap.Passed()) << request.name;
        }
        GoodRequest();
    }
    ErrorTrap trap(connection);
    GoodRequest();
    EXPECT_TRUE(trap.Passed());
}

TEST_F(X11ErrorsTest, TrapSeesOnlyItsOwnRequests) {
    // A dropped window's error from before the trap, handled while the trap waits.
    XMapWindow(connection, kNoSuchResource);
    {
        ErrorTrap outer(connection);
        XFreePixmap(connection, kNoSuchResource);
        {
            ErrorTrap inner(connection);
            GoodRequest();
            EXPECT_TRUE(inner.Passed());
        }
        EXPECT_FALSE(outer.Passed());
    }
    ErrorTrap outer(connection);
    {
        ErrorTrap inner(connection);
        XFreePixmap(connection, kNoSuchResource);
        EXPECT_FALSE(inner.Passed());
    }
    EXPECT_TRUE(outer.Passed());
}

TEST_F(X11ErrorsTest, ErrorsOfADroppedWindowAreIgnoredOutsideTraps) {
    const unsigned long ignoredBefore = winplat::display::x11::IgnoredErrorCount();
    XMapWindow(connection, kNoSuchResource);
    XChangeProperty(connection, kNoSuchResource, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>("x"), 1);
    GC gc = XCreateGC(connection, DefaultRootWindow(connection), 0, nullptr);
    char pixels[16] = {};
    XImage* image =
        XCreateImage(connection, DefaultVisual(connection, 0), 24, ZPixmap, 0, pixels, 1, 1, 32, 4);
    XPutImage(connection, kNoSuchResource, gc, image, 0, 0, 0, 0, 1, 1);
    image->data = nullptr;
    XDestroyImage(image);
    XFreeGC(connection, gc);
    // Still here: the errors did not end the process, and each was counted.
    GoodRequest();
    EXPECT_EQ(winplat::display::x11::IgnoredErrorCount(), ignoredBefore + 3);
}

TEST_F(X11ErrorsTest, AnyOtherErrorOutsideATrapEndsTheProcessWithXlibsReport) {
    const std::string name = server->Display();
    EXPECT_EXIT(
        {
            ::Display* own = XOpenDisplay(name.c_str());
            XFreePixmap(own, kNoSuchResource);
            XSync(own, False);
            std::exit(0);
        },
        testing::ExitedWithCode(1), "BadPixmap");
}

TEST_F(X11ErrorsTest, WindowThatTheServerRefusesIsReportedAndLeavesNothingBehind) {
    auto atoms = winplat::display::x11::InternAtoms(connection);
    CreationRecord record;
    record.title = "Проба";
    record.className = "Sample";
    record.clientWidth = 200;
    record.clientHeight = 100;
    winplat::display::x11::XWindow made;
    ASSERT_TRUE(
        winplat::display::x11::SetUpWindow(connection, atoms, "sample", record, None, {}, made));
    XWindowAttributes attributes;
    EXPECT_TRUE(XGetWindowAttributes(connection, made.id.Get(), &attributes));
    EXPECT_EQ(attributes.width, 200);

    // X carries sizes in 16 bits: a width of 65536 arrives as 0, which the server refuses.
    record.clientWidth = 65536;
    winplat::display::x11::XWindow refused;
    EXPECT_FALSE(
        winplat::display::x11::SetUpWindow(connection, atoms, "sample", record, None, {}, refused));
    EXPECT_FALSE(refused.id);
    EXPECT_FALSE(refused.image);
    GoodRequest();
}

}  // namespace
