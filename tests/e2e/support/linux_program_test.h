// The real Linux binary on the test's X server, used as a person would: there is no window
// manager, so the close box's request is sent by the test itself. The test target names the build's
// binary in DUBLOREX_BINARY.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "desktop_test.h"
#include "program_scenarios.h"
#include "x_window.h"

namespace desktop {

class LinuxProgramTest : public DesktopTest {
  protected:
    // The binary the test runs: the build's, unless a test installs one of its own.
    virtual std::string Program() const { return DUBLOREX_BINARY; }

    program_scenarios::ProgramRunner Runner() const {
        return {Display(),
                [this](const std::vector<std::string>& arguments) {
                    std::vector<std::string> argv = {Program()};
                    argv.insert(argv.end(), arguments.begin(), arguments.end());
                    // The screens are looked at pixel for pixel at scale 1, whatever the desktop
                    // that runs the tests has set.
                    return std::make_unique<ChildProcess>(
                        argv, std::vector<std::string>{DisplayEntry(), "DUBLOREX_SCALE=1"},
                        LogPath("dublorex"));
                },
                [this](const WindowPlace& window) { RequestClose(Display(), window.id); },
                [this](const ScreenImage& image, const std::string& what) { Keep(image, what); }};
    }
};

}  // namespace desktop
