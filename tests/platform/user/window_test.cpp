// Windows as handles: the client area that the styles leave, what GetWindowLongA reads, children
// destroyed with their parent, and every call on a destroyed window failing quietly.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "../address_space_limit.h"
#include "test_window.h"
#include "winplat/headless.h"

namespace {

using winplat::headless::CountHandles;
using winplat::headless::Program;

std::atomic<HWND> button{nullptr};

LRESULT CALLBACK WithButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        button = CreateTestButton(window, "Button", 42, 10, 10);
        return 0;
    }
    return TestDefault(window, message, wParam, lParam);
}

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return TestDefault(window, message, wParam, lParam);
}

struct StyleCase {
    const char* name;
    DWORD style;
    LONG width;
    LONG height;
};

void PrintTo(const StyleCase& c, std::ostream* out) {
    *out << c.name;
}

class ClientAreaTest : public testing::TestWithParam<StyleCase> {};

// Windows of this thread alone, never shown: the client size is fixed at creation.
TEST_P(ClientAreaTest, OuterSizeLessFrameAndCaption) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = PlainProc;
    windowClass.lpszClassName = "ClientAreaClass";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, "ClientAreaClass", "", GetParam().style, 0, 0, 500, 400,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    RECT client;
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.top, 0);
    EXPECT_EQ(client.right, GetParam().width);
    EXPECT_EQ(client.bottom, GetParam().height);
    DestroyWindow(window);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, ClientAreaTest,
    testing::Values(
        // Caption, system menu, minimise box: a 3-pixel frame and a 19-pixel caption.
        StyleCase{"FixedCaption", 0x00CA0000, 494, 375},
        // Overlapped windows always have a caption.
        StyleCase{"Overlapped", WS_OVERLAPPED, 494, 375},
        // A sizing frame is 4 pixels wide.
        StyleCase{"OverlappedWindow", WS_OVERLAPPEDWINDOW, 492, 373},
        StyleCase{"Popup", WS_POPUP, 500, 400},
        StyleCase{"PopupBorder", WS_POPUP | WS_BORDER, 498, 398}),
    [](const testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

TEST(Window, ButtonsHaveTheirIdInstanceStyleAndParent) {
    SetTestWindow({WithButtonProc});
    Program program(TestWindowMain, "");
    ASSERT_TRUE(program.WaitIdle());
    HWND window = program.Window();
    EXPECT_EQ(GetParent(button), window);
    EXPECT_EQ(GetDlgItem(window, 42), button.load());
    EXPECT_EQ(GetWindowLongA(button, GWL_ID), 42);
    EXPECT_EQ(GetWindowLongA(button, GWL_STYLE), 0x50800F00);
    EXPECT_EQ(GetWindowLongA(button, GWL_HINSTANCE), GetWindowLongA(window, GWL_HINSTANCE));
    EXPECT_NE(GetWindowLongA(window, GWL_HINSTANCE), 0);
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & 0x00CA0000, 0x00CA0000);
    RECT client;
    GetClientRect(button, &client);  // the thin frame takes a pixel on each side
    EXPECT_EQ(client.right, 88);
    EXPECT_EQ(client.bottom, 28);
    char text[16];
    EXPECT_EQ(GetWindowTextA(button, text, sizeof text), 6);
    EXPECT_STREQ(text, "Button");
    EXPECT_TRUE(IsWindowVisible(button));
    EXPECT_TRUE(IsWindowEnabled(button));
}

TEST(Window, UnknownClassAndOrphanChildAreRefused) {
    EXPECT_EQ(
        CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    EXPECT_EQ(CreateWindowExA(0, "BUTTON", "", WS_CHILD, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                              nullptr),
              nullptr);
}

TEST(Window, DestroyedWithItsChildrenAndEveryCallFailsQuietlyAfter) {
    auto before = CountHandles();
    SetTestWindow({WithButtonProc});
    auto program = std::make_unique<Program>(TestWindowMain, "");
    ASSERT_TRUE(program->WaitIdle());
    HWND window = program->Window();
    HDC own = GetDC(window);
    HDC lent = GetDC(button);  // a button has no context of its own
    ASSERT_NE(own, nullptr);
    ASSERT_NE(lent, nullptr);
    program->CloseFromTitleBar();
    EXPECT_EQ(program->WaitExit(), 0);

    for (HWND gone : {window, button.load()}) {
        EXPECT_FALSE(IsWindow(gone));
        EXPECT_EQ(GetDC(gone), nullptr);
        EXPECT_EQ(ReleaseDC(gone, own), 0);
        EXPECT_FALSE(InvalidateRect(gone, nullptr, TRUE));
        EXPECT_FALSE(UpdateWindow(gone));
        EXPECT_FALSE(EnableWindow(gone, FALSE));
        EXPECT_FALSE(IsWindowEnabled(gone));
        EXPECT_FALSE(ShowWindow(gone, SW_SHOW));
        EXPECT_FALSE(PostMessageA(gone, WM_USER, 0, 0));
        EXPECT_EQ(SendMessageA(gone, WM_USER, 0, 0), 0);
        EXPECT_EQ(GetWindowLongA(gone, GWL_HINSTANCE), 0);
        RECT rect;
        EXPECT_FALSE(GetClientRect(gone, &rect));
        PAINTSTRUCT paint;
        EXPECT_EQ(BeginPaint(gone, &paint), nullptr);
        EXPECT_FALSE(DestroyWindow(gone));
    }
    // The contexts went with their windows: drawing on them does nothing.
    EXPECT_FALSE(Rectangle(own, 0, 0, 10, 10));
    EXPECT_FALSE(Rectangle(lent, 0, 0, 10, 10));
    program.reset();
    // Stock objects may have come to life meanwhile; windows and contexts are all gone.
    EXPECT_EQ(CountHandles().windows, before.windows);
    EXPECT_EQ(CountHandles().deviceContexts, before.deviceContexts);
}

TEST(Window, OnlyItsOwnThreadDestroysIt) {
    SetTestWindow({PlainProc});
    Program program(TestWindowMain, "");
    ASSERT_TRUE(program.WaitIdle());
    EXPECT_FALSE(DestroyWindow(program.Window()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(IsWindow(program.Window()));
}

TEST(Window, ATopLevelWindowWithNoMemoryForItsPixelsIsNotMade) {
#ifdef DUBLOREX_SANITIZER_MAPS
    GTEST_SKIP() << "a sanitizer's runtime needs mappings of its own";
#endif
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = PlainProc;
    windowClass.lpszClassName = "LowMemoryClass";
    RegisterClassA(&windowClass);
    // One window first, so that the class and the thread's queue exist before the limit.
    DestroyWindow(CreateWindowExA(0, "LowMemoryClass", "", 0x00CA0000, 0, 0, 500, 400, nullptr,
                                  nullptr, nullptr, nullptr));
    auto before = CountHandles();

    // No room for another mapping: the 2000 x 2000 pixels (16 MB) cannot be had.
    platform_test::TightAddressSpace tight;
    ASSERT_TRUE(tight.Holds());
    SetLastError(ERROR_SUCCESS);
    HWND window = CreateWindowExA(0, "LowMemoryClass", "", 0x00CA0000, 0, 0, 2000, 2000, nullptr,
                                  nullptr, nullptr, nullptr);
    DWORD error = GetLastError();
    tight.Lift();

    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_EQ(CountHandles().windows, before.windows);
    EXPECT_EQ(CountHandles().deviceContexts, before.deviceContexts);
}

}  // namespace
