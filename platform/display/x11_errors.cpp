#include "display/x11_errors.h"

#include <X11/Xproto.h>

#include <iterator>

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

void InstallErrorHandler() {
    if (xlibHandler == nullptr) {
        xlibHandler = XSetErrorHandler(HandleError);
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
