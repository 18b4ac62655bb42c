// What the button's "click" action does: the button is pressed and released as a mouse click
// presses it, on the window's thread, which focuses it, draws it pushed and tells its parent
// BN_CLICKED.
#pragma once

#include "win/types.h"

namespace winplat::access {

// False when `button` is gone, hidden or disabled.
bool ClickButton(HWND button);

}  // namespace winplat::access
