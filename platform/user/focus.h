// The keyboard focus of the calling thread's queue.
#pragma once

#include "win/user.h"

namespace winplat::user {

// Gives the focus to `window` (null: to nobody), telling the old and the new owner with
// WM_KILLFOCUS and WM_SETFOCUS. Only windows of the calling thread that are enabled can take it.
// Not called under the layer lock: the messages may reach the program.
void SetFocusTo(HWND window);

}  // namespace winplat::user
