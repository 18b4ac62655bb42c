/*
 * Polls the descriptors, again after a signal, with old results cleared first so a failed poll
 * leaves none.
 */
#include "display/display.h"

#include <cerrno>

namespace winplat::display {

void WaitReady(std::span<pollfd> descriptors, int milliseconds) {
    for (pollfd& descriptor : descriptors) {
        descriptor.revents = 0;
    }
    while (poll(descriptors.data(), descriptors.size(), milliseconds) < 0 && errno == EINTR) {
    }
}

}  // namespace winplat::display
