#pragma once

#include <velmocommon/Dravik.h>

#include <QByteArray>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>

namespace velmoclient {

using velmocommon::DravikEventType;
using velmocommon::DravikMethod;

struct DravikRequest {
    DravikMethod method = DravikMethod::None;
    QUuid requestId;  // null unless the request expects a response
    QString target;
    QString targetId;
    bool hasData = false;
    QByteArray data;
};

struct DravikResponse {
    QUuid requestId;
    std::uint16_t code = 0;
    std::uint8_t flags = 0;
    QByteArray data;
};

struct DravikEvent {
    DravikEventType type = DravikEventType::None;
    QString name;
    QUuid id;  // the object the event is about
    std::uint8_t flags = 0;
    QByteArray data;
};

class DravikPayload {
public:
    virtual ~DravikPayload();
    virtual QByteArray toByteArray() const = 0;
};

using DravikResponseCallback = std::function<void(const DravikResponse&)>;
using DravikEventCallback = std::function<void(const DravikEvent&)>;

// Moves requests to a peer and hands responses and events to callbacks,
// which run on the transport's own thread.
class DravikTransport {
public:
    virtual ~DravikTransport();
    virtual void send(DravikRequest&& request) = 0;
    virtual void onReceiveResponse(std::function<void(const QSharedPointer<DravikResponse>&)> callback) = 0;
    virtual void onReceiveEvent(std::function<void(const QSharedPointer<DravikEvent>&)> callback) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
};

// Handler key of an event type and name: "<type>#<name>".
QString uniqueDravikEventTypeId(DravikEventType type, const QString& name);
// True only for the exact transaction marker name.
bool isEventTransactionMessage(const QString& name);

} // namespace velmoclient

Q_DECLARE_METATYPE(QSharedPointer<velmoclient::DravikResponse>)
