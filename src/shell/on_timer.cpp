/*
 * Each retry tick cancels the running worker's blocking I/O; the first tick after it ends stops
 * the timer.
 */
#include "shell/main_window.h"
#include "state/program_state.h"

void OnTimer(HWND window, WPARAM timerId) {
    if (timerId != IDT_STOP_RETRY) {
        return;
    }
    if (programState.workerRunning) {
        CancelSynchronousIo(programState.workerThread);
    } else {
        KillTimer(window, IDT_STOP_RETRY);
    }
}
