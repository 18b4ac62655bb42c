/*
 * Splits one turn of GLib's main loop around a wait made by the caller: Prepare runs the prepare
 * and query steps, Dispatch the check and dispatch steps. The priority and descriptor list kept in
 * between tie the two, so Dispatch needs a Prepare before it.
 */
#include "access/module/main_context_source.h"

#include <algorithm>

namespace winplat::access {

MainContextSource::MainContextSource() : context_(g_main_context_default()) {
    g_main_context_acquire(context_);
}

MainContextSource::~MainContextSource() {
    g_main_context_release(context_);
}

void MainContextSource::Prepare(std::vector<pollfd>& descriptors, int& milliseconds) {
    const bool ready = g_main_context_prepare(context_, &priority_);
    gint timeout = -1;
    polled_.resize(std::max<std::size_t>(polled_.size(), 4));
    // The query returns the count it needs, even beyond the room given: with room for 4 and 6
    // needed, the list grows and a second query fills it.
    for (;;) {
        gint count = g_main_context_query(context_, priority_, &timeout, polled_.data(),
                                          static_cast<gint>(polled_.size()));
        if (static_cast<std::size_t>(count) <= polled_.size()) {
            polled_.resize(count);
            break;
        }
        polled_.resize(count);
    }
    for (const GPollFD& polled : polled_) {
        descriptors.push_back({polled.fd, static_cast<short>(polled.events), 0});
    }
    milliseconds = ready ? 0 : timeout;
}

void MainContextSource::Dispatch(std::span<const pollfd> descriptors) {
    for (std::size_t i = 0; i < polled_.size() && i < descriptors.size(); ++i) {
        polled_[i].revents = static_cast<gushort>(descriptors[i].revents);
    }
    if (g_main_context_check(context_, priority_, polled_.data(),
                             static_cast<gint>(polled_.size()))) {
        g_main_context_dispatch(context_);
    }
}

}  // namespace winplat::access
