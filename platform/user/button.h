// The layer's push button, the "BUTTON" class: its procedure and its picture.
#pragma once

#include "user/window.h"

namespace winplat::user {

// Runs on whichever thread calls it; takes the layer lock itself and never holds it while it
// notifies the parent.
LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Draws the button in its state, inside `clip` (surface pixels); nothing without the memory for
// its caption's font.
void PaintButton(const LayerLock& lock, const Window& button, const RECT& clip);

}  // namespace winplat::user
