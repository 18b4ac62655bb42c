// The keys that the window system reports and the virtual keys they are to the program. X11 and
// xkbcommon share the keysym values.
#pragma once

#include <cstdint>

#include "win/types.h"

namespace winplat::display {

// The virtual key of the key that shows `keysym`; 0 for the keys the windows do not take.
UINT VirtualKeyOfKeysym(std::uint32_t keysym);

}  // namespace winplat::display
