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
    // True when the data source would not keep an applied set-up change of
    // this kind: the edits stay pending, and the log and the connection (status
    // GeneralFailure) say why. `what` names the edits in the log line.
    bool KeptPending(const Client& source, Client::SetupChange kind, const char* what, Poco::LogStream& log) const;

private:
    BrimbleClient* _client;
};

} // namespace OrvelBridge
