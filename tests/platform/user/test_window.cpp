/*
 * Runs a plain window program whose procedure, class style and background a test picks beforehand.
 * SetTestWindow stores the choice in a shared variable and TestWindowMain reads it as it runs, so
 * the choice must be made before the Program is created. DrawingWindow does these steps in order,
 * then keeps the window's device context so that a test can draw from its own thread.
 */
#include "test_window.h"

#include <string>

namespace {

TestWindowSetup nextSetup;
std::atomic<int> runs{0};

}  // namespace

void SetTestWindow(const TestWindowSetup& setup) {
    nextSetup = setup;
}

LRESULT TestDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateTestButton(HWND parent, const char* caption, int id, int x, int y) {
    HINSTANCE instance = (HINSTANCE)(LONG_PTR)GetWindowLongA(parent, GWL_HINSTANCE);
    return CreateWindowExA(0, "BUTTON", caption, 0x50800F00, x, y, 90, 30, parent,
                           (HMENU)(INT_PTR)id, instance, nullptr);
}

int WINAPI TestWindowMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    // Counting the runs gives each one a new class name, so registering never meets a class left
    // by an earlier run.
    std::string className = "TestWindowClass" + std::to_string(++runs);
    WNDCLASSA windowClass = {};
    windowClass.style = nextSetup.classStyle;
    windowClass.lpfnWndProc = nextSetup.procedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = nextSetup.background;
    windowClass.lpszClassName = className.c_str();
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, className.c_str(), "Test", 0x00CA0000, 0, 0, 500, 400, nullptr,
                                  nullptr, instance, nullptr);
    if (window == nullptr) {
        return -1;
    }
    ShowWindow(window, showCommand);
    MSG message;
    // GetMessageA gives 0 for WM_QUIT and -1 on failure; both end the loop.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

DrawingWindow::DrawingWindow(WNDPROC procedure) {
    SetTestWindow({procedure, CS_OWNDC, (HBRUSH)(COLOR_BTNFACE + 1)});
    program = std::make_unique<winplat::headless::Program>(TestWindowMain, "");
    program->WaitIdle();
    window = program->Window();
    dc = GetDC(window);
    SetBkMode(dc, TRANSPARENT);
}

DrawingWindow::~DrawingWindow() {
    // This body runs before the members are destroyed, so program still exists when the context is
    // given back.
    ReleaseDC(window, dc);
}

void DrawingWindow::Draw(int x, int y, const std::string& text) const {
    TextOutA(dc, x, y, text.data(), static_cast<int>(text.size()));
}
