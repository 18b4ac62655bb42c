// The connection to the Wayland compositor that the environment names, made after checking what
// can be checked before it, so that a failure is one line that says what was given: WAYLAND_SOCKET,
// the number of a socket handed over, or else WAYLAND_DISPLAY, the name of a socket in
// XDG_RUNTIME_DIR or its path (wayland-0 when it is not set). libwayland's own lines are kept off
// standard error: its reasons go into the line of the failure they belong to.
#pragma once

#include <string>

struct wl_display;

namespace winplat::display::wayland {

// The compositor that the environment names, as a message names it: the socket's name, or the
// descriptor that WAYLAND_SOCKET hands over. Taken before connecting: libwayland then takes
// WAYLAND_SOCKET out of the environment.
std::string CompositorName();

// The connection to the compositor that the environment names, `compositor` (CompositorName()) in
// the failure's words; null when it cannot be had, `failure` then saying why. A WAYLAND_SOCKET set
// to nothing counts as not set, as every other variable does here (libwayland would take it for a
// descriptor, and fail).
wl_display* ConnectToCompositor(const std::string& compositor, std::string& failure);

}  // namespace winplat::display::wayland
