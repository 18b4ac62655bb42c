// A window for the tests that need their own procedure: a class of its own each run, a captioned
// 500 x 400 window at (0, 0), shown, and the usual message loop. WinMain returns the quit code.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>

#include "winplat/headless.h"

struct TestWindowSetup {
    WNDPROC procedure = nullptr;
    UINT classStyle = CS_OWNDC;
    HBRUSH background = (HBRUSH)(COLOR_BTNFACE + 1);
};

// What the next run of TestWindowMain makes.
void SetTestWindow(const TestWindowSetup& setup);

int WINAPI TestWindowMain(HINSTANCE instance, HINSTANCE previous, LPSTR tail, int showCommand);

// What a test procedure does with the messages it leaves alone: WM_DESTROY posts quit 0, the rest
// goes to DefWindowProcA.
LRESULT TestDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Creates a push button child like the sample's: style 0x50800F00, 90 x 30.
HWND CreateTestButton(HWND parent, const char* caption, int id, int x, int y);

// The pixel of a colour (0x00RRGGBB) as the tests compare them.
constexpr std::uint32_t PixelOf(COLORREF color) {
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

// A test window with `procedure` running on the headless driver, its own device context taken
// with a transparent background, for the test's thread to draw on as a worker draws.
struct DrawingWindow {
    explicit DrawingWindow(WNDPROC procedure);
    ~DrawingWindow();
    DrawingWindow(const DrawingWindow&) = delete;
    DrawingWindow& operator=(const DrawingWindow&) = delete;

    void Draw(int x, int y, const std::string& text) const;

    std::unique_ptr<winplat::headless::Program> program;
    HWND window = nullptr;
    HDC dc = nullptr;
};
