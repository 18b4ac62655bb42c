// The X11 backend of the display port: one connection to the server named by DISPLAY, one
// server window per top-level window.
#include <X11/XKBlib.h>
#include <X11/Xutil.h>

#include <map>
#include <utility>

#include "core/out_of_memory.h"
#include "core/printable.h"
#include "core/rect.h"
#include "display/backends.h"
#include "display/display.h"
#include "display/virtual_keys.h"
#include "display/x11_errors.h"
#include "display/x11_scale.h"
#include "display/x11_window.h"
#include "win/user.h"

namespace winplat::display {

namespace {

class X11Display final : public Display {
  public:
    X11Display(::Display* connection, std::string programName)
        : connection_(connection),
          programName_(std::move(programName)),
          atoms_(x11::InternAtoms(connection)),
          desktopScale_(x11::DesktopScale(connection, programName_)) {
        // Held keys repeat as presses only, so that a held space bar clicks once, on release.
        XkbSetDetectableAutoRepeat(connection_, True, nullptr);
    }

    bool Create(const CreationRecord& record) override {
        if (windows_.empty()) {
            // The scale is settled by the first window: the desktop's, or less where the window
            // would not fit the screen at it.
            scale_ = x11::FittingScale(connection_, desktopScale_, record.clientWidth,
                                       record.clientHeight);
        }
        // Without the memory for the window's picture, its icon or its entry here, the window is
        // refused as one the window system refuses.
        auto made = MadeUnlessOutOfMemory([&] {
            auto created = std::make_unique<x11::XWindow>();
            if (!x11::SetUpWindow(connection_, atoms_, programName_, record,
                                  CursorOf(record.cursor), scale_, *created)) {
                return false;
            }
            windows_[record.window] = std::move(created);
            return true;
        });
        return made.value_or(false);
    }

    void Show(HWND handle, bool minimised) override {
        x11::XWindow* window = Find(handle);
        if (window == nullptr) {
            return;
        }
        if (!window->mapped) {
            x11::SetInitialState(connection_, window->id.Get(),
                                 minimised ? IconicState : NormalState);
            XMapWindow(connection_, window->id.Get());
            window->mapped = true;
            window->firstExposePending = true;
        } else if (minimised) {
            XIconifyWindow(connection_, window->id.Get(), DefaultScreen(connection_));
        }
        XFlush(connection_);
    }

    void Hide(HWND handle) override {
        x11::XWindow* window = Find(handle);
        if (window == nullptr || !window->mapped) {
            return;
        }
        XWithdrawWindow(connection_, window->id.Get(), DefaultScreen(connection_));
        window->mapped = false;
        XFlush(connection_);
    }

    void Destroy(HWND handle) override {
        if (windows_.erase(handle) > 0) {
            XFlush(connection_);
        }
    }

    Scale ScaleOf(HWND) override { return scale_; }

    void SetCursor(HWND handle, const IconImage* cursor) override {
        x11::XWindow* window = Find(handle);
        if (window == nullptr) {
            return;
        }
        XDefineCursor(connection_, window->id.Get(), CursorOf(cursor));
    }

    void Store(HWND handle, const Surface& surface, const RECT& area) override {
        x11::XWindow* window = Find(handle);
        if (window == nullptr) {
            return;
        }
        x11::StorePixels(*window, surface, Clipped(*window, area));
    }

    void Present(HWND handle, const RECT& area) override {
        x11::XWindow* window = Find(handle);
        if (window != nullptr && window->mapped) {
            Put(*window, Clipped(*window, area));
        }
    }

    void Collect(std::vector<InputEvent>& events) override {
        while (XPending(connection_) > 0) {
            XEvent event;
            XNextEvent(connection_, &event);
            Translate(event, events);
        }
    }

    void Wait(std::vector<pollfd>& descriptors, int milliseconds) override {
        XFlush(connection_);
        if (XPending(connection_) > 0) {
            return;
        }
        descriptors.push_back({ConnectionNumber(connection_), POLLIN, 0});
        WaitReady(descriptors, milliseconds);
        descriptors.pop_back();
    }

  private:
    x11::XWindow* Find(HWND handle) {
        auto found = windows_.find(handle);
        return found != windows_.end() ? found->second.get() : nullptr;
    }

    // The X cursor showing `image` at the windows' scale, made on first use and kept: the pointer
    // crosses between a window and its children again and again.
    Cursor CursorOf(const IconImage* image) {
        auto known = cursors_.find(image);
        if (known == cursors_.end()) {
            known = cursors_.emplace(image, x11::MakeCursor(connection_, image, scale_)).first;
        }
        return known->second.Get();
    }

    x11::XWindow* FindById(::Window id) {
        for (auto& [handle, window] : windows_) {
            if (window->id.Get() == id) {
                return window.get();
            }
        }
        return nullptr;
    }

    // The device pixels `area` inside the window's picture.
    static RECT Clipped(const x11::XWindow& window, const RECT& area) {
        return Intersect(area, {0, 0, window.image->width, window.image->height});
    }

    // The logical pixels of the surface that `area` of the screen window shows part of.
    RECT OnSurface(const RECT& area) const {
        return Normalized({static_cast<LONG>(scale_.Logical(area.left)),
                           static_cast<LONG>(scale_.Logical(area.top)),
                           static_cast<LONG>(scale_.Logical(area.right - 1) + 1),
                           static_cast<LONG>(scale_.Logical(area.bottom - 1) + 1)});
    }

    // A point of the screen window in the surface's logical pixels; a point left of or above the
    // window (the pointer held outside it) stays outside.
    POINT OnSurface(int x, int y) const {
        return {static_cast<LONG>(scale_.Logical(x)), static_cast<LONG>(scale_.Logical(y))};
    }

    // Puts the device pixels `area` of the window's picture on the screen.
    void Put(x11::XWindow& window, const RECT& area) {
        if (!IsEmpty(area)) {
            XPutImage(connection_, window.id.Get(), window.gc.Get(), window.image.get(), area.left,
                      area.top, area.left, area.top, area.right - area.left,
                      area.bottom - area.top);
            XFlush(connection_);
        }
    }

    void Translate(const XEvent& event, std::vector<InputEvent>& events) {
        x11::XWindow* window = FindById(event.xany.window);
        if (window == nullptr) {
            return;
        }
        HWND handle = window->handle;
        switch (event.type) {
            case DestroyNotify:
                if (event.xany.send_event) {
                    // Another client's XSendEvent: the window is still there.
                    break;
                }
                // The window is still in the table, so another client destroyed it: Destroy takes
                // the program's own out before the server destroys them.
                window->id.Forget();
                windows_.erase(handle);
                events.push_back({InputEvent::Kind::Gone, handle});
                break;
            case Expose: {
                const XExposeEvent& expose = event.xexpose;
                const RECT exposed{expose.x, expose.y, expose.x + expose.width,
                                   expose.y + expose.height};
                if (window->firstExposePending) {
                    // A window just mapped was invalidated when it was shown; here the picture
                    // only has to reach the screen.
                    Put(*window, Clipped(*window, exposed));
                    window->firstExposePending = expose.count > 0;
                } else {
                    events.push_back(
                        {InputEvent::Kind::Uncover, handle, {0, 0}, 0, OnSurface(exposed)});
                }
                break;
            }
            case ButtonPress:
            case ButtonRelease:
                if (event.xbutton.button == Button1) {
                    events.push_back({event.type == ButtonPress ? InputEvent::Kind::Press
                                                                : InputEvent::Kind::Release,
                                      handle, OnSurface(event.xbutton.x, event.xbutton.y)});
                }
                break;
            case MotionNotify:
                events.push_back({(event.xmotion.state & Button1Mask) ? InputEvent::Kind::Move
                                                                      : InputEvent::Kind::Hover,
                                  handle, OnSurface(event.xmotion.x, event.xmotion.y)});
                break;
            case KeyPress:
            case KeyRelease: {
                XKeyEvent key = event.xkey;
                KeySym typed = NoSymbol;
                XLookupString(&key, nullptr, 0, &typed, nullptr);
                events.push_back(
                    {event.type == KeyPress ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp,
                     handle,
                     {0, 0},
                     VirtualKeyOfKeysym(XLookupKeysym(&key, 0)),
                     {0, 0, 0, 0},
                     {},
                     StrokeOf(static_cast<std::uint32_t>(typed), key.state, key.keycode,
                              static_cast<std::uint32_t>(key.time))});
                break;
            }
            case FocusIn:
            case FocusOut:
                FollowFocus(event.xfocus, *window, events);
                break;
            case MapNotify:
            case ConfigureNotify:
            case ReparentNotify:
                FollowPlace(*window, events);
                break;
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

    // The window takes the keyboard while the focus is on it, or, with the focus on the root that
    // follows the pointer, while the pointer is in it. A window manager's grab (a key it handles
    // itself) leaves the focus where it was, and so does the focus moving into a window inside.
    void FollowFocus(const XFocusChangeEvent& focus, x11::XWindow& window,
                     std::vector<InputEvent>& events) {
        if (focus.mode == NotifyGrab || focus.mode == NotifyUngrab ||
            focus.detail == NotifyInferior) {
            return;
        }
        const bool active = focus.type == FocusIn;
        if (active != window.active) {
            window.active = active;
            events.push_back({active ? InputEvent::Kind::Activate : InputEvent::Kind::Deactivate,
                              window.handle});
        }
    }

    // Where the window's (0, 0) is on the root window now: a window manager places and frames a
    // window as it likes, and a configure event of a framed window is relative to its frame.
    void FollowPlace(x11::XWindow& window, std::vector<InputEvent>& events) {
        int x = 0;
        int y = 0;
        ::Window child = 0;
        if (XTranslateCoordinates(connection_, window.id.Get(), DefaultRootWindow(connection_), 0,
                                  0, &x, &y, &child) &&
            (!window.placed || x != window.placedAt.x || y != window.placedAt.y)) {
            window.placed = true;
            window.placedAt = {x, y};
            // In logical pixels, as the window's own coordinates are.
            events.push_back({InputEvent::Kind::Placed, window.handle, OnSurface(x, y)});
        }
    }

    ::Display* const connection_;
    const std::string programName_;
    const x11::Atoms atoms_;
    const Scale desktopScale_;  // the scale the desktop asks for
    // The scale of every window's surface: screen pixels per logical pixel.
    Scale scale_;
    std::map<const IconImage*, x11::OwnedCursor> cursors_;  // by the image each shows
    std::map<HWND, std::unique_ptr<x11::XWindow>> windows_;
};

}  // namespace

std::unique_ptr<Display> OpenX11Display(const std::string& programName, std::string& failure) {
    x11::InstallErrorHandlers(programName);
    ::Display* connection = XOpenDisplay(nullptr);
    if (connection == nullptr) {
        const char* name = XDisplayName(nullptr);
        failure = "cannot open display " +
                  (name != nullptr && *name != '\0' ? Printable(name) : "(DISPLAY is not set)");
        return nullptr;
    }
    return std::make_unique<X11Display>(connection, programName);
}

}  // namespace winplat::display
