#pragma once

#include "ClientModelLink.h"
#include "PocoLogger.h"
#include "Utility/Event.h"
#include "comm/SessionModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvelComm {
class Change;
class QueryDataSet;
class SecureAuthenticationModel;
} // namespace OrvelComm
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

    // The live configuration.
    Model::IntercomConfiguration& GetLiveConfig();
    const Model::IntercomConfiguration& GetLiveConfig() const;
    bool HasLiveConfig() const { return _liveConfig != nullptr; }

    void SetClientID(int id) { _clientId = static_cast<unsigned>(id); }
    unsigned GetClientID() const { return _clientId; }

    // Starts the source (a matrix session; nothing for a file).
    virtual void Start() = 0;
    // Applies the changes collected since the last call.
    virtual void ApplyChanges() = 0;
    // The same for a connection whose pending edits before the apply were
    // `edits` (its snapshot): a source that can refuse the changes later hands
    // them back (IntercomSessionSource::GetChangesRefusedEvent).
    virtual void ApplyChangesOf(std::shared_ptr<const Model::IntercomConfiguration> edits)
    {
        (void)edits;
        ApplyChanges();
    }
    // Takes over one change record and collects it (an implementation moves
    // from `change`).
    virtual void AddChange(std::unique_ptr<OrvelComm::Change>&& change) = 0;

    // The set-up changes an apply hands over as one record each.
    enum class SetupChange { IntercomConfiguration, IntercomName, PortAllocation, FrameMapping };
    // What the last apply took into the live configuration but could not
    // keep (a file with no place for it, a simulation that keeps no such
    // thing), as a phrase for the user; "" when everything was kept.
    virtual std::string WhatLastApplyDidNotKeep() const { return std::string(); }
    // Whether that phrase tells a failure (what the user applied is lost, as
    // a file that could not be written) rather than a notice (applied, with
    // something the source has no place for).
    virtual bool LastApplyFailedToKeep() const { return false; }
    // The set-up kinds the last apply handed over that the source answered
    // but did not keep: the connection is shown what the source holds.
    virtual std::vector<SetupChange> GetLastApplyDiscarded() const { return {}; }

protected:
    using PocoLogger::GetLogStream;

private:
    ModelLink::ConfigurationPointer _liveConfig;
    unsigned _clientId = 0;
};

// The session side of a live or simulated intercom, as the service core uses
// it: the client object follows its state changes, the core pauses and
// resumes it around sleep, drops its unsent requests on cancellation and
// stops it when the connection lets it go. The live matrix data source
// implements it beside Client.
class IntercomSessionSource {
public:
    using ConnectionState = OrvelComm::SessionModel::ConnectionState;
    using AuthorizationState = OrvelComm::SessionModel::AuthorizationState;
    // Raised on a session thread whenever the connection or authorisation
    // state changed; the new states are read with the getters.
    using SessionStateChangedEvent = Event<void()>;
    using SecureAuthorizationNeededEvent = Event<void(const OrvelComm::SecureAuthenticationModel&)>;
    // The matrix refused applied changes: why, and the edits handed to each
    // refused ApplyChangesOf, oldest first. Raised on a session thread.
    using AppliedEdits = std::shared_ptr<const Model::IntercomConfiguration>;
    using ChangesRefusedEvent = Event<void(const std::string& reason, const std::vector<AppliedEdits>& edits)>;

    virtual ~IntercomSessionSource() = default;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void ClearMessageQueue() = 0;
    virtual void ProcessSetUsername(const std::string& username) = 0;
    // The login's answer when no state change of the session will give it:
    // a refusal (no user name, another intercom's address or user, tokens
    // the session no longer holds) or, for a resend of the login that went
    // through, its answer again. Nothing when the session takes the login on.
    virtual std::optional<AuthorizationState> ProcessLogin(const BrimbleMessages::LoginRequest* request) = 0;
    // Polling: one more subscriber of `set`, one fewer, and one query at once.
    virtual void AddSubscription(const OrvelComm::QueryDataSet& set) = 0;
    virtual void RemoveSubscription(const OrvelComm::QueryDataSet& set) = 0;
    virtual void ExecuteQuery(const OrvelComm::QueryDataSet& set) = 0;

    virtual ConnectionState GetConnectionState() const = 0;
    virtual AuthorizationState GetAuthState() const = 0;
    // The matrix address as dotted IPv4 text.
    virtual std::string GetIntercomAddressText() const = 0;
    // The texts of the failed capability checks of a CapabilityConflict.
    virtual std::vector<std::string> GetCapabilityConflicts() const = 0;
    virtual SessionStateChangedEvent& GetSessionStateChangedEvent() = 0;
    virtual SecureAuthorizationNeededEvent& GetSecureAuthorizationNeeded() = 0;
    ChangesRefusedEvent& GetChangesRefusedEvent() { return _changesRefused; }

protected:
    ChangesRefusedEvent _changesRefused;
};

} // namespace OrvelBridge
