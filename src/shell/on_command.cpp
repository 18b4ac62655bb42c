#include "shell/main_window.h"
#include "shell/resource_ids.h"
#include "state/program_state.h"

// How often a stop's cancel is made again while the worker runs on.
constexpr UINT kStopRetryInterval = 100;

// The stop request, and an end to a file read that the worker may be waiting in (a pipe that
// sends nothing): the read fails as cancelled, and the result rule sees the request. A read that
// begins just after the cancel is not reached by it, so the timer makes the cancel again until the
// worker has ended.
static void RequestStop(HWND window) {
    programState.abortRequested = true;
    if (programState.workerRunning) {
        CancelSynchronousIo(programState.workerThread);
        SetTimer(window, IDT_STOP_RETRY, kStopRetryInterval, nullptr);
    }
}

void OnCommand(HWND window, WPARAM wParam) {
    if (HIWORD(wParam) != BN_CLICKED) {
        return;
    }
    switch (LOWORD(wParam)) {
        case IDC_STOP:
            RequestStop(window);
            break;
        case IDC_CLOSE:
            // While a comparison runs, Close only stops it: the result is shown, and a second
            // click closes the window.
            if (programState.workerRunning) {
                RequestStop(window);
            } else {
                DestroyWindow(window);
            }
            break;
        default:
            break;
    }
}
