// Turning what the user did into the messages of the windows: the mouse to the window under it or
// to the one holding the capture, keys to the focus, uncovering to invalidation, the close box to
// SC_CLOSE, a window that the display lost to its destruction.
#pragma once

#include <memory>
#include <vector>

#include "core/layer_lock.h"
#include "display/display.h"
#include "user/message_queue.h"
#include "user/window.h"

namespace winplat::user {

// Any thread, without the layer lock: hands `event` to the input of its window's queue and wakes
// that queue's thread. The display's input and the test driver's both come this way.
void QueueInput(const display::InputEvent& event);

// The message for the next of the user's input on `queue`, taken from its input: the target is
// found now, when the message is retrieved, so that a capture taken by the message before it
// counts. False when the input left gives no message.
bool TakeInputMessage(const LayerLock& lock, MessageQueue& queue, MSG& message);

// The first of the windows of `queue` that the display lost (destroyed by someone else), taken in
// their order; null when none is. Their thread destroys them as the platform destroys any window,
// WM_DESTROY and all.
HWND TakeLostWindow(const LayerLock& lock, MessageQueue& queue);

// The deepest shown window of `top`'s tree under `point` (client coordinates of `top`); `top`
// itself when no child is there.
std::shared_ptr<Window> WindowAt(const LayerLock& lock, const std::shared_ptr<Window>& top,
                                 POINT point);

}  // namespace winplat::user
