#include "user/input.h"

#include "user/update_region.h"

namespace winplat::user {

namespace {

using display::InputEvent;

bool Inside(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

void Post(MessageQueue& queue, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    queue.posted.push_back({window, message, wParam, lParam, 0, {0, 0}});
}

void DeliverMouse(MessageQueue& queue, const std::shared_ptr<Window>& top,
                  const InputEvent& event) {
    std::shared_ptr<Window> target;
    if (queue.capture != nullptr) {
        target = FindWindowObject(queue.capture);
    }
    if (!target) {
        if (event.kind == InputEvent::Kind::Move) {
            return;  // only a window that holds the capture follows the mouse
        }
        target = WindowAt(top, event.point);
    }
    if (!target || (target->style & WS_DISABLED)) {
        return;  // a disabled window takes no input
    }
    POINT origin = ClientOriginOnSurface(*target);
    LPARAM where = MAKELPARAM(event.point.x - origin.x, event.point.y - origin.y);
    switch (event.kind) {
        case InputEvent::Kind::Press:
            Post(queue, target->handle, WM_LBUTTONDOWN, MK_LBUTTON, where);
            break;
        case InputEvent::Kind::Release:
            Post(queue, target->handle, WM_LBUTTONUP, 0, where);
            break;
        default:
            // Moves are many and only the last one matters: it replaces one still waiting.
            if (!queue.posted.empty() && queue.posted.back().message == WM_MOUSEMOVE &&
                queue.posted.back().hwnd == target->handle) {
                queue.posted.back().lParam = where;
                break;
            }
            Post(queue, target->handle, WM_MOUSEMOVE, MK_LBUTTON, where);
            break;
    }
}

void DeliverKey(MessageQueue& queue, const InputEvent& event) {
    auto target = FindWindowObject(queue.focus);
    if (!target || (target->style & WS_DISABLED)) {
        return;
    }
    bool down = event.kind == InputEvent::Kind::KeyDown;
    // A repeat count of one; a release also has the previous-state and transition bits.
    LPARAM flags = down ? 1 : static_cast<LPARAM>(0xC0000001u);
    Post(queue, target->handle, down ? WM_KEYDOWN : WM_KEYUP, event.key, flags);
}

}  // namespace

std::shared_ptr<Window> WindowAt(const std::shared_ptr<Window>& top, POINT point) {
    std::shared_ptr<Window> found = top;
    // Later children lie above earlier ones; the deepest window under the point wins.
    for (;;) {
        std::shared_ptr<Window> deeper;
        for (HWND handle : found->children) {
            auto child = FindWindowObject(handle);
            if (child && (child->style & WS_VISIBLE) &&
                Inside(WindowRectOnSurface(*child), point)) {
                deeper = child;
            }
        }
        if (!deeper) {
            return found;
        }
        found = deeper;
    }
}

void DeliverInput(MessageQueue& queue, const InputEvent& event) {
    auto top = FindWindowObject(event.window);
    if (!top || top->queue.get() != &queue || !top->IsTopLevel()) {
        return;
    }
    switch (event.kind) {
        case InputEvent::Kind::Press:
        case InputEvent::Kind::Release:
        case InputEvent::Kind::Move:
            DeliverMouse(queue, top, event);
            break;
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp:
            DeliverKey(queue, event);
            break;
        case InputEvent::Kind::Expose:
            Invalidate(*top, event.area, true, false, ChildRule::All);
            break;
        case InputEvent::Kind::Close:
            Post(queue, top->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
    }
}

}  // namespace winplat::user
