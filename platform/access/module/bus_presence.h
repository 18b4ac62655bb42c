// Whether an accessibility bus is there to be joined, found without starting one: most sessions
// have none, and the bridge would otherwise have the session bus start it, or start a session bus
// of its own where there is none, before the window could be shown.
#pragma once

namespace winplat::access {

// True when AT_SPI_BUS_ADDRESS names a bus, or the session bus (DBUS_SESSION_BUS_ADDRESS) has an
// owner for org.a11y.Bus.
bool AccessibilityBusPresent();

}  // namespace winplat::access
