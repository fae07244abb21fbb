#include "SessionModel.h"

#include <ostream>

namespace DeviceCommunicationDefinitions {

const char* GetStateName(DeviceConnectionState state)
{
    switch (state) {
    case DeviceConnectionState::Uninitialized: return "Uninitialized";
    case DeviceConnectionState::Disconnected: return "Disconnected";
    case DeviceConnectionState::Establishing: return "Establishing";
    case DeviceConnectionState::EstablishWait: return "EstablishWait";
    case DeviceConnectionState::Identifying: return "Identifying";
    case DeviceConnectionState::IdentifyWait: return "IdentifyWait";
    case DeviceConnectionState::CapabilityConflict: return "CapabilityConflict";
    case DeviceConnectionState::NoSessionsAvailable: return "NoSessionsAvailable";
    case DeviceConnectionState::DeviceInStandbyMode: return "DeviceInStandbyMode";
    case DeviceConnectionState::Connected: return "Connected";
    case DeviceConnectionState::Disconnecting: return "Disconnecting";
    case DeviceConnectionState::RequestExclusiveControl: return "RequestExclusiveControl";
    case DeviceConnectionState::ExclusiveControlWait: return "ExclusiveControlWait";
    case DeviceConnectionState::SendAbortAll: return "SendAbortAll";
    case DeviceConnectionState::AbortAllWait: return "AbortAllWait";
    case DeviceConnectionState::BuildChanges: return "BuildChanges";
    case DeviceConnectionState::SendChanges: return "SendChanges";
    case DeviceConnectionState::QueryActivation: return "QueryActivation";
    case DeviceConnectionState::ReleaseExclusiveControl: return "ReleaseExclusiveControl";
    case DeviceConnectionState::ReleaseExclusiveControlWait: return "ReleaseExclusiveControlWait";
    }
    return "";
}

const char* GetStateName(AuthenticationState state)
{
    switch (state) {
    case AuthenticationState::Unknown: return "Unknown";
    case AuthenticationState::NeedSecureAuth: return "NeedSecureAuth";
    case AuthenticationState::RequestLoginToken: return "RequestLoginToken";
    case AuthenticationState::LoginTokenWait: return "LoginTokenWait";
    case AuthenticationState::NeedSecureParameters: return "NeedSecureParameters";
    case AuthenticationState::RequestSecureAuthentication: return "RequestSecureAuthentication";
    case AuthenticationState::NeedInsecureAuth: return "NeedInsecureAuth";
    case AuthenticationState::RequestInsecureAuthentication: return "RequestInsecureAuthentication";
    case AuthenticationState::AuthenticationWait: return "AuthenticationWait";
    case AuthenticationState::Complete: return "Complete";
    case AuthenticationState::InvalidAuth: return "InvalidAuth";
    }
    return "";
}

} // namespace DeviceCommunicationDefinitions

namespace OrvelComm {

using DCS = DeviceCommunicationDefinitions::DeviceConnectionState;
using DAS = DeviceCommunicationDefinitions::AuthenticationState;

SessionModel::ConnectionState SessionModel::GetConnectionState(DCS internal)
{
    using CS = ConnectionState;
    switch (internal) {
    case DCS::Disconnected:
    case DCS::Disconnecting:
        return CS::Disconnected;
    case DCS::Establishing:
    case DCS::EstablishWait:
    case DCS::Identifying:
    case DCS::IdentifyWait:
        return CS::Trying;
    case DCS::CapabilityConflict:
        return CS::CapabilityConflict;
    case DCS::NoSessionsAvailable:
        return CS::NoSessionsAvailable;
    case DCS::DeviceInStandbyMode:
        return CS::DeviceInStandbyMode;
    case DCS::Connected:
    case DCS::RequestExclusiveControl:
    case DCS::ExclusiveControlWait:
    case DCS::SendAbortAll:
    case DCS::AbortAllWait:
    case DCS::BuildChanges:
    case DCS::SendChanges:
    case DCS::QueryActivation:
    case DCS::ReleaseExclusiveControl:
    case DCS::ReleaseExclusiveControlWait:
        return CS::Connected;
    case DCS::Uninitialized:
        break;
    }
    return CS::Uninitialized;
}

SessionModel::AuthorizationState SessionModel::GetAuthorizationState(DAS internal)
{
    using AS = AuthorizationState;
    switch (internal) {
    case DAS::NeedSecureAuth:
        return AS::NeedSecureAuth;
    case DAS::RequestLoginToken:
    case DAS::LoginTokenWait:
    case DAS::NeedSecureParameters:
    case DAS::RequestSecureAuthentication:
    case DAS::RequestInsecureAuthentication:
    case DAS::AuthenticationWait:
        return AS::Working;
    case DAS::NeedInsecureAuth:
        return AS::NeedInsecureAuth;
    case DAS::Complete:
        return AS::Complete;
    case DAS::InvalidAuth:
        return AS::InvalidAuth;
    case DAS::Unknown:
        break;
    }
    return AS::Unknown;
}

std::ostream& operator<<(std::ostream& os, SessionModel::ConnectionState state)
{
    static const char* const kNames[] = {"Uninitialized", "Trying", "Connected", "Disconnected",
                                         "DeviceInStandbyMode", "NoSessionsAvailable", "CapabilityConflict"};
    const auto value = static_cast<size_t>(state);
    if (value < sizeof(kNames) / sizeof(kNames[0])) {
        os << kNames[value];
    }
    return os;
}

std::ostream& operator<<(std::ostream& os, SessionModel::AuthorizationState state)
{
    static const char* const kNames[] = {"Unknown", "Working", "NeedInsecureAuth", "NeedSecureAuth", "InvalidAuth",
                                         "Complete"};
    const auto value = static_cast<size_t>(state);
    if (value < sizeof(kNames) / sizeof(kNames[0])) {
        os << kNames[value];
    }
    return os;
}

} // namespace OrvelComm
