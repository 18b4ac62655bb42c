// The scale at which the X11 display draws its windows on a high-density screen: the desktop's, as
// far as the screen holds the window at it.
#pragma once

#include <X11/Xlib.h>

#include <string>

#include "core/scale.h"

namespace winplat::display::x11 {

// The first of: <PROGRAM>_SCALE (the program's name in capitals, e.g. DUBLOREX_SCALE: a number from
// 1 to kMaxScale, "1.5" as well as "2"), GDK_SCALE (the desktop's integer scale), and Xft.dpi from
// the server's resource database over 96, to the nearest quarter (the steps the desktops offer:
// 120 dpi is 1.25, 144 is 1.5); else 1. A variable that holds no such number is passed over, and so
// is a dpi below 96.
Scale DesktopScale(::Display* display, const std::string& programName);

// `asked`, or where a window of `width` x `height` logical pixels at that scale would not fit the
// screen's work area, the largest whole scale below it at which it fits; 1 when none does. The
// work area is _NET_WORKAREA of the root window for the current desktop, which a window manager
// sets to the screen less its panels, else the whole screen.
Scale FittingScale(::Display* display, Scale asked, int width, int height);

}  // namespace winplat::display::x11
