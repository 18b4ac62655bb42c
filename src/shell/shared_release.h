// The bitmaps and the argument slots are used by the window's thread and by the comparison worker.
// Each is released by whichever of its two users lets go of it last: the window's destruction or
// the end of the message loop on one side, the worker's last act on the other. So a worker still
// busy when the window goes away never draws with a released bitmap or reads a released name, and
// the window's thread never waits for it.
#pragma once

// Counts a worker as alive; called before its thread is created.
void NoteWorkerStarting();

// Undoes NoteWorkerStarting for a thread that could not be created.
void NoteWorkerNotStarted();

// True once the window is being destroyed: from then on a worker does no window work.
bool WindowClosed();

// WM_DESTROY: marks the window closed; releases the bitmaps unless a worker is alive.
void LetGoAfterWindowDestroyed();

// After the message loop: releases the argument slots unless a worker is alive.
void LetGoAfterMessageLoop();

// The worker's last act: releases what the window's thread has already let go of.
void LetGoAfterWorker();
