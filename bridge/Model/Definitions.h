#pragma once

#include <cstdint>

namespace OrvelBridge {
namespace Model {
namespace Definitions {

// Outcome of one key assignment check; numbered as the API's key change result.
enum class KeyAssignmentResult : int32_t {
    Success = 0,
    DestinationIndexesOutOfRange = 1,
    AlphaNotFound = 2,
    FunctionNotSupportedOnDigitalBeltPack = 3,
    FunctionCannotBeMappedToDirection = 4,
    FunctionNotSupported = 5,
    UnableToAssignUnknownFunction = 6,
    SpecialFunctionCanOnlyBeAssignedToLevel0 = 7,
    SpecialFunctionCanOnlyBeAssignedToLevel1 = 8,
    SpecialFunctionCannotBeAssignedToKey0 = 9,
    SpecialFunctionDIMNeedsPPOrSLOnLevel0 = 10,
    LevelBeyondConfiguredLevels = 11,
    NeedsConfirmation = 12,
};

// Warning bits of one key assignment; numbered as the API's key change warning.
enum class KeyAssignmentValidationWarning : uint32_t {
    None = 0,
    DestinationIsTrunkPort = 1,
    DestinationIsTAV4186Port = 2,
};

constexpr KeyAssignmentValidationWarning operator|(KeyAssignmentValidationWarning a, KeyAssignmentValidationWarning b)
{
    return static_cast<KeyAssignmentValidationWarning>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
inline KeyAssignmentValidationWarning& operator|=(KeyAssignmentValidationWarning& a, KeyAssignmentValidationWarning b)
{
    a = a | b;
    return a;
}
constexpr bool Any(KeyAssignmentValidationWarning w) { return static_cast<uint32_t>(w) != 0; }

} // namespace Definitions

// Where a live root's data comes from.
enum class IntercomConfigurationSource : int32_t {
    None = 0,
    LiveIntercom = 1,
    File = 2,
};

} // namespace Model
} // namespace OrvelBridge
