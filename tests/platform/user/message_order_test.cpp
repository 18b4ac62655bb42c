// The order in which a window's procedure sees its messages: creation inside CreateWindowExA,
// posted messages before the paint, the close box through WM_CLOSE to WM_DESTROY and WM_QUIT.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "message_log.h"
#include "winplat/headless.h"

namespace {

// Runs a small window program to its end and compares what its procedure and main function logged
// with one fixed list. The log is global because the program's thread writes it while the test's
// thread clears and reads it. It must be cleared before the program starts and read after
// WaitExit, once the WM_QUIT line is in.
MessageLog messages;

// An empty string means the message is left out of the log, so other messages cannot upset the
// exact comparison.
std::string Name(UINT message, WPARAM wParam) {
    switch (message) {
        case WM_NCCREATE:
            return "WM_NCCREATE";
        case WM_CREATE:
            return "WM_CREATE";
        case WM_PAINT:
            return "WM_PAINT";
        case WM_ERASEBKGND:
            return "WM_ERASEBKGND";
        case WM_CLOSE:
            return "WM_CLOSE";
        case WM_DESTROY:
            return "WM_DESTROY";
        case WM_NCDESTROY:
            return "WM_NCDESTROY";
        case WM_USER:
            return "WM_USER " + std::to_string(wParam);
        case WM_COMMAND:
            return "WM_COMMAND " + std::to_string(LOWORD(wParam)) + " " +
                   std::to_string(HIWORD(wParam));
        default:
            return "";
    }
}

LRESULT CALLBACK OrderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    std::string name = Name(message, wParam);
    if (!name.empty()) {
        // Logged before handling, so WM_PAINT stands ahead of the WM_ERASEBKGND that BeginPaint
        // sends from inside it.
        messages.Add(name);
    }
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            // The pair validates the window; without it WM_PAINT would come again and again.
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(5);
            return 0;
    }
    // Needed for the order too: the default handling lets creation go on after WM_NCCREATE and
    // turns WM_CLOSE into the window's destruction.
    return DefWindowProcA(window, message, wParam, lParam);
}

int WINAPI OrderWinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = OrderProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "OrderTestClass";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, "OrderTestClass", "Order", 0x00CA0000, 0, 0, 500, 400, nullptr,
                                  nullptr, instance, nullptr);
    messages.Add("CreateWindowExA returned");
    ShowWindow(window, showCommand);
    // Queued before the loop starts, while the whole window is already invalid.
    PostMessageA(window, WM_USER, 1, 0);
    PostMessageA(window, WM_USER, 2, 0);
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(102, 1), 0);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    messages.Add("WM_QUIT " + std::to_string(message.wParam));
    return static_cast<int>(message.wParam);
}

TEST(MessageOrder, CreationPostedMessagesPaintAndTheCloseBox) {
    messages.Clear();
    winplat::headless::Program program(OrderWinMain, "");
    ASSERT_TRUE(program.WaitIdle());
    program.CloseFromTitleBar();
    EXPECT_EQ(program.WaitExit(), 5);

    // WM_PAINT is made only when no posted message waits, so all three posted ones precede it. The
    // 5 from WM_DESTROY comes back as the quit message's wParam.
    std::vector<std::string> expected = {
        "WM_NCCREATE", "WM_CREATE",     "CreateWindowExA returned",
        "WM_USER 1",   "WM_USER 2",     "WM_COMMAND 102 1",
        "WM_PAINT",    "WM_ERASEBKGND", "WM_CLOSE",
        "WM_DESTROY",  "WM_NCDESTROY",  "WM_QUIT 5",
    };
    EXPECT_EQ(messages.Lines(), expected);
}

}  // namespace
