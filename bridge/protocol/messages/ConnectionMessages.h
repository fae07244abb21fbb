#pragma once

// Discovery, connection, login and exclusive control.

#include "core/MACAddress.h"
#include "messages/BodyReader.h"
#include "messages/MessageBase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Kelto::Message {

// Answer of every matrix that hears the broadcast; parsed on construction.
class NetworkBroadcast : public NonCloneableMessageBase<NetworkBroadcast, MT::TRIGGER_NET_BCAST> {
public:
    NetworkBroadcast() = default;
    NetworkBroadcast(const uint8_t* bytes, size_t length);

    uint8_t GetDeviceType() const { return deviceType_; }
    bool IsActive() const { return active_; }
    uint16_t GetMaxSessions() const { return maxSessions_; }
    uint16_t GetAvailableSessions() const { return availableSessions_; }
    uint32_t GetIPPartner() const { return ipPartner_; }
    const std::string& GetName() const { return name_; }
    const std::string& GetDescription() const { return description_; }
    uint8_t GetFrameID() const { return frameID_; }
    uint8_t GetFrameCount() const { return frameCount_; }

protected:
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    uint8_t deviceType_ = 0;
    bool active_ = false;
    uint16_t maxSessions_ = 0;
    uint16_t availableSessions_ = 0;
    uint32_t ipPartner_ = 0;
    std::string name_;
    std::string description_;
    uint8_t frameID_ = 0;
    uint8_t frameCount_ = 0;
};

class NORKADiscovery : public MessageBase<NORKADiscovery, MT::NORKA_DISCOVERY> {
public:
    NORKADiscovery() = default;
    NORKADiscovery(const uint8_t* bytes, size_t length);
    NORKADiscovery(const NORKADiscovery&) = default;

    uint8_t GetDeviceType() const { return deviceType_; }
    bool IsActive() const { return active_; }
    uint8_t GetFrameID() const { return frameID_; }
    uint8_t GetFrameCount() const { return frameCount_; }
    const std::string& GetName() const { return name_; }
    const MACAddress& GetMAC() const { return mac_; }
    uint32_t GetIP() const { return ip_; }
    const std::optional<MACAddress>& GetPartnerMAC() const { return partnerMAC_; }
    const std::optional<uint32_t>& GetPartnerIP() const { return partnerIP_; }
    bool IsDefinitive() const { return definitive_; }
    const std::optional<uint8_t>& GetPortCount() const { return portCount_; }
    const std::optional<bool>& IsLicensed() const { return licensed_; }

protected:
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    uint8_t deviceType_ = 0;
    bool active_ = false;
    uint8_t frameID_ = 0;
    uint8_t frameCount_ = 0;
    std::string name_;
    MACAddress mac_;
    uint32_t ip_ = 0;
    std::optional<MACAddress> partnerMAC_;
    std::optional<uint32_t> partnerIP_;
    bool definitive_ = false;
    std::optional<uint8_t> portCount_;
    std::optional<bool> licensed_;
};

class EstablishConnection : public MessageBase<EstablishConnection, MT::ESTABLISH_CONNECT> {
public:
    using MessageBase::MessageBase;
    EstablishConnection() = default;
    std::string ToString() const override;
};

// One user session of the connections answer.
class ConnectionsRequestConnection {
public:
    virtual ~ConnectionsRequestConnection() = default;
    virtual bool Deserialize(BodyReader& reader);

    const std::string& GetUser() const { return user_; }
    uint16_t GetFlags() const { return flags_; }
    uint32_t GetIP() const { return ip_; }

private:
    std::string user_;
    uint16_t flags_ = 0;
    uint32_t ip_ = 0;
};

// Who else is connected; parsed on construction.
class ConnectionsRequest : public MessageBase<ConnectionsRequest, MT::CONNECTIONS_RQST> {
public:
    ConnectionsRequest() = default;
    ConnectionsRequest(const uint8_t* bytes, size_t length);
    ConnectionsRequest(const ConnectionsRequest&) = default;

    // Kept with the request and copied into the answer; not sent.
    uint8_t GetFrame() const { return frame_; }
    void SetFrame(uint8_t frame) { frame_ = frame; }
    const std::vector<ConnectionsRequestConnection>& GetConnections() const { return connections_; }

    void Synchronize(const KeltoMessage& request) override;

protected:
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    uint8_t frame_ = 0;
    std::vector<ConnectionsRequestConnection> connections_;
};

// Login (secure or plain form) and the login token request. The credentials
// only travel: they are never printed.
class LoginLogout : public MessageBase<LoginLogout, MT::LOGIN_LOGOUT> {
public:
    enum Operation : uint8_t {
        None = 0,
        Login = 1,
        GetToken = 255,
    };

    static constexpr size_t kUsernameWidth = 25;
    static constexpr size_t kScrambledPasswordSize = 25;
    static constexpr size_t kClientLoginTokenSize = 24;

    LoginLogout() = default;
    LoginLogout(const uint8_t* bytes, size_t length) : MessageBase(bytes, length) {}
    LoginLogout(const LoginLogout&) = default;

    Operation GetOperation() const { return operation_; }
    void SetOperation(Operation operation) { operation_ = operation; }
    void SetUseSecureLogon(bool secure) { useSecureLogon_ = secure; }
    const std::string& GetUsername() const { return username_; }
    void SetUsername(const std::string& username) { username_ = username; }
    // Stored as exactly 25 bytes: padded with zero bytes or cut.
    void SetScrambledPassword(const std::vector<uint8_t>& password);
    const std::vector<uint8_t>& GetLoginToken() const { return loginToken_; }
    void SetLoginToken(const std::vector<uint8_t>& token) { loginToken_ = token; }
    void SetClientLoginToken(const std::vector<uint8_t>& token) { clientLoginToken_ = token; }
    void SetSecureDigest(const std::vector<uint8_t>& digest) { secureDigest_ = digest; }

    bool IsLoginSuccessful() const { return loginSuccessful_; }
    bool IsAdministrator() const { return administrator_; }
    bool IsRestrictionFileRequired() const { return restrictionFileRequired_; }

    void Synchronize(const KeltoMessage& request) override;
    std::string ToString() const override;

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    Operation operation_ = None;
    bool useSecureLogon_ = true;
    std::string username_;
    std::vector<uint8_t> scrambledPassword_;
    std::vector<uint8_t> loginToken_;
    std::vector<uint8_t> clientLoginToken_;
    std::vector<uint8_t> secureDigest_;
    bool loginSuccessful_ = false;
    bool administrator_ = false;
    bool restrictionFileRequired_ = false;
};

class LogTokenAcquire : public MessageBase<LogTokenAcquire, MT::LOG_TOKEN_ACQUIRE> {
public:
    using MessageBase::MessageBase;
    LogTokenAcquire() = default;
    uint8_t GetResult() const { return result_; }

protected:
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    uint8_t result_ = 0;
};

// Empty request and answer bodies.
class AuthTableRequest : public MessageBase<AuthTableRequest, MT::AUTH_TABLE_RQST> {
public:
    using MessageBase::MessageBase;
    AuthTableRequest() = default;
};

class ExclusiveControlRequest : public MessageBase<ExclusiveControlRequest, MT::EXCL_CTL_RQST> {
public:
    using MessageBase::MessageBase;
    ExclusiveControlRequest() = default;
};

class ExclusiveControlClear : public MessageBase<ExclusiveControlClear, MT::EXCL_CTL_CLR> {
public:
    using MessageBase::MessageBase;
    ExclusiveControlClear() = default;
};

} // namespace Kelto::Message

// The classes the factory builds from a received frame (messages/MessageClassTable.h).
#define KELTO_MESSAGE_CLASSES_Connection(X)                                                                         \
    X(TRIGGER_NET_BCAST, NetworkBroadcast)                                                                          \
    X(NORKA_DISCOVERY, NORKADiscovery)                                                                              \
    X(ESTABLISH_CONNECT, EstablishConnection)                                                                       \
    X(CONNECTIONS_RQST, ConnectionsRequest)                                                                         \
    X(LOGIN_LOGOUT, LoginLogout)                                                                                    \
    X(LOG_TOKEN_ACQUIRE, LogTokenAcquire)                                                                           \
    X(AUTH_TABLE_RQST, AuthTableRequest)                                                                            \
    X(EXCL_CTL_RQST, ExclusiveControlRequest)                                                                       \
    X(EXCL_CTL_CLR, ExclusiveControlClear)
