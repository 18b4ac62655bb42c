// What hears the keys before the windows do: a screen reader's commands are keys it takes, and a
// key it takes does not reach the window.
#pragma once

#include "display/display.h"

namespace winplat::user {

// Takes (true) or leaves a key pressed (`press`) or released.
using KeyListener = bool (*)(bool press, const display::KeyStroke& stroke);

// From now on every key on the process's windows goes to `listener` first (null: none).
void ListenToKeys(KeyListener listener);

// The windows' thread: whether the listener takes the key of `event` (KeyDown or KeyUp). It may
// wait for its own answer, as long as it allows itself.
bool KeyTaken(const display::InputEvent& event);

}  // namespace winplat::user
