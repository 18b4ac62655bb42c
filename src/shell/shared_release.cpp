/*
 * Decides which thread frees the bitmaps and the argument slots, using one atomic integer. Each
 * atomic step returns the value from before it, so when both users let go at once, just one sees
 * the other already gone and frees the resource.
 */
#include "shell/shared_release.h"

#include "args/arg_slots.h"
#include "state/program_state.h"

// programState.sharedRelease holds the two flags below and, above them, the number of live workers.
constexpr int kWindowClosed = 1;
constexpr int kLoopEnded = 2;
constexpr int kOneWorker = 4;

static int LiveWorkers(int share) {
    // The division drops both flags: 7 is one worker with both set, and 7 / 4 is 1.
    return share / kOneWorker;
}

static void ReleaseBitmaps() {
    DeleteObject(programState.tileBitmap);
    DeleteObject(programState.checkBitmap);
    DeleteObject(programState.crossBitmap);
    DeleteObject(programState.logoBitmap);
    DeleteObject(programState.bannerBitmap);
}

void NoteWorkerStarting() {
    programState.sharedRelease += kOneWorker;
}

void NoteWorkerNotStarted() {
    programState.sharedRelease -= kOneWorker;
}

bool WindowClosed() {
    return (programState.sharedRelease & kWindowClosed) != 0;
}

void LetGoAfterWindowDestroyed() {
    int before = programState.sharedRelease.fetch_or(kWindowClosed);
    if (LiveWorkers(before) == 0) {
        ReleaseBitmaps();
    }
}

void LetGoAfterMessageLoop() {
    int before = programState.sharedRelease.fetch_or(kLoopEnded);
    if (LiveWorkers(before) == 0) {
        FreeArgSlots();
    }
}

void LetGoAfterWorker() {
    int before = programState.sharedRelease.fetch_sub(kOneWorker);
    // With 2 before the subtraction another worker still lives and is left to do the release.
    if (LiveWorkers(before) != 1) {
        return;
    }
    if ((before & kLoopEnded) != 0) {
        FreeArgSlots();
    }
    if ((before & kWindowClosed) != 0) {
        ReleaseBitmaps();
    }
}
