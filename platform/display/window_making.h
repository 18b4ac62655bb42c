// The making of a backend's window where memory may run out.
#pragma once

#include <new>

namespace winplat::display {

// Runs `make`, the making of one window (true when the window system took it). Without the memory
// for the window's picture, its icon or its entry in the backend, the window is refused as one the
// window system refuses: false, and what was made of it goes again as `make` unwinds.
template <typename Make>
bool MakeWindowOrRefuse(Make make) {
    try {
        return make();
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace winplat::display
