#include "access/module/bus_presence.h"

#include <dbus/dbus.h>

#include "core/environment.h"

namespace winplat::access {
namespace {

// How long the session bus may take to answer whether the accessibility bus runs.
constexpr int kAnswerMilliseconds = 1000;

// Asks the session bus, without activating it, whether org.a11y.Bus has an owner.
bool SessionHasAccessibilityBus() {
    DBusError error;
    dbus_error_init(&error);
    // The shared connection, which the bridge uses again to ask for the bus's address.
    DBusConnection* session = dbus_bus_get(DBUS_BUS_SESSION, &error);
    if (session == nullptr) {
        dbus_error_free(&error);
        return false;
    }
    dbus_connection_set_exit_on_disconnect(session, FALSE);
    DBusMessage* call = dbus_message_new_method_call(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner");
    const char* name = "org.a11y.Bus";
    dbus_message_append_args(call, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
    DBusMessage* reply =
        dbus_connection_send_with_reply_and_block(session, call, kAnswerMilliseconds, &error);
    dbus_message_unref(call);
    dbus_bool_t owned = FALSE;
    if (reply != nullptr) {
        if (!dbus_message_get_args(reply, &error, DBUS_TYPE_BOOLEAN, &owned, DBUS_TYPE_INVALID)) {
            owned = FALSE;
        }
        dbus_message_unref(reply);
    }
    dbus_error_free(&error);
    dbus_connection_unref(session);
    return owned;
}

}  // namespace

bool AccessibilityBusPresent() {
    if (NonEmptyVariable("AT_SPI_BUS_ADDRESS")) {
        return true;
    }
    // Without an address libdbus would start a session bus of its own.
    return NonEmptyVariable("DBUS_SESSION_BUS_ADDRESS") && SessionHasAccessibilityBus();
}

}  // namespace winplat::access
