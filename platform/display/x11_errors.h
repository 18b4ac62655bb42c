// The X11 display's handling of the server's error replies and of a lost connection. A request that
// may fail is made inside an ErrorTrap, which sees its error; outside a trap only the errors of a
// listed set are ignored (requests on a window that the server has dropped) and any other ends the
// process with Xlib's own report, as a fault of ours that nothing should hide. A connection that
// breaks (the server gone, the client killed) ends the process with one line of its own and
// status 1, as the Wayland display does.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace winplat::display::x11 {

// Installs the handlers on the process (before the first request); once. `programName` begins the
// line of a lost connection.
void InstallErrorHandlers(const std::string& programName);

// How many errors of the listed set the handler has ignored so far, outside traps: requests that
// reached a window after the server had dropped it. A test sees by it that none came.
unsigned long IgnoredErrorCount();

// Catches the errors of the requests made while it lives, so that their failure is seen. Traps
// nest; they live on the thread that talks to the server.
class ErrorTrap {
  public:
    explicit ErrorTrap(::Display* display);
    // Waits until the server has handled the trap's requests, if it has not yet.
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Waits until the server has handled every request made so far; true when none of the trap's
    // failed.
    bool Passed();

  private:
    friend int HandleError(::Display*, XErrorEvent*);

    ::Display* const display_;
    ErrorTrap* const outer_;
    const unsigned long first_;  // the serial of the trap's first request
    unsigned long synced_;       // the serial after the last request the server has handled
    unsigned char error_ = Success;
};

}  // namespace winplat::display::x11
