// The backends of the display port, each opened on its own; OpenDisplay chooses between them.
#pragma once

#include <memory>
#include <string>

#include "display/display.h"

namespace winplat::display {

// The X server that DISPLAY names. Null when it cannot be opened; `failure` then says why.
std::unique_ptr<Display> OpenX11Display(const std::string& programName, std::string& failure);

// The Wayland compositor that WAYLAND_SOCKET or WAYLAND_DISPLAY names (wayland-0 when neither is
// set), with what the windows need of it. Null when it cannot be had; `failure` then says why.
std::unique_ptr<Display> OpenWaylandDisplay(const std::string& programName, std::string& failure);

}  // namespace winplat::display
