#include "screens/paint_dispatch.h"

#include "screens/paint_result_screen.h"
#include "screens/paint_start_screen.h"
#include "screens/window_drawing.h"
#include "state/program_state.h"

void OnPaint(HWND window) {
    PAINTSTRUCT paint;
    BeginWindowDrawing();
    HDC dc = BeginPaint(window, &paint);
    // Recorded before painting: the start screen may start the worker, which draws on this window.
    programState.mainWindow = window;
    if (programState.compareDone) {
        PaintResultScreen(dc);
    } else {
        PaintStartScreen(dc);
    }
    EndPaint(window, &paint);
    EndWindowDrawing();
    programState.windowPaints += 1;
}
