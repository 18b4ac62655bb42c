#include "display/x11_errors.h"

#include <X11/Xproto.h>
#include <unistd.h>

#include <cstdio>
#include <iterator>
#include <mutex>

#include "core/printable.h"

namespace winplat::display::x11 {

namespace {

// Errors that come of the other side having dropped a window: the request did nothing and nothing
// needs to be done about it. A request code of 0 stands for any request.
struct IgnoredError {
    unsigned char request;
    unsigned char error;
};
constexpr IgnoredError kIgnored[] = {
    {0, BadWindow},
    {X_PutImage, BadDrawable},
};

XErrorHandler xlibHandler = nullptr;
ErrorTrap* activeTrap = nullptr;
unsigned long ignoredCount = 0;
std::string programNameForReports;

bool Ignored(const XErrorEvent& error) {
    for (const IgnoredError& ignored : kIgnored) {
        if ((ignored.request == 0 || ignored.request == error.request_code) &&
            ignored.error == error.error_code) {
            return true;
        }
    }
    return false;
}

}  // namespace

int HandleError(::Display* display, XErrorEvent* error) {
    // The innermost trap whose requests include the failed one sees the error.
    for (ErrorTrap* trap = activeTrap; trap != nullptr; trap = trap->outer_) {
        if (trap->display_ == display && error->serial >= trap->first_) {
            if (trap->error_ == Success) {
                trap->error_ = error->error_code;
            }
            return 0;
        }
    }
    if (Ignored(*error)) {
        ++ignoredCount;
        return 0;
    }
    return xlibHandler(display, error);
}

namespace {

// Xlib calls it once the connection is broken, on the thread that found it so; it must not return.
// Its own report is two lines, without the program's name. A thread that finds the connection
// broken while another reports it waits here for the process to end, so that the one line is
// written whole.
int LoseServer(::Display* display) {
    static std::mutex reporting;
    reporting.lock();
    std::fprintf(stderr, "%s: lost the connection to the X server %s\n",
                 programNameForReports.c_str(), Printable(DisplayString(display)).c_str());
    std::fflush(nullptr);
    _exit(1);
}

}  // namespace

void InstallErrorHandlers(const std::string& programName) {
    if (xlibHandler == nullptr) {
        programNameForReports = programName;
        xlibHandler = XSetErrorHandler(HandleError);
        XSetIOErrorHandler(LoseServer);
    }
}

unsigned long IgnoredErrorCount() {
    return ignoredCount;
}

ErrorTrap::ErrorTrap(::Display* display)
    : display_(display),
      outer_(activeTrap),
      first_(NextRequest(display)),
      synced_(NextRequest(display)) {
    activeTrap = this;
}

ErrorTrap::~ErrorTrap() {
    if (NextRequest(display_) != synced_) {
        XSync(display_, False);
    }
    activeTrap = outer_;
}

bool ErrorTrap::Passed() {
    XSync(display_, False);
    synced_ = NextRequest(display_);
    return error_ == Success;
}

}  // namespace winplat::display::x11
