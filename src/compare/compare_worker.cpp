#include "compare/compare_worker.h"

#include "compare/compare_files.h"
#include "screens/paint_result_screen.h"
#include "screens/screen_look.h"
#include "screens/screen_texts.h"
#include "screens/window_drawing.h"
#include "shell/shared_release.h"
#include "state/program_state.h"

// Fills the progress bar; lives for one run of the worker.
static HBRUSH progressBrush = nullptr;

// The bar as last drawn, and how many paints of the window had finished before that drawing. A
// progress point that would draw the same bar again, with no paint since that could have covered
// it, draws nothing: on large files most points change no pixel of the bar.
static LONG drawnWidth = -1;
static unsigned drawnAfterPaints = 0;

// The end of the comparison phase: Stop disabled, Close enabled, compareDone set, then
// workerRunning cleared. compareResult is final before.
static void EndComparisonPhase() {
    if (!WindowClosed()) {
        EnableWindow(programState.stopButton, FALSE);
        EnableWindow(programState.closeButton, TRUE);
    }
    programState.compareDone = true;
    programState.workerRunning = false;
}

void StartCompareWorker() {
    if (programState.workerRunning) {
        return;
    }
    programState.workerRunning = true;
    NoteWorkerStarting();
    HANDLE thread = CreateThread(nullptr, 0, CompareThreadProc, nullptr, 0, nullptr);
    if (thread == nullptr) {
        // Without a worker (no memory for its stack) the comparison cannot be performed: its
        // phase ends here, and the next paint, which nothing else would bring, shows the result.
        NoteWorkerNotStarted();
        programState.compareResult = ResultRule(false, false);
        EndComparisonPhase();
        InvalidateRect(programState.mainWindow, nullptr, FALSE);
        return;
    }
    // A paint that read compareDone just before a worker set it starts one more worker, which only
    // draws the result; the handle of the one before is not needed any more.
    if (programState.workerThread != nullptr) {
        CloseHandle(programState.workerThread);
    }
    programState.workerThread = thread;
}

// Wine shows what this thread drew on the window only once the window's thread next handles a
// message, and that thread may be waiting for one: a message that does nothing (the window
// procedure hands WM_NULL to DefWindowProcA) wakes it. Each drawing of the worker ends here.
static void ShowWorkerDrawing(HWND window) {
    PostMessageA(window, WM_NULL, 0, 0);
}

LONG ProgressBarWidth(ULONGLONG pairCount, ULONGLONG shorterLength) {
    constexpr LONG fullWidth = BoxWidth(kProgressBar);
    if (pairCount >= shorterLength) {
        return fullWidth;
    }
    return (LONG)(pairCount * fullWidth / shorterLength);
}

static void DrawProgress(ULONGLONG pairCount, ULONGLONG shorterLength) {
    if (WindowClosed()) {
        return;
    }
    LONG width = ProgressBarWidth(pairCount, shorterLength);
    unsigned paints = programState.windowPaints;
    if (width == drawnWidth && paints == drawnAfterPaints) {
        return;
    }
    drawnWidth = width;
    drawnAfterPaints = paints;

    HWND window = programState.mainWindow;
    BeginWindowDrawing();
    HDC dc = GetDC(window);
    HGDIOBJ previousBrush = SelectObject(dc, progressBrush);
    Rectangle(dc, kProgressBar.left, kProgressBar.top, kProgressBar.left + width,
              kProgressBar.bottom);
    SelectObject(dc, previousBrush);
    ReleaseDC(window, dc);
    EndWindowDrawing();
    ShowWorkerDrawing(window);
}

// Close is disabled for the comparison, and the waiting text drawn.
static void PrepareComparison() {
    if (WindowClosed()) {
        return;
    }
    EnableWindow(programState.closeButton, FALSE);
    UpdateWindow(programState.stopButton);
    UpdateWindow(programState.closeButton);

    HWND window = programState.mainWindow;
    BeginWindowDrawing();
    HDC dc = GetDC(window);
    SetTextColor(dc, kWaitingColor);
    TextOutA(dc, kWaitingAt.x, kWaitingAt.y, kWaitingText, lstrlenA(kWaitingText));
    ReleaseDC(window, dc);
    EndWindowDrawing();
    ShowWorkerDrawing(window);
}

// Every way through the worker ends here. compareResult is final before compareDone is set, and
// compareDone is set before workerRunning is cleared.
static void FinishComparison() {
    DeleteObject(progressBrush);
    EndComparisonPhase();

    if (!WindowClosed()) {
        HWND window = programState.mainWindow;
        BeginWindowDrawing();
        HDC dc = GetDC(window);
        PaintResultScreen(dc);
        ReleaseDC(window, dc);
        EndWindowDrawing();
        ShowWorkerDrawing(window);
    }
    LetGoAfterWorker();
}

DWORD WINAPI CompareThreadProc(LPVOID unused) {
    (void)unused;
    progressBrush = CreateSolidBrush(kBarColor);
    drawnWidth = -1;
    if (!programState.compareDone) {
        if (programState.fileCount <= 1) {
            programState.compareResult = ResultRule(false, false);
        } else {
            PrepareComparison();
            CompareFiles(DrawProgress);
        }
    }
    FinishComparison();
    return 0;
}
