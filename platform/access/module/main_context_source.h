// GLib's default main context served by the window's thread's message loop: the accessibility
// bridge attaches its bus connection to that context, and this source hands the context's
// descriptors and timeout to the loop's wait and dispatches what they find, with no thread of
// GLib's own.
#pragma once

#include <glib.h>

#include <vector>

#include "user/loop_source.h"

namespace winplat::access {

class MainContextSource : public user::LoopSource {
  public:
    // Makes the calling thread the owner of the default main context.
    MainContextSource();
    ~MainContextSource() override;
    MainContextSource(const MainContextSource&) = delete;
    MainContextSource& operator=(const MainContextSource&) = delete;

    void Prepare(std::vector<pollfd>& descriptors, int& milliseconds) override;
    void Dispatch(std::span<const pollfd> descriptors) override;

  private:
    GMainContext* context_;
    std::vector<GPollFD> polled_;
    gint priority_ = 0;
};

}  // namespace winplat::access
