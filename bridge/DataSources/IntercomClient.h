#pragma once

// The data source of a connection that works on a live matrix: owns the UDP
// session to the matrix and feeds the session copy's data-received events
// straight into the live configuration, on the session's transport thread.
//
// Threads: Start, Stop, the login steps, changes and subscriptions run on the
// bridge worker; Pause and Start also on the sleep monitor. State
// notifications and data arrive on the session's threads. The stored states,
// and the credentials with the conflict texts, each have a small lock, the
// latter a leaf; no event is raised while either is held.

#include "Client.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace boost::asio::ip {
class address_v4;
class udp;
template <typename InternetProtocol>
class basic_endpoint;
} // namespace boost::asio::ip

namespace Kelto::Model {
class IntercomModel;
}

namespace OrvelComm {
class Intercom;
class ISessionClock;
class KeltoSession;
class SecureAuthenticationModel;
class UnsecureAuthenticationModel;
} // namespace OrvelComm

namespace OrvelBridge {

class IntercomClient : public Client, public IntercomSessionSource {
public:
    static constexpr uint16_t MatrixPort = 27410;
    using UdpEndpoint = boost::asio::ip::basic_endpoint<boost::asio::ip::udp>;

    // The matrix at `address`, UDP port 27410.
    explicit IntercomClient(const boost::asio::ip::address_v4& address);
    explicit IntercomClient(const UdpEndpoint& endpoint);
    // The same with the session's clock put in place (tests); null: the steady clock.
    IntercomClient(const UdpEndpoint& endpoint, std::shared_ptr<OrvelComm::ISessionClock> clock);
    ~IntercomClient() override;

    // ---- Client
    // Starts (or after Pause resumes) the session.
    void Start() override;
    // Sends the pending changes to the matrix.
    void ApplyChanges() override;
    // The pending changes collected since the last apply become `edits`'
    // (handed back through the refused event if the matrix refuses them).
    void ApplyChangesOf(std::shared_ptr<const Model::IntercomConfiguration> edits) override;
    // An immediate change goes out at once (and is freed here); any other
    // waits in the matrix copy's pending list for ApplyChanges.
    void AddChange(std::unique_ptr<OrvelComm::Change>&& change) override;

    // ---- IntercomSessionSource
    // Ends this source's subscriptions, then stops the session (bounded).
    void Stop() override;
    void Pause() override;
    void ClearMessageQueue() override;
    void ProcessSetUsername(const std::string& username) override;
    std::optional<AuthorizationState> ProcessLogin(const BrimbleMessages::LoginRequest* request) override;
    void AddSubscription(const OrvelComm::QueryDataSet& set) override;
    void RemoveSubscription(const OrvelComm::QueryDataSet& set) override;
    void ExecuteQuery(const OrvelComm::QueryDataSet& set) override;
    ConnectionState GetConnectionState() const override;
    AuthorizationState GetAuthState() const override;
    std::string GetIntercomAddressText() const override;
    std::vector<std::string> GetCapabilityConflicts() const override;
    SessionStateChangedEvent& GetSessionStateChangedEvent() override { return _sessionStateChanged; }
    SecureAuthorizationNeededEvent& GetSecureAuthorizationNeeded() override { return _secureAuthorizationNeeded; }

    // Ends this source's subscriptions; the session keeps running.
    virtual void RemoveAllSubscriptions();
    // The session's state notification: stores the states (and the failed
    // capability checks of a conflict) and raises the state event when a
    // state changed.
    virtual void OnSessionStateChanged(const OrvelComm::SessionModel& model);

    boost::asio::ip::address_v4 GetIntercomAddress() const;
    // The address as a 32-bit number (host order).
    uint32_t GetIntercomAddressValue() const { return _address; }
    uint16_t GetIntercomPort() const { return _port; }
    // The secure login's user name when set, else the plain login's.
    std::string GetSessionUsername() const;

    // Fills what the bridge model does not hold of a file record from the
    // matrix copy; true when every area arrived in time.
    virtual bool PopulateUnconfigurableFileParameters(Kelto::Model::IntercomModel& model) const;
    virtual void ResetUnconfigurableFileParametersDataReady();

protected:
    OrvelComm::KeltoSession& GetSession() { return *_session; }
    OrvelComm::Intercom& GetIntercom() { return *_intercom; }

private:
    IntercomClient(uint32_t address, uint16_t port, std::shared_ptr<OrvelComm::ISessionClock> clock);
    void InitializeEventHandlers();
    void OnSecurePasswordHashNeeded(OrvelComm::SecureAuthenticationModel& received);

    uint32_t _address;
    uint16_t _port;
    // The session's copy of the matrix, owned by the session.
    OrvelComm::Intercom* _intercom = nullptr;
    std::unique_ptr<OrvelComm::KeltoSession> _session;
    SessionStateChangedEvent _sessionStateChanged;
    SecureAuthorizationNeededEvent _secureAuthorizationNeeded;

    std::mutex _subscriptionsMutex;
    EventSubscriptions _subscriptions;

    // Compare and store of the two states, so that a change is raised once.
    mutable std::mutex _stateMutex;
    ConnectionState _connectionState = ConnectionState::Uninitialized;
    AuthorizationState _authState = AuthorizationState::Unknown;

    // Credentials and conflict texts (a leaf lock).
    mutable std::mutex _loginMutex;
    std::unique_ptr<OrvelComm::UnsecureAuthenticationModel> _unsecure;
    std::unique_ptr<OrvelComm::SecureAuthenticationModel> _secure;
    std::vector<std::string> _capabilityConflicts;
};

} // namespace OrvelBridge
