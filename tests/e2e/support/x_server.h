// A private X server (Xvfb) for one test process, on a display number the server picks itself.
#pragma once

#include <memory>
#include <string>

#include "child_process.h"

namespace desktop {

class XServer {
  public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    // Starts Xvfb with a screen of `width` x `height` at `depth` bits (8: a PseudoColor default
    // visual); Started() tells whether it came up.
    explicit XServer(const std::string& logPath, int depth = 24, int width = kWidth,
                     int height = kHeight);
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    // Ends the server, letting it remove its lock file and socket.
    ~XServer();
    bool Started() const { return !display_.empty(); }
    // ":N", for DISPLAY.
    const std::string& Display() const { return display_; }
    std::string EnvironmentEntry() const { return "DISPLAY=" + display_; }

  private:
    std::unique_ptr<ChildProcess> server_;
    std::string display_;
};

}  // namespace desktop
