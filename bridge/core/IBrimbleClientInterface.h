#pragma once

#include "Client.h"

#include <string>

namespace Poco {
class LogStream;
}

namespace OrvelBridge {

class ActionTracker;
class BrimbleClient;
namespace Model {
class IntercomConfiguration;
}

// Base of the per-area request handlers: the way back to the owning client,
// its client configuration, its undo history and its error event.
class IBrimbleClientInterface {
public:
    explicit IBrimbleClientInterface(BrimbleClient* client) : _client(client) {}

    BrimbleClient* GetBrimbleClient() const { return _client; }
    // Null while the connection has no client configuration.
    Model::IntercomConfiguration* GetConfig() const;
    ActionTracker& GetActionTracker() const;
    // Tells the connection that a wait for matrix data timed out (status 5,
    // "Connection issues, timeout reached.").
    void SendTimeoutError() const;

private:
    BrimbleClient* _client;
};

} // namespace OrvelBridge
