/*
 * Runs a copy of kwin_wayland in a new runtime folder and holds the constructor until its socket
 * appears. When a step before that fails, the constructor returns early and started_ stays false.
 */
#include "kwin.h"

#include <chrono>
#include <sstream>

#include "compositor_process.h"

namespace wayland_testing {

namespace {

constexpr char kSocket[] = "wayland-kwin";

}  // namespace

KWin::KWin(double scale, const std::string& logPath) {
    runtime_ = MakeRuntimeFolder("dublorex-kwin");
    if (runtime_.empty())
        return;
    // KWin's platform plugin serves a program of KWin's own name only.
    const std::filesystem::path binary = runtime_ / "bin" / "kwin_wayland";
    std::error_code failed;
    std::filesystem::create_directory(runtime_ / "bin", failed);
    std::filesystem::copy_file("/usr/bin/kwin_wayland", binary, failed);
    // copy_file sets the error anew, so a bin folder that could not be made shows here as a failed
    // copy.
    if (failed)
        return;
    // A stream writes 1.5 as "1.5", without the trailing zeros of std::to_string.
    std::ostringstream factor;
    factor << scale;
    process_ = std::make_unique<desktop::ChildProcess>(
        std::vector<std::string>{binary.string(), "--virtual", "--width", "1280", "--height", "800",
                                 "--scale", factor.str(), "--socket", kSocket, "--no-lockscreen",
                                 "--no-global-shortcuts", "--no-kactivities"},
        std::vector<std::string>{"XDG_RUNTIME_DIR=" + runtime_.string(),
                                 "QT_QPA_PLATFORM=", "WAYLAND_DISPLAY=", "DISPLAY="},
        logPath);
    started_ = WaitForSocket(*process_, runtime_ / kSocket, std::chrono::seconds(30));
}

KWin::~KWin() {
    // The process goes first, so the folder is not removed from under a compositor still using it.
    process_.reset();
    std::error_code ignored;
    if (!runtime_.empty())
        std::filesystem::remove_all(runtime_, ignored);
}

std::vector<std::string> KWin::ClientEnvironment() const {
    return {"XDG_RUNTIME_DIR=" + runtime_.string(), std::string("WAYLAND_DISPLAY=") + kSocket};
}

}  // namespace wayland_testing
