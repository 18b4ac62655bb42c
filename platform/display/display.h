// Where top-level windows appear: a real X11 window, or nothing at all for tests. The window
// services call the display on the window's own thread, except SurfaceChanged and the wake of the
// queue, which any thread may use.
#pragma once

#include <memory>
#include <vector>

#include "win/user.h"

namespace winplat::user {
class MessageQueue;
class Window;
}  // namespace winplat::user

namespace winplat::display {

// Something the user did to a top-level window, in its client coordinates.
struct InputEvent {
    enum class Kind { Press, Release, Move, KeyDown, KeyUp, Uncover, Close };

    Kind kind;
    HWND window;
    POINT point{0, 0};      // Press, Release, Move
    UINT key = 0;           // KeyDown, KeyUp: a virtual key
    RECT area{0, 0, 0, 0};  // Uncover
};

class Display {
  public:
    virtual ~Display() = default;

    // A top-level window was made (hidden), shown or hidden, or is going away.
    virtual void WindowCreated(const user::Window& window) = 0;
    virtual void WindowShown(const user::Window& window, int showCommand) = 0;
    virtual void WindowHidden(const user::Window& window) = 0;
    virtual void WindowDestroyed(const user::Window& window) = 0;

    // Moves what the user did to the windows of `queue` into `events`, without waiting.
    virtual void Collect(user::MessageQueue& queue, std::vector<InputEvent>& events) = 0;

    // Puts what changed on the surfaces of `queue`'s windows on the screen: at once when `now`
    // (the loop has done its work and goes idle), otherwise only when the last time is long
    // enough ago.
    virtual void Present(user::MessageQueue& queue, bool now) = 0;

    // Waits until `queue` is woken, the user does something, or `milliseconds` pass (-1: no
    // limit). The display may shorten the wait for a presentation that is due.
    virtual void Wait(user::MessageQueue& queue, int milliseconds) = 0;

    // Any thread: another thread than the window's drew on `window`'s surface.
    virtual void SurfaceChanged(const user::Window& window) = 0;
};

// The display in use: the one installed, else the headless one.
Display& CurrentDisplay();

// Installs `display` for the rest of the process (before any window exists).
void InstallDisplay(std::unique_ptr<Display> display);

// Waits for the queue's wake descriptor and `otherFd` (-1: none) to become readable, for at most
// `milliseconds` (-1: no limit).
void WaitReadable(const user::MessageQueue& queue, int otherFd, int milliseconds);

}  // namespace winplat::display
