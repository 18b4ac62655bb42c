#include "access/module/request_guard.h"

#include <atspi/atspi.h>
#include <dbus/dbus.h>

#include <cstdarg>

namespace winplat::access {

namespace {

void Reply(DBusConnection* connection, DBusMessage* call, int firstType, ...) {
    if (dbus_message_get_no_reply(call)) {
        return;
    }
    DBusMessage* reply = dbus_message_new_method_return(call);
    if (reply == nullptr) {
        return;
    }
    va_list values;
    va_start(values, firstType);
    const bool made = dbus_message_append_args_valist(reply, firstType, values);
    va_end(values);
    if (made) {
        dbus_connection_send(connection, reply, nullptr);
    }
    dbus_message_unref(reply);
}

DBusHandlerResult Guard(DBusConnection* connection, DBusMessage* message, void*) {
    // No connection of a reader's own to the application (the bridge would open one on its
    // socket, past this guard): readers then ask on the bus, as they do of a toolkit that has
    // none.
    if (dbus_message_is_method_call(message, "org.a11y.atspi.Application",
                                    "GetApplicationBusAddress")) {
        const char* none = "";
        Reply(connection, message, DBUS_TYPE_STRING, &none, DBUS_TYPE_INVALID);
        return DBUS_HANDLER_RESULT_HANDLED;
    }
    // A negative offset is no place in a text, whatever the unit: ATK gives nothing for it, and
    // the bridge would then look for the unit in a table that ends its process when it is not
    // there. The answer is ATK's for an offset outside the text.
    if (dbus_message_is_method_call(message, "org.a11y.atspi.Text", "GetStringAtOffset")) {
        dbus_int32_t offset = 0;
        dbus_uint32_t granularity = 0;
        if (dbus_message_get_args(message, nullptr, DBUS_TYPE_INT32, &offset, DBUS_TYPE_UINT32,
                                  &granularity, DBUS_TYPE_INVALID) &&
            offset < 0) {
            const char* empty = "";
            const dbus_int32_t none = -1;
            Reply(connection, message, DBUS_TYPE_STRING, &empty, DBUS_TYPE_INT32, &none,
                  DBUS_TYPE_INT32, &none, DBUS_TYPE_INVALID);
            return DBUS_HANDLER_RESULT_HANDLED;
        }
    }
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

}  // namespace

void GuardRequests() {
    // The bridge's connection: libatspi's one to the accessibility bus, which the bridge shares.
    if (DBusConnection* bus = atspi_get_a11y_bus()) {
        dbus_connection_add_filter(bus, Guard, nullptr, nullptr);
    }
}

}  // namespace winplat::access
