#include "docking/ActivationRequests.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>

#ifdef ORVEL_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace zorvan_desktopclient {
namespace docking {

#ifdef ORVEL_HAVE_XCB
namespace {

class ActivationRequestFilter : public QAbstractNativeEventFilter {
public:
    explicit ActivationRequestFilter(xcb_atom_t activeWindow) : activeWindow_(activeWindow) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
            return false;
        return reinterpret_cast<const xcb_client_message_event_t*>(event)->type == activeWindow_;
    }

private:
    const xcb_atom_t activeWindow_;
};

} // namespace
#endif

void ActivationRequests::install()
{
#ifdef ORVEL_HAVE_XCB
    static bool installed = false;
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (installed || application == nullptr)
        return;
    auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return;
    static const char name[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        x11->connection(), xcb_intern_atom(x11->connection(), 0, uint16_t(std::strlen(name)), name), nullptr);
    if (reply == nullptr)
        return;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    installed = true;
    // Lives as long as the program: Qt keeps no owner of its filters.
    application->installNativeEventFilter(new ActivationRequestFilter(atom));
#endif
}

} // namespace docking
} // namespace zorvan_desktopclient
