#pragma once

#include "ClientModelLink.h"
#include "PocoLogger.h"

#include <memory>
#include <string>

namespace OrvelComm {
class Change;
}
namespace BrimbleMessages {
class LoginRequest;
}

namespace OrvelBridge {

// Base of every data source behind a connection (live matrix, simulated
// intercom, offline file): owns the live configuration from which each
// connection's client configuration is derived.
class Client : private PocoLogger {
public:
    Client();
    explicit Client(unsigned id);
    virtual ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // The live configuration; throws std::logic_error when the bridge model is
    // not linked in (no data source can then exist in practice).
    Model::IntercomConfiguration& GetLiveConfig();
    const Model::IntercomConfiguration& GetLiveConfig() const;
    bool HasLiveConfig() const { return _liveConfig != nullptr; }

    void SetClientID(int id) { _clientId = static_cast<unsigned>(id); }
    unsigned GetClientID() const { return _clientId; }

    // Starts the source (a matrix session; nothing for a file).
    virtual void Start() = 0;
    // Applies the changes collected since the last call.
    virtual void ApplyChanges() = 0;
    // Takes over one change record and collects it (an implementation moves
    // from `change`).
    virtual void AddChange(std::unique_ptr<OrvelComm::Change>&& change) = 0;

protected:
    using PocoLogger::GetLogStream;

private:
    ModelLink::ConfigurationPointer _liveConfig;
    unsigned _clientId = 0;
};

// The session side of a live or simulated intercom, as the service core uses
// it: the core pauses and resumes sessions around sleep, drops their unsent
// requests on cancellation and stops them when the connection lets them go.
// The live matrix data source implements it beside Client.
class IntercomSessionSource {
public:
    virtual ~IntercomSessionSource() = default;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void ClearMessageQueue() = 0;
    virtual void ProcessSetUsername(const std::string& username) = 0;
    virtual void ProcessLogin(const BrimbleMessages::LoginRequest* request) = 0;
};

} // namespace OrvelBridge
