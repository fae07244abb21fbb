#pragma once

#include "TestBridgeServer.h"
#include "TestSupport.h"

#include "api/BrimbleApiClient.h"
#include "api/ReconnectTimer.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <vector>

// A reconnect timer the test ticks by hand.
class ManualTimer : public zorvan_desktopclient::ReconnectTimer {
public:
    struct State {
        std::chrono::milliseconds interval{0};
        std::function<void()> tick;
    };
    explicit ManualTimer(std::shared_ptr<State> state) : state_(std::move(state)) {}
    void start(std::chrono::milliseconds interval, std::function<void()> tick) override
    {
        state_->interval = interval;
        state_->tick = std::move(tick);
    }

private:
    std::shared_ptr<State> state_;
};

// An API client with a hand-ticked timer and its connection status as the
// GUI thread sees it.
struct ApiClientHarness {
    std::shared_ptr<ManualTimer::State> timer = std::make_shared<ManualTimer::State>();
    std::unique_ptr<zorvan_desktopclient::BrimbleApiClient> client;
    QObject receiver;
    std::vector<bool> statuses;  // GUI thread only

    explicit ApiClientHarness(const std::string& fingerprintFile = std::string())
    {
        client = std::make_unique<zorvan_desktopclient::BrimbleApiClient>(std::make_unique<ManualTimer>(timer));
        client->setCertificateFingerprintFile(fingerprintFile);
        QObject::connect(client.get(), &zorvan_desktopclient::BrimbleApiClient::bridgeConnectionStatusChanged,
                         &receiver,
                         [this](zorvan_desktopclient::BrimbleApiClient::BridgeConnectionStatusChangedAction a) {
                             statuses.push_back(a.connected);
                         });
    }

    bool connected() const { return !statuses.empty() && statuses.back(); }

    bool connectTo(const TestBridgeServer& server)
    {
        client->Open(server.endpoint());
        return waitUntil([this] { return connected(); }, std::chrono::seconds(10));
    }
};
