#pragma once

#include <cstdint>

// Matrix message types that the session tests send, answer or count.
namespace SessionMessageTypes {

constexpr uint16_t kAbortAll = 4, kActivateAll = 3, kExclusiveRequest = 46, kExclusiveClear = 47, kActivateQuery = 56,
                   kCapability = 93, kIPParameters = 220, kEstablish = 218, kSingleByte = 219, kLogin = 257;

} // namespace SessionMessageTypes
