#include "user/input.h"

#include <algorithm>
#include <utility>

#include "core/out_of_memory.h"
#include "user/update_region.h"

namespace winplat::user {

namespace {

using display::InputEvent;

MSG Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return {window, message, wParam, lParam, 0, {0, 0}};
}

bool MouseMessage(const LayerLock& lock, MessageQueue& queue, const std::shared_ptr<Window>& top,
                  const InputEvent& event, MSG& message) {
    QueueState& state = queue.State(lock);
    std::shared_ptr<Window> target;
    if (state.capture != nullptr) {
        target = FindWindowObject(lock, state.capture);
    }
    if (!target) {
        if (event.kind == InputEvent::Kind::Move) {
            return false;  // only a window that holds the capture follows the mouse
        }
        target = WindowAt(lock, top, event.point);
    }
    if (!target || (target->style & WS_DISABLED)) {
        return false;  // a disabled window takes no input
    }
    if (state.capture == nullptr && !Contains(ClientClipOnSurface(lock, *target), event.point)) {
        return false;  // on a frame: no client message
    }
    POINT origin = ClientOriginOnSurface(lock, *target);
    LPARAM where = MAKELPARAM(event.point.x - origin.x, event.point.y - origin.y);
    switch (event.kind) {
        case InputEvent::Kind::Press:
            message = Message(target->handle, WM_LBUTTONDOWN, MK_LBUTTON, where);
            return true;
        case InputEvent::Kind::Release:
            message = Message(target->handle, WM_LBUTTONUP, 0, where);
            return true;
        default:
            message = Message(target->handle, WM_MOUSEMOVE, MK_LBUTTON, where);
            return true;
    }
}

bool KeyMessage(const LayerLock& lock, MessageQueue& queue, const InputEvent& event, MSG& message) {
    auto target = FindWindowObject(lock, queue.State(lock).focus);
    if (event.key == 0 || !target || (target->style & WS_DISABLED)) {
        return false;
    }
    bool down = event.kind == InputEvent::Kind::KeyDown;
    // A repeat count of one; a release also has the previous-state and transition bits.
    LPARAM flags = down ? 1 : static_cast<LPARAM>(0xC0000001u);
    message = Message(target->handle, down ? WM_KEYDOWN : WM_KEYUP, event.key, flags);
    return true;
}

// The message for one input, if it gives one.
bool InputMessage(const LayerLock& lock, MessageQueue& queue, const InputEvent& event,
                  MSG& message) {
    // QueueInput took only top-level windows, onto their own queue; the window may be gone since.
    auto top = FindWindowObject(lock, event.window);
    if (!top) {
        return false;
    }
    switch (event.kind) {
        case InputEvent::Kind::Press:
        case InputEvent::Kind::Release:
        case InputEvent::Kind::Move:
            return MouseMessage(lock, queue, top, event, message);
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp:
            return KeyMessage(lock, queue, event, message);
        case InputEvent::Kind::Uncover:
            Invalidate(lock, *top, event.area, true, false, ChildRule::All);
            return false;
        case InputEvent::Kind::Close:
            message = Message(top->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        case InputEvent::Kind::Rescale:
            // All is drawn anew at the new scale; without the memory for it, at the old one.
            if (RescaleSurface(lock, *top, event.scale)) {
                InvalidateWhole(lock, *top);
            }
            return false;
        // Never queued: a hover only changes the pointer's picture (CollectInput), and QueueInput
        // keeps a lost window apart for TakeLostWindow and takes the window system's activation
        // and placing at once.
        case InputEvent::Kind::Hover:
        case InputEvent::Kind::Gone:
        case InputEvent::Kind::Activate:
        case InputEvent::Kind::Deactivate:
        case InputEvent::Kind::Placed:
            return false;
    }
    return false;
}

}  // namespace

std::shared_ptr<Window> WindowAt(const LayerLock& lock, const std::shared_ptr<Window>& top,
                                 POINT point) {
    std::shared_ptr<Window> found = top;
    // Later children lie above earlier ones; the deepest window under the point wins.
    for (;;) {
        std::shared_ptr<Window> deeper;
        for (HWND handle : found->children) {
            auto child = FindWindowObject(lock, handle);
            if (child && (child->style & WS_VISIBLE) &&
                Contains(WindowRectOnSurface(lock, *child), point)) {
                deeper = child;
            }
        }
        if (!deeper) {
            return found;
        }
        found = deeper;
    }
}

void QueueInput(const InputEvent& event) {
    LayerLock lock;
    auto window = FindWindowObject(lock, event.window);
    if (!window || !window->IsTopLevel()) {
        return;
    }
    QueueState& state = window->queue->State(lock);
    switch (event.kind) {
        case InputEvent::Kind::Gone:
            // Room for every top-level window is kept from its making on: a loss is never lost.
            if (std::find(state.lost.begin(), state.lost.end(), event.window) == state.lost.end()) {
                state.lost.push_back(event.window);
            }
            break;
        case InputEvent::Kind::Activate:
            state.active = event.window;
            break;
        case InputEvent::Kind::Deactivate:
            if (state.active == event.window) {
                state.active = nullptr;
            }
            break;
        case InputEvent::Kind::Placed:
            window->placed = true;
            window->placedAt = event.point;
            break;
        default:
            // Past the queue's room and without the memory for more, the user's input is lost, as
            // when a queue is full.
            if (!MadeUnlessOutOfMemory([&] {
                    state.input.push_back(event);
                    return true;
                })) {
                return;
            }
            break;
    }
    WakeOwner(*window);
}

HWND TakeLostWindow(const LayerLock& lock, MessageQueue& queue) {
    std::vector<HWND>& lost = queue.State(lock).lost;
    if (lost.empty()) {
        return nullptr;
    }
    const HWND first = lost.front();
    lost.erase(lost.begin());
    return first;
}

bool TakeInputMessage(const LayerLock& lock, MessageQueue& queue, MSG& message) {
    QueueState& state = queue.State(lock);
    while (!state.input.empty()) {
        InputEvent event = std::move(state.input.front());
        state.input.erase(state.input.begin());
        // Moves are many and only the last of a run matters.
        if (event.kind == InputEvent::Kind::Move && !state.input.empty() &&
            state.input.front().kind == InputEvent::Kind::Move) {
            continue;
        }
        if (InputMessage(lock, queue, event, message)) {
            return true;
        }
    }
    return false;
}

}  // namespace winplat::user
