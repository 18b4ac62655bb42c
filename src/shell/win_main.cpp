#include "args/arg_slots.h"
#include "args/options.h"
#include "shell/main_window.h"
#include "shell/resource_ids.h"
#include "shell/shared_release.h"
#include "state/program_state.h"

// A title bar with the system menu, its close box and a minimise box; no maximise box and no
// sizing border, so the window keeps its size.
constexpr DWORD kMainWindowStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
static_assert(kMainWindowStyle == 0x00CA0000);

constexpr char kMainClassName[] = "DublorexAppClass";

static void RegisterMainClass(HINSTANCE instance) {
    WNDCLASSA windowClass = {};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = MainWndProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDR_ICON));
    windowClass.hCursor = LoadCursorA(instance, MAKEINTRESOURCEA(IDR_CURSOR));
    windowClass.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = kMainClassName;
    RegisterClassA(&windowClass);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail,
                   int showCommand) {
    (void)previousInstance;
    AllocArgSlots();
    SplitCommandLine(commandTail);
    InitOptionTable();
    RegisterMainClass(instance);

    // The window procedure loads the bitmaps through appInstance while the window is created.
    programState.appInstance = instance;
    HWND window = CreateWindowExA(0, kMainClassName, "Dublorex", kMainWindowStyle, 0, 0,
                                  programState.windowWidth, programState.windowHeight, nullptr,
                                  nullptr, instance, nullptr);
    // Only the window's destruction ends the loop, so without a window there is nothing to wait
    // for.
    if (window == nullptr) {
        LetGoAfterMessageLoop();
        return 1;
    }
    ShowWindow(window, showCommand);

    MSG message = {};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }

    LetGoAfterMessageLoop();
    return (int)message.wParam;
}
