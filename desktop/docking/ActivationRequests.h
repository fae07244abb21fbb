#pragma once

// On X11, Qt takes a request to activate one of its windows for the
// activation itself: its own request to the window manager comes back to it,
// and the window counts as active before the window manager has given it the
// keyboard. When the window that had the keyboard has just closed (a dialog),
// Qt gives the keyboard a moment to come back; a window manager slower than
// that (a loaded machine) has the window deactivated, then activated again
// once the keyboard comes, while the user may be typing: an Alt pressed then
// loses its press and opens no main menu. The requests are left to the
// window manager; a window is active once the keyboard has come to it.

#include <QByteArray>

#include <cstdint>

namespace zorvan_desktopclient {
namespace docking {

class ActivationRequests {
public:
    // From now on, on an X11 display, for as long as the application lives;
    // a second call does nothing. Elsewhere it does nothing.
    static void install();

    // Whether a native event of the X11 platform is a client message of
    // the type (an atom).
    static bool isClientMessage(const QByteArray& eventType, const void* event, std::uint32_t messageType);
};

} // namespace docking
} // namespace zorvan_desktopclient
