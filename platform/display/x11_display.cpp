#include "display/x11_display.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <mutex>

#include "core/layer_lock.h"
#include "display/display.h"
#include "display/x11_window.h"
#include "user/input.h"
#include "user/message_queue.h"
#include "user/window.h"

namespace winplat::display {

namespace {

using Clock = std::chrono::steady_clock;

// Presentations while the loop is busy: about 60 a second.
constexpr auto kPresentInterval = std::chrono::milliseconds(16);

int IgnoreError(::Display*, XErrorEvent*) {
    // A request on a window that the server has already dropped: nothing to do about it.
    return 0;
}

UINT VirtualKeyOf(KeySym symbol) {
    switch (symbol) {
        case XK_space:
            return VK_SPACE;
        case XK_Tab:
            return VK_TAB;
        case XK_Return:
        case XK_KP_Enter:
            return VK_RETURN;
        case XK_Escape:
            return VK_ESCAPE;
        default:
            return 0;
    }
}

class X11Display final : public Display {
  public:
    X11Display(::Display* connection, std::string programName)
        : connection_(connection),
          programName_(std::move(programName)),
          atoms_(x11::InternAtoms(connection)) {
        XSetErrorHandler(IgnoreError);
        // Held keys repeat as presses only, so that a held space bar clicks once, on release.
        XkbSetDetectableAutoRepeat(connection_, True, nullptr);
    }

    void WindowCreated(const user::Window& window) override {
        auto created = std::make_unique<x11::XWindow>();
        x11::SetUpWindow(connection_, atoms_, programName_, window, *created);
        if (created->id == 0) {
            return;
        }
        std::lock_guard lock(mutex_);
        windows_.emplace(window.handle, std::move(created));
    }

    void WindowShown(const user::Window& window, int showCommand) override {
        x11::XWindow* shown = Find(window.handle);
        if (shown == nullptr) {
            return;
        }
        bool minimise = showCommand == SW_MINIMIZE || showCommand == SW_SHOWMINIMIZED ||
                        showCommand == SW_SHOWMINNOACTIVE;
        if (!shown->mapped) {
            XWMHints* hints = XAllocWMHints();
            hints->flags = InputHint | StateHint;
            hints->input = True;
            hints->initial_state = minimise ? IconicState : NormalState;
            XSetWMHints(connection_, shown->id, hints);
            XFree(hints);
            XMapWindow(connection_, shown->id);
            shown->mapped = true;
            shown->firstExposePending = true;
        } else if (minimise) {
            XIconifyWindow(connection_, shown->id, DefaultScreen(connection_));
        }
        XFlush(connection_);
    }

    void WindowHidden(const user::Window& window) override {
        x11::XWindow* hidden = Find(window.handle);
        if (hidden == nullptr || !hidden->mapped) {
            return;
        }
        XWithdrawWindow(connection_, hidden->id, DefaultScreen(connection_));
        hidden->mapped = false;
        XFlush(connection_);
    }

    void WindowDestroyed(const user::Window& window) override {
        std::unique_ptr<x11::XWindow> gone;
        {
            std::lock_guard lock(mutex_);
            auto found = windows_.find(window.handle);
            if (found == windows_.end()) {
                return;
            }
            gone = std::move(found->second);
            windows_.erase(found);
        }
        gone->image->data = nullptr;  // the pixels belong to the vector
        XDestroyImage(gone->image);
        XFreeGC(connection_, gone->gc);
        XDestroyWindow(connection_, gone->id);
        XFlush(connection_);
    }

    void Collect(user::MessageQueue& queue, std::vector<InputEvent>& events) override {
        while (XPending(connection_) > 0) {
            XEvent event;
            XNextEvent(connection_, &event);
            Translate(queue, event, events);
        }
    }

    void Present(user::MessageQueue& queue, bool urgent) override {
        auto now = Clock::now();
        if (!urgent && now - lastPresent_ < kPresentInterval) {
            return;
        }
        bool any = false;
        for (x11::XWindow* window : WindowsOf(queue)) {
            // Cleared before the damage is taken: a drawing after this point asks again.
            window->presentPending.store(false);
            RECT area;
            {
                LayerLock lock;
                auto object = user::FindWindowObject(window->handle);
                if (!object || !object->surface->TakeDamage(area)) {
                    continue;
                }
                const Surface& surface = *object->surface;
                area.right = std::min<LONG>(area.right, window->image->width);
                area.bottom = std::min<LONG>(area.bottom, window->image->height);
                x11::StorePixels(*window, surface.Row(0), surface.Width(), area);
            }
            if (window->mapped && area.right > area.left && area.bottom > area.top) {
                XPutImage(connection_, window->id, window->gc, window->image, area.left, area.top,
                          area.left, area.top, area.right - area.left, area.bottom - area.top);
                any = true;
            }
        }
        if (any) {
            XFlush(connection_);
        }
        lastPresent_ = now;
    }

    void Wait(user::MessageQueue& queue, int milliseconds) override {
        XFlush(connection_);
        if (XPending(connection_) > 0) {
            return;
        }
        // A drawing from another thread that is waiting to be shown shortens the wait to its turn.
        for (x11::XWindow* window : WindowsOf(queue)) {
            if (window->presentPending.load()) {
                auto due = std::chrono::duration_cast<std::chrono::milliseconds>(
                    lastPresent_ + kPresentInterval - Clock::now());
                int left = std::max<int>(static_cast<int>(due.count()), 0);
                milliseconds = milliseconds < 0 ? left : std::min(milliseconds, left);
            }
        }
        WaitReadable(queue, ConnectionNumber(connection_), milliseconds);
    }

    void SurfaceChanged(const user::Window& window) override {
        std::lock_guard lock(mutex_);
        auto found = windows_.find(window.handle);
        // One wake per presentation, however many drawings come before it.
        if (found != windows_.end() && !found->second->presentPending.exchange(true)) {
            window.queue->Wake();
        }
    }

  private:
    x11::XWindow* Find(HWND handle) {
        std::lock_guard lock(mutex_);
        auto found = windows_.find(handle);
        return found != windows_.end() ? found->second.get() : nullptr;
    }

    x11::XWindow* FindById(::Window id) {
        std::lock_guard lock(mutex_);
        for (auto& [handle, window] : windows_) {
            if (window->id == id) {
                return window.get();
            }
        }
        return nullptr;
    }

    std::vector<x11::XWindow*> WindowsOf(const user::MessageQueue& queue) {
        std::vector<x11::XWindow*> found;
        std::lock_guard lock(mutex_);
        for (auto& [handle, window] : windows_) {
            if (window->queue == &queue) {
                found.push_back(window.get());
            }
        }
        return found;
    }

    void Translate(user::MessageQueue& queue, const XEvent& event,
                   std::vector<InputEvent>& events) {
        x11::XWindow* window = FindById(event.xany.window);
        if (window == nullptr || window->queue != &queue) {
            return;
        }
        HWND handle = window->handle;
        switch (event.type) {
            case Expose: {
                const XExposeEvent& expose = event.xexpose;
                RECT area{expose.x, expose.y, expose.x + expose.width, expose.y + expose.height};
                if (window->firstExposePending) {
                    // A window just mapped was invalidated when it was shown; here the surface
                    // only has to reach the screen.
                    LayerLock lock;
                    if (auto object = user::FindWindowObject(handle)) {
                        object->surface->Damage(area);
                    }
                    window->firstExposePending = expose.count > 0;
                } else {
                    events.push_back({InputEvent::Kind::Uncover, handle, {0, 0}, 0, area});
                }
                break;
            }
            case ButtonPress:
            case ButtonRelease:
                if (event.xbutton.button == Button1) {
                    events.push_back({event.type == ButtonPress ? InputEvent::Kind::Press
                                                                : InputEvent::Kind::Release,
                                      handle,
                                      {event.xbutton.x, event.xbutton.y}});
                }
                break;
            case MotionNotify:
                FollowPointer(*window, {event.xmotion.x, event.xmotion.y});
                if (event.xmotion.state & Button1Mask) {
                    events.push_back(
                        {InputEvent::Kind::Move, handle, {event.xmotion.x, event.xmotion.y}});
                }
                break;
            case KeyPress:
            case KeyRelease: {
                XKeyEvent key = event.xkey;
                UINT virtualKey = VirtualKeyOf(XLookupKeysym(&key, 0));
                if (virtualKey != 0) {
                    events.push_back({event.type == KeyPress ? InputEvent::Kind::KeyDown
                                                             : InputEvent::Kind::KeyUp,
                                      handle,
                                      {0, 0},
                                      virtualKey});
                }
                break;
            }
            case ClientMessage:
                if (event.xclient.message_type == atoms_.protocols &&
                    static_cast<Atom>(event.xclient.data.l[0]) == atoms_.deleteWindow) {
                    events.push_back({InputEvent::Kind::Close, handle});
                }
                break;
            default:
                break;
        }
    }

    // Over a child window the pointer takes that window's class cursor.
    void FollowPointer(x11::XWindow& window, POINT point) {
        HCURSOR cursor;
        {
            LayerLock lock;
            auto top = user::FindWindowObject(window.handle);
            if (!top) {
                return;
            }
            cursor = user::WindowAt(top, point)->windowClass->cursor;
        }
        if (cursor != window.cursor) {
            window.cursor = cursor;
            XDefineCursor(connection_, window.id, x11::CursorFor(connection_, cursor));
        }
    }

    ::Display* const connection_;
    const std::string programName_;
    const x11::Atoms atoms_;
    Clock::time_point lastPresent_{};
    std::mutex mutex_;  // guards the map; each window's fields belong to its own thread
    std::map<HWND, std::unique_ptr<x11::XWindow>> windows_;
};

}  // namespace

bool InstallX11Display(const std::string& programName, std::string& displayName) {
    const char* name = XDisplayName(nullptr);
    displayName = name != nullptr ? name : "";
    ::Display* connection = XOpenDisplay(nullptr);
    if (connection == nullptr) {
        return false;
    }
    InstallDisplay(std::make_unique<X11Display>(connection, programName));
    return true;
}

}  // namespace winplat::display
