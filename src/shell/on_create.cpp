/*
 * Fills the shared program record while the main window is being created: it loads five bitmaps
 * from the program's resources, then builds the two push buttons as children of the window. A load
 * or a creation that fails leaves null in its field and is not reported here.
 */
#include "screens/screen_look.h"
#include "screens/screen_texts.h"
#include "shell/main_window.h"
#include "shell/resource_ids.h"
#include "state/program_state.h"

// Visible push buttons with a thin border and the caption centred both ways.
constexpr DWORD kButtonStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER;
static_assert(kButtonStyle == 0x50800F00);

static HWND CreateButton(HWND window, const char* caption, int id, const RECT& box) {
    HINSTANCE instance = (HINSTANCE)(LONG_PTR)GetWindowLongA(window, GWL_HINSTANCE);
    // For a child window the menu argument carries the control's number, which comes back in
    // WM_COMMAND.
    return CreateWindowExA(0, "BUTTON", caption, kButtonStyle, box.left, box.top, BoxWidth(box),
                           BoxHeight(box), window, (HMENU)(UINT_PTR)id, instance, nullptr);
}

void OnCreate(HWND window) {
    HINSTANCE instance = programState.appInstance;
    programState.tileBitmap = LoadBitmapA(instance, MAKEINTRESOURCEA(IDB_TILE));
    programState.checkBitmap = LoadBitmapA(instance, MAKEINTRESOURCEA(IDB_CHECK));
    programState.crossBitmap = LoadBitmapA(instance, MAKEINTRESOURCEA(IDB_CROSS));
    programState.logoBitmap = LoadBitmapA(instance, MAKEINTRESOURCEA(IDB_LOGO));
    programState.bannerBitmap = LoadBitmapA(instance, MAKEINTRESOURCEA(IDB_BANNER));

    programState.stopButton = CreateButton(window, kStopCaption, IDC_STOP, kStopButtonBox);
    programState.closeButton = CreateButton(window, kCloseCaption, IDC_CLOSE, kCloseButtonBox);
}
