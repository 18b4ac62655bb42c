// A private KWin for the tests of fractional scales: kwin_wayland on its virtual backend (no
// screen, no GPU), with one output at a fractional scale and a runtime folder of its own. KWin
// offers wp_fractional_scale_v1 and wp_viewporter. Its binary carries a file capability, which a
// process running as root may not exec in some containers; a copy without it runs everywhere.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"

namespace wayland_testing {

class KWin {
  public:
    KWin(double scale, const std::string& logPath);
    KWin(const KWin&) = delete;
    KWin& operator=(const KWin&) = delete;
    // Ends the compositor and removes its runtime folder.
    ~KWin();

    // Whether its socket came up in time.
    bool Started() const { return started_; }
    // What a client needs in its environment to use it.
    std::vector<std::string> ClientEnvironment() const;

  private:
    std::filesystem::path runtime_;
    std::unique_ptr<desktop::ChildProcess> process_;
    bool started_ = false;
};

}  // namespace wayland_testing
