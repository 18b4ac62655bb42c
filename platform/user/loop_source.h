// Something besides the message queue and the window system that a thread's message loop serves
// while it waits: a connection of the layer's own (a bus, say) whose events must be handled on the
// window's thread without a thread of their own and without polling.
#pragma once

#include <poll.h>

#include <algorithm>
#include <span>
#include <vector>

namespace winplat::user {

// The shorter of two waits in milliseconds, -1 being no limit.
inline int ShorterWait(int first, int second) {
    return first < 0 ? second : second < 0 ? first : std::min(first, second);
}

class LoopSource {
  public:
    virtual ~LoopSource() = default;

    // Before the loop waits: adds the descriptors to wait for and may shorten the wait to
    // `milliseconds` (-1: no limit).
    virtual void Prepare(std::vector<pollfd>& descriptors, int& milliseconds) = 0;
    // After the wait: the descriptors Prepare added, with what the wait found in `revents`.
    virtual void Dispatch(std::span<const pollfd> descriptors) = 0;
};

// The calling thread's message loop serves `source` from its next turn on, until RemoveLoopSource
// on the same thread: at each wait, and while messages never stop (no wait comes) between them at
// the pace of presentations, with a wait of 0. The source must outlive its registration.
void AddLoopSource(LoopSource& source);
void RemoveLoopSource(LoopSource& source);

}  // namespace winplat::user
