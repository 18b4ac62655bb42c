// The accessibility service: the calling thread's windows on the AT-SPI2 accessibility bus, through
// ATK and its bridge, served by the thread's message loop. ATK and the rest are a module that is
// loaded only where a session bus or an accessibility bus is named, and the bus is joined only
// where it runs; nothing else happens.
#pragma once

#include <string>

namespace winplat::access {

// From the calling thread's first wait for messages on (the window shown and painted first), if an
// accessibility bus is there, the thread's windows are on it as the application `programName`.
void ServeAccessibility(const std::string& programName);

}  // namespace winplat::access
