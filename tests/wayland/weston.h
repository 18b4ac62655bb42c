// A private Wayland compositor for the tests of the Wayland display: weston, with a runtime
// folder of its own, on its headless backend (screenshots through its debugging protocol) or
// nested in an X server as one window there (where xdotool's clicks and keys reach it).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "screen_image.h"

namespace wayland_testing {

struct WestonSetup {
    std::string xDisplay;  // empty: the headless backend; else nested in this X display
    int scale = 1;         // of its one output
    int width = 1024;      // the output's size, in its own (scaled) pixels
    int height = 768;
    std::string logPath;
};

class Weston {
  public:
    explicit Weston(const WestonSetup& setup);
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;
    // Ends the compositor and removes its runtime folder.
    ~Weston();

    // Whether its socket came up in time.
    bool Started() const { return started_; }
    // What a client needs in its environment to use it.
    std::vector<std::string> ClientEnvironment() const;
    // The whole output as the compositor shows it, or an empty image when it cannot be taken.
    desktop::ScreenImage Screenshot() const;
    // Ends it at once, as a compositor that crashes.
    void Kill();

  private:
    WestonSetup setup_;
    std::filesystem::path runtime_;
    std::string socket_;
    std::unique_ptr<desktop::ChildProcess> process_;
    bool started_ = false;
};

}  // namespace wayland_testing
