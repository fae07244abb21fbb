#pragma once

#include "DeviceCommunicationDefinitions.h"
#include "core/CapabilityCheckResultItem.h"
#include "core/Property.h"

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace OrvelComm {

// The session's state notification: only the fields that changed are set.
class SessionModel {
public:
    enum class ConnectionState : uint8_t {
        Uninitialized = 0,
        Trying = 1,
        Connected = 2,
        Disconnected = 3,
        DeviceInStandbyMode = 4,
        NoSessionsAvailable = 5,
        CapabilityConflict = 6,
    };

    enum class AuthorizationState : uint8_t {
        Unknown = 0,
        Working = 1,
        NeedInsecureAuth = 2,
        NeedSecureAuth = 3,
        InvalidAuth = 4,
        Complete = 5,
    };

    static ConnectionState GetConnectionState(DeviceCommunicationDefinitions::DeviceConnectionState internal);
    static AuthorizationState GetAuthorizationState(DeviceCommunicationDefinitions::AuthenticationState internal);

    // The two states are fields Connection and Authorization, since the
    // enumerations already carry the names ConnectionState and AuthorizationState.
    Property<ConnectionState> Connection{ConnectionState::Uninitialized};
    Property<AuthorizationState> Authorization{AuthorizationState::Unknown};
    Property<bool> IsAdministrator{false};
    Property<bool> IsRestrictionFileRequired{true};
    std::vector<Kelto::Model::CapabilityCheckResultItem> CapabilityCheckResults;
};

// Write the state's name; a value without a name writes nothing.
std::ostream& operator<<(std::ostream& os, SessionModel::ConnectionState state);
std::ostream& operator<<(std::ostream& os, SessionModel::AuthorizationState state);

} // namespace OrvelComm
