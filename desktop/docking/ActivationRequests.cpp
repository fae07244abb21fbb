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

const char FilterName[] = "activationRequestFilter";

// A child of the application, so that it ends with it; by then the
// application's event dispatcher has gone, and with it the filter's place.
class ActivationRequestFilter : public QObject, public QAbstractNativeEventFilter {
public:
    ActivationRequestFilter(xcb_atom_t activeWindow, QObject* application)
        : QObject(application), activeWindow_(activeWindow)
    {
        setObjectName(QLatin1String(FilterName));
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        return ActivationRequests::isClientMessage(type, message, activeWindow_);
    }

private:
    const xcb_atom_t activeWindow_;
};

} // namespace
#endif

// The event was read on the platform's reader thread and comes here through
// its lock-free queue, which the thread sanitizer cannot see; Qt's own reads
// of it are not checked either.
#if defined(__SANITIZE_THREAD__)
__attribute__((no_sanitize("thread")))
#endif
bool ActivationRequests::isClientMessage(const QByteArray& eventType, const void* event, std::uint32_t messageType)
{
#ifdef ORVEL_HAVE_XCB
    if (eventType != "xcb_generic_event_t" || event == nullptr)
        return false;
    const auto* generic = static_cast<const xcb_generic_event_t*>(event);
    if ((generic->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
        return false;
    return static_cast<const xcb_client_message_event_t*>(event)->type == messageType;
#else
    (void)eventType;
    (void)event;
    (void)messageType;
    return false;
#endif
}

void ActivationRequests::install()
{
#ifdef ORVEL_HAVE_XCB
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application == nullptr
        || application->findChild<QObject*>(QLatin1String(FilterName), Qt::FindDirectChildrenOnly) != nullptr)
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
    application->installNativeEventFilter(new ActivationRequestFilter(atom, application));
#endif
}

} // namespace docking
} // namespace zorvan_desktopclient
