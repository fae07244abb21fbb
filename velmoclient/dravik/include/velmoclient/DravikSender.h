#pragma once

#include <velmoclient/DravikTypes.h>

#include <QLatin1String>

namespace velmoclient {

class ActionDispatcher;

// Builds requests and sends them; a request that expects an answer gets
// configureResponse and a handler registered for its id before it is sent.
class DravikSender {
public:
    explicit DravikSender(ActionDispatcher* dispatcher);
    virtual ~DravikSender();

    virtual void send(DravikRequest&& request) const = 0;
    virtual void addIncomingResponseHandler(const QUuid& requestId, DravikResponseCallback callback) = 0;

    void configureTarget(DravikRequest& request, DravikMethod method, const QLatin1String& target) const;
    void configureTarget(DravikRequest& request, DravikMethod method, const QLatin1String& target,
                         const QLatin1String& targetId) const;
    void configureTarget(DravikRequest& request, DravikMethod method, const QLatin1String& target,
                         const QUuid& targetId) const;
    void configureData(DravikRequest& request, const QByteArray& data) const;
    void configureData(DravikRequest& request) const;
    // Gives the request a fresh id that its response will carry.
    void configureResponse(DravikRequest& request) const;
    void send(DravikRequest&& request, DravikPayload&& payload) const;

protected:
    ActionDispatcher* dispatcher;  // for derived senders
};

} // namespace velmoclient
