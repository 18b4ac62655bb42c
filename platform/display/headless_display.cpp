/*
 * Carries injected events to the thread that owns their window: Inject finds the window's queue,
 * files the event under it and wakes it, and Collect takes out only the events of the queue it is
 * given.
 */
#include "display/headless_display.h"

#include "core/layer_lock.h"
#include "user/message_queue.h"
#include "user/window.h"

namespace winplat::display {

void HeadlessDisplay::Inject(const InputEvent& event) {
    std::shared_ptr<user::MessageQueue> queue;
    {
        LayerLock lock;
        auto window = user::FindWindowObject(event.window);
        if (!window) {
            return;
        }
        // The shared pointer keeps the queue alive once the layer lock is let go.
        queue = window->queue;
    }
    {
        std::lock_guard lock(mutex_);
        pending_.push_back({event, queue});
    }
    queue->Wake();
}

void HeadlessDisplay::Collect(user::MessageQueue& queue, std::vector<InputEvent>& events) {
    std::lock_guard lock(mutex_);
    std::erase_if(pending_, [&](const Pending& pending) {
        if (pending.queue.get() != &queue) {
            return false;
        }
        events.push_back(pending.event);
        return true;
    });
}

void HeadlessDisplay::Wait(user::MessageQueue& queue, int milliseconds) {
    WaitReadable(queue, -1, milliseconds);
}

HeadlessDisplay& Headless() {
    // Not deleted, so that it still exists while static objects are destroyed at exit.
    static auto* display = new HeadlessDisplay;
    return *display;
}

}  // namespace winplat::display
