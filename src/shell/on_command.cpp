#include "shell/main_window.h"
#include "shell/resource_ids.h"
#include "state/program_state.h"

void OnCommand(HWND window, WPARAM wParam) {
    if (HIWORD(wParam) != BN_CLICKED) {
        return;
    }
    switch (LOWORD(wParam)) {
        case IDC_STOP:
            programState.abortRequested = true;
            break;
        case IDC_CLOSE:
            // While a comparison runs, Close only stops it: the result is shown, and a second
            // click closes the window.
            if (programState.workerRunning) {
                programState.abortRequested = true;
            } else {
                DestroyWindow(window);
            }
            break;
        default:
            break;
    }
}
