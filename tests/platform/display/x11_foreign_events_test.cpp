// What other clients do to the X11 display's window, on a private Xvfb, with the display driven
// through its port as the window manager drives it: a destroy that the server did not send is no
// destroy, and after one that it did, nothing of the program's reaches the gone window (the error
// handler would ignore the BadWindow, so the test counts what it ignored).
#include <gtest/gtest.h>
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include <X11/Xlib.h>
#include <poll.h>
#include <stdlib.h>

#include <chrono>
#include <optional>
#include <thread>

#include "display/display.h"
#include "display/x11_errors.h"
#include "x_connection_test.h"

namespace {

using winplat::display::CreationRecord;
using winplat::display::InputEvent;

class X11ForeignEventsTest : public XConnectionTest {
  protected:
    void SetUp() override {
        Connect();
        setenv("DISPLAY", server->Display().c_str(), 1);
        std::string failure;
        display = winplat::display::OpenDisplay("sample", failure);
        ASSERT_NE(display, nullptr) << failure;
        ASSERT_TRUE(display->Create(Record(first)));
        display->Show(first, false);
        id = FindWindow();
        ASSERT_NE(id, 0u);
        // Until the display has read the exposure of the mapping, and put its picture up: the
        // close box's message comes after it.
        for (int attempt = 0; attempt < 500 && !Viewable(); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        SendCloseBox();
        bool gone = false;
        ASSERT_TRUE(WaitFor(InputEvent::Kind::Close, gone).has_value());
    }

    bool Viewable() {
        XWindowAttributes attributes;
        return XGetWindowAttributes(connection, id, &attributes) &&
               attributes.map_state == IsViewable;
    }

    void TearDown() override {
        display.reset();
        XConnectionTest::TearDown();
    }

    static CreationRecord Record(HWND handle) {
        CreationRecord record;
        record.window = handle;
        record.title = "Sample";
        record.className = "Sample";
        record.clientWidth = 200;
        record.clientHeight = 100;
        return record;
    }

    // Sends what the display has for the server and waits up to `milliseconds` for its events.
    void WaitForTheDisplay(int milliseconds) {
        std::vector<pollfd> nothingElse;
        display->Wait(nothingElse, milliseconds);
    }

    // The server's id of the display's one window, once the server has it.
    ::Window FindWindow() {
        for (int attempt = 0; attempt < 500; ++attempt) {
            WaitForTheDisplay(0);
            ::Window root, parent, *children = nullptr;
            unsigned count = 0;
            XQueryTree(connection, DefaultRootWindow(connection), &root, &parent, &children,
                       &count);
            ::Window found = count > 0 ? children[count - 1] : 0;
            XFree(children);
            if (found != 0) {
                return found;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return 0;
    }

    // The first event of `kind` that the display hands out within ten seconds, and whether one of
    // kind Gone came before it.
    std::optional<InputEvent> WaitFor(InputEvent::Kind kind, bool& goneBefore) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            std::vector<InputEvent> events;
            WaitForTheDisplay(50);
            display->Collect(events);
            for (const InputEvent& event : events) {
                if (event.kind == kind) {
                    return event;
                }
                goneBefore = goneBefore || event.kind == InputEvent::Kind::Gone;
            }
        }
        return std::nullopt;
    }

    void Send(XEvent& event, long mask) {
        XSendEvent(connection, id, False, mask, &event);
        XFlush(connection);
    }

    // What a window manager sends when the close box is clicked.
    void SendCloseBox() {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = id;
        event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
        Send(event, NoEventMask);
    }

    HWND const first = reinterpret_cast<HWND>(0x10);
    std::unique_ptr<winplat::display::Display> display;
    ::Window id = 0;
};

TEST_F(X11ForeignEventsTest, DestroyNotifySentByAnotherClientIsNoDestroy) {
    XEvent event{};
    event.xdestroywindow.type = DestroyNotify;
    event.xdestroywindow.event = id;
    event.xdestroywindow.window = id;
    Send(event, StructureNotifyMask);
    // The close box after it: once its event is out, the sent destroy has been read.
    SendCloseBox();
    bool gone = false;
    std::optional<InputEvent> close = WaitFor(InputEvent::Kind::Close, gone);
    ASSERT_TRUE(close.has_value());
    EXPECT_EQ(close->window, first);
    EXPECT_FALSE(gone);
    // The window is still there and still the display's.
    EXPECT_TRUE(Viewable());
    SendCloseBox();
    EXPECT_TRUE(WaitFor(InputEvent::Kind::Close, gone).has_value());
}

TEST_F(X11ForeignEventsTest, NoErrorFollowsAWindowDestroyedByAnotherClient) {
    const unsigned long ignoredBefore = winplat::display::x11::IgnoredErrorCount();
    XDestroyWindow(connection, id);
    XFlush(connection);
    bool goneBefore = false;
    std::optional<InputEvent> gone = WaitFor(InputEvent::Kind::Gone, goneBefore);
    ASSERT_TRUE(gone.has_value());
    EXPECT_EQ(gone->window, first);
    // What the window manager does next: destroys its window, then (here) makes another, which
    // waits for the server to have handled every request before it.
    display->Destroy(first);
    HWND const second = reinterpret_cast<HWND>(0x20);
    ASSERT_TRUE(display->Create(Record(second)));
    EXPECT_EQ(winplat::display::x11::IgnoredErrorCount(), ignoredBefore);
    display->Destroy(second);
}

}  // namespace
