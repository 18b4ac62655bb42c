// What the X11 display keeps per window and the steps that set a window up on the server:
// properties, icon, cursors, the picture's format. Only the window's thread calls these.
#pragma once

#include <X11/Xlib.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win/types.h"

namespace winplat::user {
class MessageQueue;
class Window;
}  // namespace winplat::user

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

// One top-level window on the server.
struct XWindow {
    ::Window id = 0;
    HWND handle = nullptr;
    const user::MessageQueue* queue = nullptr;
    GC gc = nullptr;
    XImage* image = nullptr;  // over `pixels`, the size of the client area
    std::vector<std::uint32_t> pixels;
    bool mapped = false;
    bool firstExposePending = false;  // the exposure of a fresh mapping shows the surface only
    HCURSOR cursor = nullptr;         // the cursor shown now
    std::atomic<bool> presentPending{false};
};

// Creates the server's window for `window` with its title, class, fixed size, protocols, icon and
// cursor. Null `XWindow::id` when the server refuses.
void SetUpWindow(::Display* display, const Atoms& atoms, const std::string& programName,
                 const user::Window& window, XWindow& out);

// Copies `area` of the surface pixels (0x00RRGGBB, `width` a row) into the window's image in the
// server's pixel format.
void StorePixels(XWindow& window, const std::uint32_t* source, int width, const RECT& area);

// The X cursor for a cursor handle: its picture as an ARGB cursor, or the arrow for none.
Cursor CursorFor(::Display* display, HCURSOR cursor);

}  // namespace winplat::display::x11
