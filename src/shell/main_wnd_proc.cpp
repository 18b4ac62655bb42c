/*
 * Hands the window's messages to their procedures and answers 0, which for WM_CREATE lets the
 * creation go on.
 */
#include "screens/paint_dispatch.h"
#include "shell/main_window.h"

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OnCreate(window);
            return 0;
        case WM_PAINT:
            OnPaint(window);
            return 0;
        case WM_COMMAND:
            OnCommand(window, wParam);
            return 0;
        case WM_TIMER:
            OnTimer(window, wParam);
            return 0;
        case WM_DESTROY:
            OnDestroy();
            return 0;
        // WM_CLOSE lands here too: the default handling destroys the window, which brings
        // WM_DESTROY.
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}
