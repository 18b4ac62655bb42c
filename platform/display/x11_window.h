// What the X11 display keeps per window and the steps that set a window up on the server:
// properties, icon, cursors, the picture's format.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/x11_objects.h"
#include "display/x11_pixel_format.h"

namespace winplat::display::x11 {

struct Atoms {
    Atom protocols;
    Atom deleteWindow;
    Atom netWmName;
    Atom netWmIconName;
    Atom netWmIcon;
    Atom netWmPid;
    Atom utf8String;
    Atom motifHints;
};
Atoms InternAtoms(::Display* display);

// One top-level window on the server; what it holds there goes with it.
struct XWindow {
    PixelFormat format;  // outlives the window made with its colormap
    OwnedWindow id;
    HWND handle = nullptr;
    OwnedGC gc;
    std::vector<std::uint32_t> pixels;
    OwnedImage image;  // over `pixels`: the client area's device pixels at the scale
    bool mapped = false;
    bool firstExposePending = false;  // the exposure of a fresh mapping shows the picture only
    bool active = false;              // has the keyboard (FocusIn)
    bool placed = false;              // placedAt is known: the window's (0, 0) on the root
    POINT placedAt{0, 0};
};

// Creates the server's window for `record` with its title, class, fixed size, protocols, icon and
// `cursor` (the caller's, for `record.cursor`) into `out`, its client area and place `scale` times
// the record's. False when the server refuses.
bool SetUpWindow(::Display* display, const Atoms& atoms, const std::string& programName,
                 const CreationRecord& record, Cursor cursor, Scale scale, XWindow& out);

// The window manager's hints: the window takes input and starts in `state` (NormalState,
// IconicState) when it is mapped.
void SetInitialState(::Display* display, ::Window id, int state);

// Copies the device pixels `area` of `surface`, drawn at the window's scale, into the window's
// image in the server's pixel format.
void StorePixels(XWindow& window, const Surface& surface, const RECT& area);

// The X cursor showing `image` at `scale`, or the arrow for none.
OwnedCursor MakeCursor(::Display* display, const IconImage* image, Scale scale);

}  // namespace winplat::display::x11
