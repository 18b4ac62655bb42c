// The program's top-level window on a test display, found and handled as a window manager and a
// user would: by its title, clicked with xdotool, closed through WM_DELETE_WINDOW.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "screen_image.h"

namespace desktop {

struct WindowPlace {
    unsigned long id = 0;
    Box outer;  // in screen pixels
};

// The viewable top-level window titled `title` on `display`, if there is one now.
std::optional<WindowPlace> FindWindow(const std::string& display, const std::string& title);

// Waits up to `timeout` for that window to appear.
std::optional<WindowPlace> WaitForWindow(const std::string& display, const std::string& title,
                                         std::chrono::milliseconds timeout);

// Sends the window the close request that a window manager sends for its close box.
bool RequestClose(const std::string& display, unsigned long window);
// Destroys the window from a client of its own, as a window manager or another program may.
bool DestroyFromOutside(const std::string& display, unsigned long window);
// Ends the connection of the window's client, as xkill does.
bool KillClientOf(const std::string& display, unsigned long window);

// The window's pixels as its own visual and colormap show them (what the screen shows once the
// window's colormap is installed), or an empty image if it cannot be read.
ScreenImage ReadWindowColours(const std::string& display, unsigned long window);

// The precision of the window's TrueColor visual, channel by channel: the step between two
// levels of the channel in 0..255, 0 for 8 bits and more. Nothing for another class of visual or
// when the window cannot be read.
std::optional<Rgb> VisualPrecision(const std::string& display, unsigned long window);

// A left click at screen position (x, y), with xdotool.
bool Click(const std::string& display, int x, int y);

}  // namespace desktop
