#pragma once

#include <velmoclient/DravikSender.h>

#include <QObject>

namespace velmoclient {

class DravikClientImpl;

// Request/notification channel to a peer service. Construct it on the
// thread whose event loop shall run the callbacks; without a transport it
// does nothing.
class DravikClient : public QObject, public DravikSender {
    Q_OBJECT

public:
    DravikClient(ActionDispatcher* dispatcher, QObject* parent = nullptr);
    ~DravikClient() override;

    // The transport must outlive the client's stop.
    void setTransport(DravikTransport* transport);
    void start();
    void stop();

    void send(DravikRequest&& request) const override;
    using DravikSender::send;
    // One-shot callback for the response to that request id.
    void addIncomingResponseHandler(const QUuid& requestId, DravikResponseCallback callback) override;
    void addIncomingEventHandler(DravikEventType type, const QLatin1String& name, DravikEventCallback callback);
    void addIncomingEventHandler(const QString& key, DravikEventCallback callback);
    // Runs after each delivered batch of events.
    void setTransactionCompletedCallback(std::function<void()> callback);

    QByteArray getRawFromCache(const QUuid& id) const;
    const QByteArray& getRawFromCacheView(const QUuid& id) const;
    bool waitFor(const QUuid& id);

private:
    DravikClientImpl* impl;
};

} // namespace velmoclient
