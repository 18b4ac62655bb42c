/*
 * A non-recursive spin lock on one shared flag: a thread that begins twice waits forever.
 */
#include "screens/window_drawing.h"

#include "state/program_state.h"

void BeginWindowDrawing() {
    while (programState.windowDrawing.test_and_set(std::memory_order_acquire)) {
        Sleep(0);
    }
}

void EndWindowDrawing() {
    programState.windowDrawing.clear(std::memory_order_release);
}
