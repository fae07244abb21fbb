/*
 * Fills in a DravikRequest piece by piece (target, data, request id) and passes it on for sending;
 * each step changes only its own fields, so a reused request keeps the rest.
 */
#include "velmoclient/DravikSender.h"

namespace velmoclient {

DravikPayload::~DravikPayload() = default;
DravikTransport::~DravikTransport() = default;

QString uniqueDravikEventTypeId(DravikEventType type, const QString& name)
{
    // The number comes first and holds no '#', so two different pairs can't give the same id: type
    // 4 with name "a#b" gives "4#a#b".
    return QString::number(static_cast<int>(type)) + u'#' + name;
}

bool isEventTransactionMessage(const QString& name)
{
    return name == QLatin1String(velmocommon::DravikTransactionEventName);
}

DravikSender::DravikSender(ActionDispatcher* dispatcher)
    : dispatcher(dispatcher)
{
}

DravikSender::~DravikSender() = default;

void DravikSender::configureTarget(DravikRequest& request, DravikMethod method, const QLatin1String& target) const
{
    request.method = method;
    request.target = target;
    // Cleared so that a reused request doesn't carry the id of its former target.
    request.targetId.clear();
}

void DravikSender::configureTarget(DravikRequest& request, DravikMethod method, const QLatin1String& target,
                                   const QLatin1String& targetId) const
{
    request.method = method;
    request.target = target;
    request.targetId = targetId;
}

void DravikSender::configureTarget(DravikRequest& request, DravikMethod method, const QLatin1String& target,
                                   const QUuid& targetId) const
{
    request.method = method;
    request.target = target;
    request.targetId = targetId.toString(QUuid::WithoutBraces);
}

void DravikSender::configureData(DravikRequest& request, const QByteArray& data) const
{
    request.hasData = true;
    request.data = data;
}

void DravikSender::configureData(DravikRequest& request) const
{
    // Leaves the bytes as they are, so a new request announces data that may be empty.
    request.hasData = true;
}

void DravikSender::configureResponse(DravikRequest& request) const
{
    request.requestId = QUuid::createUuid();
}

void DravikSender::send(DravikRequest&& request, DravikPayload&& payload) const
{
    // Replaces whatever configureData set before.
    request.hasData = true;
    request.data = payload.toByteArray();
    send(std::move(request));
}

} // namespace velmoclient
