#include "display/display.h"

#include <poll.h>

#include <cerrno>

namespace winplat::display {

void WaitReadable(int first, int second, int milliseconds) {
    pollfd descriptors[2] = {{first, POLLIN, 0}, {second, POLLIN, 0}};
    int count = second >= 0 ? 2 : 1;
    while (poll(descriptors, count, milliseconds) < 0 && errno == EINTR) {
    }
}

}  // namespace winplat::display
