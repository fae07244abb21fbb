/*
 * Names the steps of connecting, logging in and applying changes, with connection and
 * authentication tracked as two separate enums. The numeric order of the connection states carries
 * meaning, because IsApplyingChanges compares against it.
 */
#pragma once

#include <cstdint>

// The session's internal states, finer than the public ones of SessionModel.
namespace DeviceCommunicationDefinitions {

// A new state outside the applying phase needs a value below RequestExclusiveControl, or
// IsApplyingChanges will count it in.
enum class DeviceConnectionState : uint8_t {
    Uninitialized = 0,
    Disconnected = 1,
    Establishing = 2,
    EstablishWait = 3,
    Identifying = 4,
    IdentifyWait = 5,
    CapabilityConflict = 6,
    NoSessionsAvailable = 7,
    DeviceInStandbyMode = 8,
    Connected = 9,
    Disconnecting = 10,
    // Applying changes: RequestExclusiveControl to ReleaseExclusiveControlWait.
    RequestExclusiveControl = 11,
    ExclusiveControlWait = 12,
    SendAbortAll = 13,
    AbortAllWait = 14,
    BuildChanges = 15,
    SendChanges = 16,
    QueryActivation = 20,
    ReleaseExclusiveControl = 21,
    ReleaseExclusiveControlWait = 22,
};

enum class AuthenticationState : uint8_t {
    Unknown = 0,
    NeedSecureAuth = 1,
    RequestLoginToken = 2,
    LoginTokenWait = 3,
    NeedSecureParameters = 4,
    RequestSecureAuthentication = 5,
    NeedInsecureAuth = 6,
    RequestInsecureAuthentication = 7,
    AuthenticationWait = 8,
    Complete = 9,
    InvalidAuth = 10,
};

const char* GetStateName(DeviceConnectionState state);
const char* GetStateName(AuthenticationState state);

inline bool IsApplyingChanges(DeviceConnectionState state)
{
    // A single lower bound is enough because the applying states hold the highest values:
    // Disconnecting (10) gives false, QueryActivation (20) gives true.
    return state >= DeviceConnectionState::RequestExclusiveControl;
}

} // namespace DeviceCommunicationDefinitions
