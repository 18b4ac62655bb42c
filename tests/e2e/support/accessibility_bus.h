// A session bus of the test's own with the accessibility bus on it, as a desktop has one: a
// private dbus-daemon and at-spi2-core's launcher.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"

namespace desktop {

class AccessibilityBus {
  public:
    static constexpr char kLauncher[] = "/usr/libexec/at-spi-bus-launcher";

    // Whether the tools are installed.
    static bool Available();

    // Starts both, the session bus's socket in `folder`, their output in `logPath`, and waits for
    // the accessibility bus to be on the session bus.
    AccessibilityBus(const std::filesystem::path& folder, const std::string& logPath);

    // Whether the accessibility bus came up.
    bool Started() const { return !environment_.empty(); }
    // What a program needs in its environment to find it: the session bus's address and the
    // accessibility bus's.
    const std::vector<std::string>& Environment() const { return environment_; }

  private:
    std::unique_ptr<ChildProcess> sessionBus_;
    std::unique_ptr<ChildProcess> launcher_;
    std::vector<std::string> environment_;
};

}  // namespace desktop
