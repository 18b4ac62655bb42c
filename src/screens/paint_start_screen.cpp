#include "screens/paint_start_screen.h"

#include "args/options.h"
#include "compare/compare_worker.h"
#include "screens/paint_background.h"
#include "screens/paint_help.h"
#include "screens/paint_version_and_names.h"
#include "screens/screen_look.h"
#include "state/program_state.h"

// The arguments are classified on the first paint of the comparison phase, never again.
static bool argumentsClassified = false;

// The frame around the progress bar: an outline over a hatch.
static void PaintProgressFrame(HDC dc) {
    HBRUSH hatchBrush = CreateHatchBrush(HS_FDIAGONAL, kHatchColor);
    HPEN framePen = CreatePen(PS_SOLID, kFramePenWidth, kFrameColor);
    HGDIOBJ previousBrush = SelectObject(dc, hatchBrush);
    HGDIOBJ previousPen = SelectObject(dc, framePen);
    Rectangle(dc, kProgressFrame.left, kProgressFrame.top, kProgressFrame.right,
              kProgressFrame.bottom);
    SelectObject(dc, previousPen);
    DeleteObject(framePen);
    SelectObject(dc, previousBrush);
    DeleteObject(hatchBrush);
}

void PaintStartScreen(HDC dc) {
    PaintBackground(dc);
    // The window's device context is its own and keeps this mode: the worker's text and the
    // result screen rely on it.
    SetBkMode(dc, TRANSPARENT);

    if (programState.argCount == 1) {
        PaintHelp(dc);
        EnableWindow(programState.stopButton, FALSE);
        return;
    }

    PaintProgressFrame(dc);
    if (!argumentsClassified) {
        ClassifyArguments();
        argumentsClassified = true;
    }
    if (programState.showHelp) {
        PaintHelp(dc);
    }
    PaintVersionAndNames(dc);
    StartCompareWorker();
}
