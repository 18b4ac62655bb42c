/*
 * Makes, shows, hides, enables, queries and destroys windows. Window and queue state change under
 * the layer lock, which is released before a message is sent or the display is called, because a
 * window procedure may call back into these functions and even destroy the window. Handles are
 * therefore looked up or checked again after such messages. Creation runs from CreateWindowExA
 * through MakeWindow and, for a visible window, on to ShowWindow; destruction runs from
 * DestroyWindow through DestroyTree to Retire, which also undoes a creation that fails.
 */
#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "core/layer_lock.h"
#include "core/out_of_memory.h"
#include "user/message_queue.h"
#include "user/screen.h"
#include "user/system_colors.h"
#include "user/update_region.h"
#include "user/window.h"
#include "user/window_class.h"
#include "win/gdi.h"
#include "win/kernel.h"
#include "winplat/surface_dc.h"

using namespace winplat;
using namespace winplat::user;

namespace {

// Where CW_USEDEFAULT leaves a top-level window.
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// A null handle is in no tree, so an empty focus or capture can be passed as it is.
bool InTree(const LayerLock& lock, const std::shared_ptr<Window>& root, HWND handle) {
    bool found = false;
    VisitTree(lock, root, [&](const auto& member) { found = found || member->handle == handle; });
    return handle != nullptr && found;
}

// The last step of destruction: the handle dies, its contexts with it, and nobody waits on it.
// Destruction makes no object: a window always goes, with or without memory.
void Retire(const std::shared_ptr<Window>& window) {
    {
        LayerLock lock;
        // The handle goes first, so no later lookup can reach the window; the lock keeps other
        // threads from seeing it half removed.
        Handles().Remove(window->handle, ObjectKind::Window);
        if (auto parent = FindWindowObject(lock, window->parent)) {
            std::erase(parent->children, window->handle);
        }
        QueueState& queue = window->queue->State(lock);
        std::erase(queue.topLevels, window->handle);
        std::erase_if(queue.posted, [&](const MSG& m) { return m.hwnd == window->handle; });
        std::erase_if(queue.timers, [&](const Timer& t) { return t.window == window->handle; });
        // A sender still waiting on this window gets 0 as its answer; erased without Complete, its
        // message would never be answered.
        std::erase_if(queue.sent, [&](const std::shared_ptr<SentMessage>& m) {
            if (m->window != window->handle) {
                return false;
            }
            m->Complete(0);
            return true;
        });
        if (window->ownDC != nullptr) {
            DeleteDC(window->ownDC);
            window->ownDC = nullptr;
        }
        for (HDC dc : window->lentDCs) {
            DeleteDC(dc);
        }
        window->lentDCs.clear();
    }
    // Done after the lock is released. Failed creations end here too, so ScreenDestroy can be
    // given a window that ScreenCreate refused or never saw.
    if (window->IsTopLevel()) {
        ScreenDestroy(*window);
    }
}

// WM_DESTROY to the window, then its children are destroyed, then WM_NCDESTROY and the end.
void DestroyTree(const std::shared_ptr<Window>& window) {
    SendMessageA(window->handle, WM_DESTROY, 0, 0);
    // Each child is looked up just before its turn: the destruction of one may take others along.
    // A child destroyed leaves the list, so the next one takes its place; one that stays there (its
    // destruction had begun already) is passed over.
    for (std::size_t next = 0;;) {
        HWND child;
        {
            LayerLock lock;
            if (next >= window->children.size()) {
                break;
            }
            child = window->children[next];
        }
        // The temporary lock ends with the lookup, so the recursion sends its messages without it.
        // The shared pointer keeps the child's object alive after Retire has removed its handle.
        if (auto object = FindWindowObject(LayerLock(), child)) {
            DestroyTree(object);
        }
        LayerLock lock;
        // With children A, B, C and `next` 0, destroying A leaves B, C: slot 0 no longer holds A
        // and `next` stays 0. If A is still there, `next` becomes 1, or the loop would try A
        // forever.
        if (next < window->children.size() && window->children[next] == child) {
            ++next;
        }
    }
    SendMessageA(window->handle, WM_NCDESTROY, 0, 0);
    Retire(window);
}

// Show commands that leave the activation where it is.
bool Activates(int showCommand) {
    switch (showCommand) {
        case SW_SHOWNOACTIVATE:
        case SW_SHOWMINNOACTIVE:
        case SW_SHOWNA:
        case SW_MINIMIZE:
            return false;
        default:
            return true;
    }
}

}  // namespace

namespace {

// Takes a window that is being made out of the layer again if its making ends early.
class RetiredUnlessMade {
  public:
    explicit RetiredUnlessMade(const std::shared_ptr<Window>& window) : window_(window) {}
    ~RetiredUnlessMade() {
        if (!made_ && window_->handle != nullptr) {
            Retire(window_);
        }
    }
    RetiredUnlessMade(const RetiredUnlessMade&) = delete;
    RetiredUnlessMade& operator=(const RetiredUnlessMade&) = delete;
    void Made() { made_ = true; }

  private:
    const std::shared_ptr<Window>& window_;
    bool made_ = false;
};

// Works in two stages. Under the lock it checks the parent, fills in the window and enters it in
// the handle table and in its parent or queue; the guard undoes this on an early return or
// exception. Then, unlocked, it creates the display's window and sends the creation messages, and
// each failure there cleans up for itself.
HWND MakeWindow(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    if (className == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto windowClass = FindClass(className);
    if (!windowClass) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    auto queue = CurrentQueue();
    auto window = std::make_shared<Window>();
    const DWORD requestedStyle = style;
    {
        // Declared before the lock so that it is destroyed after it: Retire then runs with the
        // lock released and takes it for itself.
        RetiredUnlessMade retired(window);
        LayerLock lock;
        std::shared_ptr<Window> parentObject;
        if (parent != nullptr) {
            parentObject = FindWindowObject(lock, parent);
            // A parent whose destruction has begun takes no new child, since one added after its
            // children were destroyed would outlive it.
            if (!parentObject || parentObject->destroying) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return nullptr;
            }
        } else if (style & WS_CHILD) {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }
        if (!(style & (WS_CHILD | WS_POPUP))) {
            // An overlapped window always has a caption.
            style |= WS_CAPTION | WS_CLIPSIBLINGS;
        }
        bool child = (style & WS_CHILD) != 0;
        // CW_USEDEFAULT in x or width settles y or height as well, whatever they hold. With both
        // defaulted, a top-level window gets {0, 0, 640, 480} and a child an empty rectangle.
        if (x == CW_USEDEFAULT) {
            x = y = 0;
        }
        if (width == CW_USEDEFAULT) {
            width = child ? 0 : kDefaultWidth;
            height = child ? 0 : kDefaultHeight;
        }
        window->windowClass = windowClass;
        window->procedure = windowClass->procedure;
        window->queue = queue;
        window->style = style & ~WS_VISIBLE;  // becomes visible after WM_CREATE
        window->exStyle = exStyle;
        window->id = child ? static_cast<int>(reinterpret_cast<INT_PTR>(menu)) : 0;
        window->instance = instance;
        window->text = windowName != nullptr ? windowName : "";
        // Negative sizes count as 0: x = 10 with width = -5 gives left and right both 10, so the
        // rectangle is never inverted.
        window->rect = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
        window->frame = FrameForStyle(style);
        if (!parentObject) {
            // A top-level window's pixels first: without the memory for them there is no window.
            window->surface = MadeOrNullWithoutMemory([&] {
                return std::make_shared<Surface>(window->ClientWidth(), window->ClientHeight(),
                                                 SysColorPixel(COLOR_WINDOW));
            });
            if (!window->surface) {
                return nullptr;
            }
        }
        window->handle = static_cast<HWND>(Handles().Add(ObjectKind::Window, window));
        if (parentObject) {
            window->parent = parent;
            // Having a parent, not the style, decides this: a window with a parent shares its
            // pixels, and one without has its own surface.
            window->surface = parentObject->surface;
            parentObject->children.push_back(window->handle);
        } else {
            window->cursorShown = windowClass->cursor;
            QueueState& state = queue->State(lock);
            state.topLevels.push_back(window->handle);
            // Makes room for one entry per top-level window while a lack of memory can still be
            // undone, so filling the list to that size later allocates nothing.
            state.lost.reserve(state.topLevels.size());
        }
        if (windowClass->style & CS_OWNDC) {
            window->ownDC = CreateSurfaceDC(window->surface, ClientOriginOnSurface(lock, *window),
                                            ClientClipOnSurface(lock, *window));
            if (window->ownDC == nullptr) {
                throw std::bad_alloc();
            }
        }
        retired.Made();
    }
    if (window->IsTopLevel() && !ScreenCreate(*window)) {
        Retire(window);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }

    // The members follow CREATESTRUCTA's order, height before width and y before x. The style is
    // the one the caller asked for, but CW_USEDEFAULT is already replaced. The structure lives on
    // this stack, so its address is good only during the two messages.
    CREATESTRUCTA create{param,      instance,  menu,
                         parent,     height,    width,
                         y,          x,         static_cast<LONG>(requestedStyle),
                         windowName, className, exStyle};
    LPARAM createParam = reinterpret_cast<LPARAM>(&create);
    // A zero answer refuses the window before WM_CREATE, so it gets WM_NCDESTROY but no
    // WM_DESTROY. An answer of -1 to WM_CREATE goes through the whole of DestroyWindow instead.
    if (!SendMessageA(window->handle, WM_NCCREATE, 0, createParam)) {
        SendMessageA(window->handle, WM_NCDESTROY, 0, 0);
        Retire(window);
        return nullptr;
    }
    if (SendMessageA(window->handle, WM_CREATE, 0, createParam) == -1) {
        DestroyWindow(window->handle);
        return nullptr;
    }
    // The procedure may have destroyed the window during WM_CREATE, and showing it sends more
    // messages, so the handle is checked here and again before it is returned.
    if ((requestedStyle & WS_VISIBLE) && IsWindow(window->handle)) {
        ShowWindow(window->handle, SW_SHOW);
    }
    return IsWindow(window->handle) ? window->handle : nullptr;
}

}  // namespace

namespace winplat::user {

namespace {

// Made with the program, not when memory has run out.
char windowFailure[320];

}  // namespace

// Each call replaces the text before it, and a text over 319 characters is cut but still ends in
// NUL. For a window named Main it reads: cannot make the window "Main": not enough memory.
void NoteNoMemoryFor(const char* doing, LPCSTR name) {
    std::snprintf(windowFailure, sizeof windowFailure, "cannot %s \"%s\": not enough memory", doing,
                  name != nullptr ? name : "");
}

const char* WindowFailure() {
    return windowFailure;
}

}  // namespace winplat::user

// Without the memory for the window's records, its handle or its own context, the window is not
// made; what was made of it goes again.
HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param) {
    HWND made = MadeOrNullWithoutMemory([&] {
        return MakeWindow(exStyle, className, windowName, style, x, y, width, height, parent, menu,
                          instance, param);
    });
    if (made == nullptr && parent == nullptr && GetLastError() == ERROR_NOT_ENOUGH_MEMORY) {
        // What the program's end will say.
        NoteNoMemoryFor("make the window", windowName);
    }
    return made;
}

// Marks the tree and takes its focus and visibility under the lock, then hides a top-level window
// on the display, then lets DestroyTree send the messages. A second call during the teardown, say
// from WM_DESTROY, returns FALSE and sets no error.
BOOL WINAPI DestroyWindow(HWND window) {
    std::shared_ptr<Window> object;
    {
        LayerLock lock;
        object = FindWindowObject(lock, window);
        if (!object) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        // Only the window's own thread may destroy it.
        if (!OnOwnerThread(*object)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        if (object->destroying) {
            return FALSE;
        }
        // The whole tree is marked before any message goes out, so DestroyWindow on a descendant
        // is turned away meanwhile and MakeWindow adds no child to any member.
        VisitTree(lock, object, [](const auto& member) { member->destroying = true; });
        QueueState& queue = object->queue->State(lock);
        if (InTree(lock, object, queue.focus)) {
            queue.focus = nullptr;
        }
        if (InTree(lock, object, queue.capture)) {
            queue.capture = nullptr;
        }
        if (queue.active == window) {
            queue.active = nullptr;
        }
        // The window leaves the screen at once, whatever its WM_DESTROY does.
        if (object->style & WS_VISIBLE) {
            // Read before WS_VISIBLE is cleared, since the answer depends on that flag. Only a
            // child that was really on show uncovers a part of its parent that needs painting.
            bool shown = IsShown(lock, *object);
            object->style &= ~WS_VISIBLE;
            if (!object->IsTopLevel() && shown) {
                if (auto parent = FindWindowObject(lock, object->parent)) {
                    Invalidate(lock, *parent, WindowRectOnSurface(lock, *object), true, false,
                               ChildRule::UnlessClipChildren);
                }
            }
        }
    }
    if (object->IsTopLevel()) {
        ScreenHide(*object);
    }
    DestroyTree(object);
    return TRUE;
}

// Returns whether the window was visible before, not whether the call worked. Only its own
// WS_VISIBLE counts, so a child under a hidden parent can be reported as visible.
BOOL WINAPI ShowWindow(HWND window, int showCommand) {
    bool wasVisible;
    bool show = showCommand != SW_HIDE;
    bool topLevel;
    {
        LayerLock lock;
        auto object = FindWindowObject(lock, window);
        if (!object) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        wasVisible = (object->style & WS_VISIBLE) != 0;
        topLevel = object->IsTopLevel();
        // A top-level window talks to the display, which only its own thread may do.
        if (topLevel && !OnOwnerThread(*object)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    // Without a change there is no WM_SHOWWINDOW, but a visible top-level window still goes to the
    // display, as the command may ask for another state, such as minimized.
    if (show == wasVisible) {
        if (show && topLevel) {
            if (auto object = FindWindowObject(LayerLock(), window)) {
                ScreenShow(*object, showCommand);
            }
        }
        return wasVisible;
    }
    SendMessageA(window, WM_SHOWWINDOW, show, 0);
    std::shared_ptr<Window> object;
    {
        LayerLock lock;
        // The WM_SHOWWINDOW handler may have destroyed the window, so the handle is looked up
        // anew.
        object = FindWindowObject(lock, window);
        if (!object) {
            return wasVisible;
        }
        if (show) {
            object->style |= WS_VISIBLE;
            InvalidateWhole(lock, *object);
        } else {
            RECT area = WindowRectOnSurface(lock, *object);
            object->style &= ~WS_VISIBLE;
            HWND& focus = object->queue->State(lock).focus;
            if (InTree(lock, object, focus)) {
                focus = nullptr;
            }
            if (auto parent = FindWindowObject(lock, object->parent)) {
                Invalidate(lock, *parent, area, true, false, ChildRule::UnlessClipChildren);
            }
        }
        WakeOwner(*object);
    }
    if (topLevel) {
        if (show) {
            ScreenShow(*object, showCommand);
            if (Activates(showCommand)) {
                SendMessageA(window, WM_ACTIVATE, WA_ACTIVE, 0);
            }
        } else {
            ScreenHide(*object);
        }
    }
    return wasVisible;
}

// Stays TRUE through WM_DESTROY and WM_NCDESTROY, as the handle dies only in Retire.
BOOL WINAPI IsWindow(HWND window) {
    LayerLock lock;
    return FindWindowObject(lock, window) != nullptr;
}

BOOL WINAPI IsWindowVisible(HWND window) {
    LayerLock lock;
    auto object = FindWindowObject(lock, window);
    return object && IsShown(lock, *object);
}

BOOL WINAPI IsWindowEnabled(HWND window) {
    LayerLock lock;
    auto object = FindWindowObject(lock, window);
    // Looks at the window's own flag alone; a disabled parent does not count.
    return object && !(object->style & WS_DISABLED);
}

BOOL WINAPI EnableWindow(HWND window, BOOL enable) {
    LayerLock lock;
    auto object = FindWindowObject(lock, window);
    if (!object) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    bool wasDisabled = (object->style & WS_DISABLED) != 0;
    // `!enable` turns any nonzero value into false, so enabling a window that is not disabled
    // compares equal and changes nothing. The result is the state before the call.
    if (wasDisabled == !enable) {
        return wasDisabled;
    }
    if (enable) {
        object->style &= ~WS_DISABLED;
    } else {
        object->style |= WS_DISABLED;
        // A disabled window loses the focus and the mouse, and a button its pressed look.
        QueueState& queue = object->queue->State(lock);
        if (queue.focus == window) {
            queue.focus = nullptr;
        }
        if (queue.capture == window) {
            queue.capture = nullptr;
        }
        object->button = {};
    }
    if (object->windowClass->builtIn) {
        // The layer's controls draw their state: they are painted anew.
        POINT origin = ClientOriginOnSurface(lock, *object);
        // Invalidate takes the area in surface coordinates: a client area of 80 by 24 with its
        // origin at (10, 40) becomes {10, 40, 90, 64}.
        Invalidate(lock, *object, Offset(object->ClientRect(), origin), false, false,
                   ChildRule::UnlessClipChildren);
        WakeOwner(*object);
    }
    return wasDisabled;
}

// Zero can be a real value as well as a failure, so a caller who must tell them apart clears the
// last error first.
LONG WINAPI GetWindowLongA(HWND window, int index) {
    LayerLock lock;
    auto object = FindWindowObject(lock, window);
    if (!object) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    switch (index) {
        case GWL_HINSTANCE:
            // Handles of the layer are small numbers: they fit.
            return static_cast<LONG>(reinterpret_cast<LONG_PTR>(object->instance));
        case GWL_HWNDPARENT:
            return static_cast<LONG>(reinterpret_cast<LONG_PTR>(object->parent));
        case GWL_ID:
            return object->id;
        case GWL_STYLE:
            return static_cast<LONG>(object->style);
        case GWL_EXSTYLE:
            return static_cast<LONG>(object->exStyle);
        default:
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
    }
}

HWND WINAPI GetParent(HWND window) {
    LayerLock lock;
    auto object = FindWindowObject(lock, window);
    return object ? object->parent : nullptr;
}

HWND WINAPI GetDlgItem(HWND parent, int id) {
    LayerLock lock;
    auto object = FindWindowObject(lock, parent);
    if (!object) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // Searches direct children only, in creation order, so of two with the same id the older is
    // found.
    for (HWND child : object->children) {
        auto control = FindWindowObject(lock, child);
        if (control && control->id == id) {
            return child;
        }
    }
    return nullptr;
}

BOOL WINAPI GetClientRect(HWND window, LPRECT rect) {
    LayerLock lock;
    auto object = FindWindowObject(lock, window);
    if (!object || rect == nullptr) {
        SetLastError(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *rect = object->ClientRect();
    return TRUE;
}

int WINAPI GetWindowTextA(HWND window, LPSTR text, int capacity) {
    if (text == nullptr || capacity <= 0) {
        return 0;
    }
    // Emptied first, so the caller has a valid string even if the window is gone or its procedure
    // writes nothing.
    text[0] = '\0';
    return static_cast<int>(
        SendMessageA(window, WM_GETTEXT, capacity, reinterpret_cast<LPARAM>(text)));
}
