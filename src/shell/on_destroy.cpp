#include "shell/main_window.h"
#include "shell/shared_release.h"
#include "state/program_state.h"

void OnDestroy() {
    // A worker is never killed: one caught inside a drawing or an allocation would leave a lock
    // held. It is told to stop instead, does no more window work, and releases the bitmaps itself
    // if it is still busy with them now.
    programState.abortRequested = true;
    LetGoAfterWindowDestroyed();

    if (programState.workerThread != nullptr) {
        CloseHandle(programState.workerThread);
    }
    PostQuitMessage(0);
}
