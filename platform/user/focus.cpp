/*
 * Changes the focus of the calling thread's queue under the layer lock, then sends the notices
 * after releasing it, the loser's before the gainer's. A handler that calls GetFocus therefore
 * already sees the new owner.
 */
#include "user/focus.h"

#include "core/layer_lock.h"
#include "user/message_queue.h"
#include "user/window.h"

namespace winplat::user {

void SetFocusTo(HWND window) {
    auto queue = CurrentQueue();
    HWND previous;
    {
        LayerLock lock;
        if (window != nullptr) {
            auto object = FindWindowObject(lock, window);
            if (!object || object->queue != queue || (object->style & WS_DISABLED)) {
                return;
            }
        }
        HWND& focus = queue->State(lock).focus;
        previous = focus;
        // Without this return the owner would be told that it lost the focus to itself.
        if (previous == window) {
            return;
        }
        focus = window;
    }
    if (previous != nullptr) {
        SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    }
    if (window != nullptr) {
        SendMessageA(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    }
}

}  // namespace winplat::user

HWND WINAPI GetFocus(void) {
    auto queue = winplat::user::CurrentQueue();
    winplat::LayerLock lock;
    return queue->State(lock).focus;
}
