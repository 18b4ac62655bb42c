// The display of a real X server, through Xlib: one X window per top-level window, showing the
// window's surface. Only the window's thread talks to the server.
#pragma once

#include <string>

namespace winplat::display {

// Connects to the server that DISPLAY names and makes it the display of the process. False when the
// server cannot be reached; `displayName` then tells which one was tried. `programName` becomes the
// windows' resource name (WM_CLASS).
bool InstallX11Display(const std::string& programName, std::string& displayName);

}  // namespace winplat::display
