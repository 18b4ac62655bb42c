#include "display/display.h"

#include <poll.h>

#include <atomic>
#include <cerrno>

#include "display/headless_display.h"
#include "user/message_queue.h"

namespace winplat::display {

namespace {

std::atomic<Display*> installed{nullptr};

}  // namespace

Display& CurrentDisplay() {
    Display* display = installed.load();
    return display != nullptr ? *display : Headless();
}

void InstallDisplay(std::unique_ptr<Display> display) {
    // Never destroyed: a worker may still draw while the process ends.
    installed.store(display.release());
}

void WaitReadable(const user::MessageQueue& queue, int otherFd, int milliseconds) {
    pollfd descriptors[2] = {{queue.WakeDescriptor(), POLLIN, 0}, {otherFd, POLLIN, 0}};
    int count = otherFd >= 0 ? 2 : 1;
    while (poll(descriptors, count, milliseconds) < 0 && errno == EINTR) {
    }
}

}  // namespace winplat::display
