// The port through which the window manager (`user`) shows its top-level windows on a window
// system. The window manager drives a backend with a creation record per window, the pixels of its
// surface and their damaged parts; the backend hands back what the user did as input events. A
// backend knows nothing of the window manager's objects: windows are named by their handles only.
// Every call comes from the thread that made the windows; only Store runs under the layer lock.
#pragma once

#include <poll.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/surface.h"
#include "win/types.h"
#include "winplat/icon_image.h"

namespace winplat::display {

// What a backend needs to make the window system's window for a top-level window.
struct CreationRecord {
    HWND window = nullptr;  // how calls and input events name the window
    std::string title;      // UTF-8
    std::string className;  // the window class's name, for the window system's class hint
    POINT position{0, 0};   // of the window on the screen
    int clientWidth = 0;
    int clientHeight = 0;
    bool canMinimise = false;  // WS_MINIMIZEBOX: the title bar offers minimising
    // The window's icon in the sizes there are (none: no icon), and the pointer's picture over it
    // (null: the window system's arrow). The images stay put as long as the display, so that a
    // backend may keep what it made of one by its address.
    std::vector<const IconImage*> icons;
    const IconImage* cursor = nullptr;
};

// A key as the window system names it, which a screen reader's key listeners take.
struct KeyStroke {
    std::uint32_t keysym = 0;     // the symbol the key gives with the modifiers in force
    std::uint32_t modifiers = 0;  // X11's state mask: Shift 1, Lock 2, Control 4, Mod1 8 ...
    std::uint32_t keycode = 0;    // the hardware code (X11's: evdev's plus 8)
    std::uint32_t time = 0;       // milliseconds of the window system's clock
    std::string text;  // UTF-8: the character it types when that is printable, else its name
};

// The stroke of the key that gives `keysym`, with its text from `keysym` (xkbcommon's names,
// which are X11's).
KeyStroke StrokeOf(std::uint32_t keysym, std::uint32_t modifiers, std::uint32_t keycode,
                   std::uint32_t time);

// Something the user did to a top-level window, or the window system did to it, in its client
// coordinates (logical pixels, at any scale).
struct InputEvent {
    // Move is the pointer moving with the left button held, Hover without it. Gone: the window
    // system's window was destroyed by someone else (another client, the window manager); the
    // backend has let go of it. Activate and Deactivate: the window system made the window the
    // one that takes the keyboard, or another one. Placed: the client area's top-left corner is
    // now at `point` on the screen (in the window's own coordinates where the window system has
    // no global position). Rescale: the window is to be drawn at another scale from now on.
    enum class Kind {
        Press,
        Release,
        Move,
        Hover,
        KeyDown,
        KeyUp,
        Uncover,
        Close,
        Gone,
        Activate,
        Deactivate,
        Placed,
        Rescale
    };

    Kind kind;
    HWND window;
    POINT point{0, 0};  // Press, Release, Move, Hover; Placed: the screen's pixels over the scale
    UINT key = 0;       // KeyDown, KeyUp: a virtual key, 0 for a key the windows do not take
    RECT area{0, 0, 0, 0};  // Uncover
    Scale scale;            // Rescale
    KeyStroke stroke;       // KeyDown, KeyUp
};

class Display {
  public:
    virtual ~Display() = default;

    // Makes the window for `record`, hidden. False when the window system refuses it.
    virtual bool Create(const CreationRecord& record) = 0;
    // Shows the window (minimised when `minimised`); a window already shown is only minimised.
    virtual void Show(HWND window, bool minimised) = 0;
    virtual void Hide(HWND window) = 0;
    virtual void Destroy(HWND window) = 0;

    // The pointer's picture over the window from now on; null: the window system's arrow. The
    // image stays put as long as the display, as a creation record's.
    virtual void SetCursor(HWND window, const IconImage* cursor) = 0;

    // The scale the window is to be drawn at, from its creation on: its surface holds that many
    // device pixels, the screen's own, for each client pixel. A Rescale event tells of a change.
    virtual Scale ScaleOf(HWND window) = 0;

    // Under the layer lock, so without waiting on the window system: copies the device pixels
    // `area` of `surface` (the window's client pixels, at the scale it was drawn at) into the
    // window's picture.
    virtual void Store(HWND window, const Surface& surface, const RECT& area) = 0;
    // Puts the device pixels `area` of the window's stored picture on the screen.
    virtual void Present(HWND window, const RECT& area) = 0;

    // Adds what the user did since the last call to `events`, without waiting.
    virtual void Collect(std::vector<InputEvent>& events) = 0;

    // Waits until one of `descriptors` is ready for what it asks (their `revents` then tell), the
    // user does something, or `milliseconds` pass (-1: no limit). The window system's own
    // connection is the backend's to add and to serve.
    virtual void Wait(std::vector<pollfd>& descriptors, int milliseconds) = 0;
};

// Connects to the window system of this build's backend. Null when that fails; `failure` then
// says why, as one line for the user. `programName` becomes the windows' resource name.
std::unique_ptr<Display> OpenDisplay(const std::string& programName, std::string& failure);

// Waits for one of `descriptors` to become ready, for at most `milliseconds` (-1: no limit), and
// fills their `revents`.
void WaitReady(std::span<pollfd> descriptors, int milliseconds);

}  // namespace winplat::display
