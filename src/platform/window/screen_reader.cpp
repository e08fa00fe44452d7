/*
 * Asks the desktop over D-Bus whether its screen reader is on. desktopScreenReaderOn opens a
 * connection for this one question, registers on the bus and puts the question to two services
 * through askBoolean, which leaves unpacking the reply to booleanIn. A failure at any stage
 * becomes false, so the caller cannot tell "off" from "could not ask".
 */
#include "platform/window/screen_reader.hpp"

#include <dbus/dbus.h>

#include <string>

namespace xword::platform {

namespace {

// Applies to each call, so two services that never answer cost about 1000 ms of waiting together.
constexpr int kAnswerTimeoutMs = 500;

// The boolean inside a reply's variant (the portal's Read wraps it in a
// second one); nothing else counts as on.
bool booleanIn(DBusMessageIter& iterator)
{
    // Each pass goes one variant deeper: a boolean in two variants is reached on the third pass,
    // while a string in a variant ends the loop with false.
    for (;;) {
        const int type = dbus_message_iter_get_arg_type(&iterator);
        if (type == DBUS_TYPE_BOOLEAN) {
            // libdbus writes a dbus_bool_t, which is wider than a C++ bool, so the value needs a
            // variable of that type.
            dbus_bool_t value = FALSE;
            dbus_message_iter_get_basic(&iterator, &value);
            return value != FALSE;
        }
        if (type != DBUS_TYPE_VARIANT)
            return false;
        DBusMessageIter inside;
        dbus_message_iter_recurse(&iterator, &inside);
        iterator = inside;
    }
}

// Calls a method with two string arguments on a service that is running
// already, and reads a boolean from its answer; false on any failure.
bool askBoolean(DBusConnection* connection, const char* service, const char* path, const char* interface,
                const char* method, const char* first, const char* second)
{
    DBusMessage* call = dbus_message_new_method_call(service, path, interface, method);
    if (!call)
        return false;
    // Without this the bus could launch the service merely to answer the question.
    dbus_message_set_auto_start(call, FALSE);
    bool on = false;
    if (dbus_message_append_args(call, DBUS_TYPE_STRING, &first, DBUS_TYPE_STRING, &second, DBUS_TYPE_INVALID)) {
        DBusError error;
        dbus_error_init(&error);
        DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection, call, kAnswerTimeoutMs, &error);
        if (reply) {
            DBusMessageIter iterator;
            if (dbus_message_iter_init(reply, &iterator))
                on = booleanIn(iterator);
            dbus_message_unref(reply);
        }
        dbus_error_free(&error);
    }
    dbus_message_unref(call);
    return on;
}

}  // namespace

bool desktopScreenReaderOn(std::string_view sessionBusAddress)
{
    // An address can list several choices separated by semicolons, so "autolaunch:" is looked for
    // anywhere in it; trying that entry could start a new bus.
    if (sessionBusAddress.empty() || sessionBusAddress.find("autolaunch:") != std::string_view::npos)
        return false;
    const std::string address(sessionBusAddress);
    DBusError error;
    dbus_error_init(&error);
    // A private connection is shared with no other libdbus user in the process, so it may be
    // closed below.
    DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error);
    if (!connection) {
        dbus_error_free(&error);
        return false;
    }
    // With this flag on, libdbus would end the whole process when the bus goes away.
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    bool on = false;
    if (dbus_bus_register(connection, &error)) {
        // The portal is asked only when the first service gives false, whether that meant "off" or
        // no answer.
        on = askBoolean(connection, "org.a11y.Bus", "/org/a11y/bus", DBUS_INTERFACE_PROPERTIES, "Get",
                        "org.a11y.Status", "ScreenReaderEnabled") ||
             askBoolean(connection, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                        "org.freedesktop.portal.Settings", "Read", "org.gnome.desktop.a11y.applications",
                        "screen-reader-enabled");
    }
    dbus_error_free(&error);
    // A private connection has to be closed before its last reference is dropped.
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    return on;
}

}  // namespace xword::platform
