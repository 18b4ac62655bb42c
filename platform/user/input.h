// Turning what the user did into the messages of the windows: the mouse to the window under it or
// to the one holding the capture, keys to the focus, uncovering to invalidation, the close box to
// SC_CLOSE.
#pragma once

#include <memory>

#include "display/display.h"
#include "user/message_queue.h"
#include "user/window.h"

namespace winplat::user {

// Under the layer lock.
void DeliverInput(MessageQueue& queue, const display::InputEvent& event);

// The deepest shown window of `top`'s tree under `point` (client coordinates of `top`); `top`
// itself when no child is there. Under the layer lock.
std::shared_ptr<Window> WindowAt(const std::shared_ptr<Window>& top, POINT point);

}  // namespace winplat::user
