#include "screens/paint_start_screen.h"

#include "args/options.h"
#include "compare/compare_worker.h"
#include "screens/paint_background.h"
#include "screens/paint_help.h"
#include "screens/paint_version_and_names.h"
#include "state/program_state.h"

// The arguments are classified on the first paint of the comparison phase, never again.
static bool argumentsClassified = false;

// The frame around the progress bar: a blue outline two pixels wide over a cyan hatch.
static void PaintProgressFrame(HDC dc) {
    HBRUSH hatchBrush = CreateHatchBrush(HS_FDIAGONAL, RGB(0x00, 0xC8, 0xC8));
    HPEN framePen = CreatePen(PS_SOLID, 2, RGB(0x00, 0x00, 0xFF));
    HGDIOBJ previousBrush = SelectObject(dc, hatchBrush);
    HGDIOBJ previousPen = SelectObject(dc, framePen);
    Rectangle(dc, 95, 1, 405, 19);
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
