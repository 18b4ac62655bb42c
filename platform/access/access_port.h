// The port between the layer and its accessibility module. The module (ATK, its bridge, GLib and
// libdbus, loaded only where a session could have an accessibility bus, so that a program
// elsewhere starts as fast and as small as before) never reads the layer's objects: it is handed
// the windows as plain looks, and presses a button through the port.
#pragma once

#include <string>
#include <vector>

#include "core/text_runs.h"
#include "display/display.h"
#include "user/loop_source.h"
#include "win/types.h"

namespace winplat::access {

struct ButtonLook {
    HWND handle = nullptr;
    std::string caption;   // UTF-8
    RECT box{0, 0, 0, 0};  // on the screen
    bool enabled = false;
    bool shown = false;
    bool focused = false;
};

// A top-level window as it is now.
struct WindowLook {
    HWND handle = nullptr;
    std::string title;         // UTF-8
    RECT box{0, 0, 0, 0};      // the outer window on the screen
    POINT clientOrigin{0, 0};  // of the client area on the screen
    bool shown = false;
    bool active = false;              // the window system's active window
    std::vector<ButtonLook> buttons;  // in creation order
    unsigned long textsVersion = 0;
    std::vector<TextRun> texts;  // in reading order, client coordinates
};

struct LayerPort {
    // The calling thread's top-level windows, in creation order.
    std::vector<WindowLook> (*lookAtWindows)();
    // Presses `button` as a mouse click does, from the window's thread's loop; false when it is
    // gone, hidden or disabled.
    bool (*clickButton)(HWND button);
    // Where each character of `text` (UTF-8) ends when the layer draws it, from the text's start,
    // in surface pixels: the sum of the glyphs' advances up to it.
    std::vector<int> (*characterEdges)(const std::string& text);
    // From now on every key goes to `taken` before the windows get it; a key taken goes no
    // further.
    void (*listenToKeys)(bool (*taken)(bool press, const display::KeyStroke& stroke));
};

// The layer's side of the port.
const LayerPort& Layer();

// The module's one entry, by this name: joins the accessibility bus if there is one and returns
// the loop source that serves it on the calling thread, or null.
using ModuleStart = user::LoopSource* (*)(const LayerPort* layer, const char* programName);
inline constexpr char kModuleStart[] = "winplat_access_start";
inline constexpr char kModuleFile[] = "winplat-access.so";

}  // namespace winplat::access
