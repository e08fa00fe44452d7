#pragma once
// Whether the desktop's screen reader is on, as the desktop tells it on the
// session bus: the accessibility bus's org.a11y.Status ScreenReaderEnabled,
// else the GNOME setting screen-reader-enabled through the desktop portal's
// settings.
//
// Asking starts nothing: without a session bus address (or with one the bus
// library would start a bus for, autolaunch:) the answer is no; the
// questions go to services already running only (no activation), on a
// private connection closed before the answer is returned; each waits a
// short time at most.

#include <string_view>

namespace xword::platform {

// `sessionBusAddress` is $DBUS_SESSION_BUS_ADDRESS, "" when unset.
bool desktopScreenReaderOn(std::string_view sessionBusAddress);

}  // namespace xword::platform
