/*
 * Turns the messages of a push button into changes of its pushed look and into WM_COMMAND notices
 * to its parent. ButtonProc hands each message to a helper that takes the layer lock and looks the
 * window up anew, since it may be gone by then. The mouse and the space bar each keep their own
 * hold, mouseDown and spaceDown, while pushed is only what the picture shows. The release helpers
 * answer whether a click came of it, and the parent is told only after their lock is dropped.
 */
#include "core/layer_lock.h"
#include "user/button.h"
#include "user/focus.h"
#include "user/message_queue.h"
#include "user/update_region.h"

namespace winplat::user {

namespace {

void Repaint(const LayerLock& lock, Window& button) {
    POINT origin = ClientOriginOnSurface(lock, button);
    Invalidate(lock, button, Offset(button.ClientRect(), origin), false, false,
               ChildRule::UnlessClipChildren);
    WakeOwner(button);
}

void SetPushed(const LayerLock& lock, Window& button, bool pushed) {
    // Only a real change repaints, so a drag that stays inside the button costs no drawing.
    if (button.button.pushed != pushed) {
        button.button.pushed = pushed;
        Repaint(lock, button);
    }
}

bool Inside(const Window& button, LPARAM point) {
    // The coordinates are signed: under capture the pointer can be left of or above the button,
    // and x = -3, packed as 0xFFFD, must read back as -3 to count as outside.
    return Contains(button.ClientRect(), POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)});
}

// A press or a space that reaches a disabled button was taken from the queue before another thread
// disabled it: the button takes no hold from it, neither the mouse nor a pushed look, nor the focus
// (SetFocusTo passes over a disabled window).
bool Disabled(const Window& button) {
    return (button.style & WS_DISABLED) != 0;
}

// Tells the parent that the button was clicked.
void NotifyClicked(HWND window) {
    HWND parent;
    int id;
    {
        // The parent and the id are copied out in this block so that the lock is released before
        // SendMessageA, which may run the program's own code.
        LayerLock lock;
        auto button = FindWindowObject(lock, window);
        // Checked here too because BM_CLICK comes straight here, and because the button may have
        // been disabled between press and release.
        if (!button || Disabled(*button)) {
            return;
        }
        parent = button->parent;
        id = button->id;
    }
    if (parent != nullptr) {
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(window));
    }
}

void Paint(HWND window) {
    LayerLock lock;
    PAINTSTRUCT paint;
    if (BeginPaint(window, &paint) == nullptr) {
        return;
    }
    if (auto button = FindWindowObject(lock, window)) {
        POINT origin = ClientOriginOnSurface(lock, *button);
        PaintButton(lock, *button,
                    Intersect(ClientClipOnSurface(lock, *button), Offset(paint.rcPaint, origin)));
    }
    EndPaint(window, &paint);
}

// The left mouse button: pressed on the button it captures the mouse; released inside, it clicks.
void MouseDown(HWND window) {
    // Before the lock, because the focus messages may reach the program. They may also destroy or
    // disable the button, hence the lookup and check that follow.
    SetFocusTo(window);
    LayerLock lock;
    auto button = FindWindowObject(lock, window);
    if (!button || Disabled(*button)) {
        return;
    }
    // The capture keeps moves and the release coming here when the pointer leaves the button.
    button->queue->State(lock).capture = window;
    button->button.mouseDown = true;
    SetPushed(lock, *button, true);
}

void MouseMove(HWND window, LPARAM point) {
    LayerLock lock;
    auto button = FindWindowObject(lock, window);
    if (button && button->button.mouseDown) {
        SetPushed(lock, *button, Inside(*button, point));
    }
}

bool MouseUp(HWND window, LPARAM point) {
    LayerLock lock;
    auto button = FindWindowObject(lock, window);
    if (!button || !button->button.mouseDown) {
        return false;
    }
    button->button.mouseDown = false;
    HWND& capture = button->queue->State(lock).capture;
    // Cleared only if still ours; another window may have taken the capture since the press.
    if (capture == window) {
        capture = nullptr;
    }
    // The button stays pushed while space still holds it.
    SetPushed(lock, *button, button->button.spaceDown);
    return Inside(*button, point);
}

// Space on the focused button: down presses it, up clicks it.
void SpaceDown(HWND window) {
    LayerLock lock;
    auto button = FindWindowObject(lock, window);
    // Key repeats find spaceDown already set and change nothing; a space during a mouse press is
    // ignored.
    if (button && !Disabled(*button) && !button->button.spaceDown && !button->button.mouseDown) {
        button->button.spaceDown = true;
        SetPushed(lock, *button, true);
    }
}

bool SpaceUp(HWND window) {
    LayerLock lock;
    auto button = FindWindowObject(lock, window);
    if (!button || !button->button.spaceDown) {
        return false;
    }
    button->button.spaceDown = false;
    SetPushed(lock, *button, button->button.mouseDown);
    return true;
}

void FocusChanged(HWND window, bool gained) {
    LayerLock lock;
    auto button = FindWindowObject(lock, window);
    if (!button) {
        return;
    }
    // Losing the focus drops the space hold without a click: the later key release finds spaceDown
    // false.
    if (!gained && button->button.spaceDown) {
        button->button.spaceDown = false;
        SetPushed(lock, *button, button->button.mouseDown);
    }
    // Needed even when the pushed look is unchanged, since the focus rectangle appears or goes.
    Repaint(lock, *button);
}

LRESULT State(HWND window) {
    LayerLock lock;
    auto button = FindWindowObject(lock, window);
    if (!button) {
        return 0;
    }
    return (button->button.pushed ? BST_PUSHED : 0) |
           (button->queue->State(lock).focus == window ? BST_FOCUS : 0);
}

void SetState(HWND window, bool pushed) {
    LayerLock lock;
    if (auto button = FindWindowObject(lock, window)) {
        // Changes the look alone, neither hold, so a later release without a press still gives no
        // click.
        SetPushed(lock, *button, pushed);
    }
}

}  // namespace

LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the picture covers the whole client area
        case WM_LBUTTONDOWN:
            MouseDown(window);
            return 0;
        case WM_MOUSEMOVE:
            MouseMove(window, lParam);
            return 0;
        case WM_LBUTTONUP:
            if (MouseUp(window, lParam)) {
                NotifyClicked(window);
            }
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_SPACE) {
                SpaceDown(window);
            }
            return 0;
        case WM_KEYUP:
            if (wParam == VK_SPACE && SpaceUp(window)) {
                NotifyClicked(window);
            }
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            FocusChanged(window, message == WM_SETFOCUS);
            return 0;
        case BM_GETSTATE:
            return State(window);
        case BM_SETSTATE:
            SetState(window, wParam != 0);
            return 0;
        case BM_CLICK:
            NotifyClicked(window);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace winplat::user
