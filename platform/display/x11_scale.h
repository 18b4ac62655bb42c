// How large the X11 display shows each surface pixel on a high-density screen: an integer scale,
// the desktop's as far as the screen holds the window at it, so that every window stays exactly
// its drawing, only larger.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace winplat::display::x11 {

// The first of: <PROGRAM>_SCALE (the program's name in capitals, e.g. DUBLOREX_SCALE), GDK_SCALE
// (the desktop's integer scale), and Xft.dpi from the server's resource database (144 dpi and more
// 2, 240 and more 3); else 1. A variable that is not a whole number from 1 to kMaxScale is passed
// over.
int DesktopScale(::Display* display, const std::string& programName);

// The largest scale from 1 to `asked` at which a window of `width` x `height` pixels at scale 1
// fits the screen's work area: _NET_WORKAREA of the root window for the current desktop, which a
// window manager sets to the screen less its panels, else the whole screen. 1 when none fits.
int FittingScale(::Display* display, int asked, int width, int height);

}  // namespace winplat::display::x11
