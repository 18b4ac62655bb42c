// The display without a server: windows exist only as their surfaces, and what the user does comes
// from the test driver.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "display/display.h"

namespace winplat::display {

class HeadlessDisplay : public Display {
  public:
    // Any thread: hands `event` to the thread of its window and wakes that thread.
    void Inject(const InputEvent& event);

    void WindowCreated(const user::Window&) override {}
    void WindowShown(const user::Window&, int) override {}
    void WindowHidden(const user::Window&) override {}
    void WindowDestroyed(const user::Window&) override {}
    void Collect(user::MessageQueue& queue, std::vector<InputEvent>& events) override;
    void Present(user::MessageQueue&, bool) override {}
    void Wait(user::MessageQueue& queue, int milliseconds) override;
    void SurfaceChanged(const user::Window&) override {}

  private:
    struct Pending {
        InputEvent event;
        std::shared_ptr<const user::MessageQueue> queue;
    };
    std::mutex mutex_;
    std::vector<Pending> pending_;
};

// The process's one headless display.
HeadlessDisplay& Headless();

}  // namespace winplat::display
