// The objects behind window handles: classes, windows and the geometry that ties a window to the
// pixels of its top-level window. A window is found with FindWindowObject, which asks for the layer
// lock that guards it, and so does every function here that follows a handle to another window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/handle_table.h"
#include "core/layer_lock.h"
#include "core/rect.h"
#include "core/surface.h"
#include "win/user.h"

namespace winplat::user {

class MessageQueue;

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    // The layer's own classes: their procedures never call the program and take the layer lock
    // themselves, so any thread may run them directly.
    bool builtIn = false;
};

// What a push button remembers between messages.
struct ButtonState {
    bool pushed = false;     // drawn pressed
    bool mouseDown = false;  // the left button went down on it and has not come up yet
    bool spaceDown = false;  // space went down while it had the focus
};

class Window : public Object {
  public:
    HWND handle = nullptr;
    std::shared_ptr<const WindowClass> windowClass;
    WNDPROC procedure = nullptr;
    std::shared_ptr<MessageQueue> queue;  // of the thread that created it
    HWND parent = nullptr;
    std::vector<HWND> children;  // in creation order
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    HINSTANCE instance = nullptr;
    std::string text;

    RECT rect{};   // outer rectangle: parent's client coordinates (top level: screen)
    RECT frame{};  // thickness of the frame on each side, the caption included in `top`

    std::shared_ptr<Surface> surface;  // the top-level window's client pixels, shared by its tree
    HDC ownDC = nullptr;               // CS_OWNDC: the one context of the window
    std::vector<HDC> lentDCs;          // contexts from GetDC and BeginPaint not yet given back

    // What must be painted: a rectangle of the client area (client coordinates), whether the
    // background is to be erased first, and whether the frame must be drawn again.
    bool updatePending = false;
    RECT update{};
    bool erasePending = false;
    bool framePending = false;

    // A top-level window on the display: the class cursor that the pointer shows over it now, and
    // whether another thread's drawing waits to be presented.
    HCURSOR cursorShown = nullptr;
    bool presentPending = false;
    // A top-level window: where the display shows the client area's top-left corner, in the
    // screen's pixels, once it has said (InputEvent::Kind::Placed).
    bool placed = false;
    POINT placedAt{0, 0};

    bool destroying = false;  // DestroyWindow has begun
    ButtonState button;

    int ClientWidth() const;
    int ClientHeight() const;
    RECT ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }
    bool IsTopLevel() const { return parent == nullptr; }
};

// The live window behind `handle`, or null.
std::shared_ptr<Window> FindWindowObject(const LayerLock& lock, HWND handle);

// The frame that the styles give a window: thickness on each side, the caption in `top`.
RECT FrameForStyle(DWORD style);

// The top-level window of `window`'s tree (itself when it is one).
std::shared_ptr<Window> TopLevelOf(const LayerLock& lock, const Window& window);

// Where the client area's (0, 0) lies on the top-level surface, and the part of the surface that
// the client area may draw on (its own client area inside all its ancestors' client areas).
POINT ClientOriginOnSurface(const LayerLock& lock, const Window& window);
RECT ClientClipOnSurface(const LayerLock& lock, const Window& window);
// The window's outer rectangle on the top-level surface (for a top-level window: its client).
RECT WindowRectOnSurface(const LayerLock& lock, const Window& window);

// Makes the surface of the top-level window `top` hold `scale` from now on, blank in the window's
// colour, when it does not already; false, the surface as it was, without the memory for it.
bool RescaleSurface(const LayerLock& lock, const Window& top, Scale scale);

// Visible: WS_VISIBLE on the window and on every ancestor.
bool IsShown(const LayerLock& lock, const Window& window);

// Calls `visit(member)` (a std::shared_ptr<Window>) for the window and all its descendants, parents
// before children. Makes no object, so a window is always destroyed, with or without memory.
template <class Visit>
void VisitTree(const LayerLock& lock, const std::shared_ptr<Window>& window, Visit&& visit) {
    visit(window);
    for (HWND child : window->children) {
        if (auto object = FindWindowObject(lock, child)) {
            VisitTree(lock, object, visit);
        }
    }
}

// The window and all its descendants, parents before children.
void CollectTree(const LayerLock& lock, const std::shared_ptr<Window>& window,
                 std::vector<std::shared_ptr<Window>>& out);

// True when the calling thread created the window.
bool OnOwnerThread(const Window& window);

}  // namespace winplat::user
