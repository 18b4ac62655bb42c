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

    // Starts Program() with `arguments`, after the words of `prefix` (a launcher such as prlimit),
    // its output in the log `log`. The screens are looked at pixel for pixel at scale 1, whatever
    // the desktop that runs the tests has set; `environment` comes after that and may change it.
    // Fontconfig writes its caches into the test's own folder (FontCacheConfig).
    std::unique_ptr<ChildProcess> StartProgram(const std::vector<std::string>& arguments,
                                               const std::vector<std::string>& environment = {},
                                               const std::vector<std::string>& prefix = {},
                                               const std::string& log = "dublorex") const {
        std::vector<std::string> argv = prefix;
        argv.push_back(Program());
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<std::string> entries = {DisplayEntry(), "DUBLOREX_SCALE=1",
                                            "FONTCONFIG_FILE=" + FontCacheConfig()};
        entries.insert(entries.end(), environment.begin(), environment.end());
        return std::make_unique<ChildProcess>(argv, entries, LogPath(log));
    }

    // The machine's font configuration with a cache folder of the test's own before the machine's:
    // fontconfig stores the caches it makes in the first cache folder it can write. It makes one
    // when a font folder's cache is stale (a font installed since), and the program that makes it
    // runs here as root, perhaps under a limit on its memory that makes every font fail to load:
    // the machine's cache would then be written empty, and every later program would find no font.
    std::string FontCacheConfig() const {
        return WriteFile("fonts.conf",
                         "<?xml version=\"1.0\"?>\n"
                         "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                         "<fontconfig>\n"
                         "  <cachedir>" +
                             (Scratch() / "font-cache").string() +
                             "</cachedir>\n"
                             "  <include ignore_missing=\"no\">/etc/fonts/fonts.conf</include>\n"
                             "</fontconfig>\n")
            .string();
    }

    program_scenarios::ProgramRunner Runner() const {
        return {
            Display(),
            [this](const std::vector<std::string>& arguments) { return StartProgram(arguments); },
            [this](const WindowPlace& window) { RequestClose(Display(), window.id); },
            [this](const ScreenImage& image, const std::string& what) { Keep(image, what); }};
    }
};

}  // namespace desktop
