#pragma once

#include <cstdint>

// Device, card and component kinds that the model carries unchanged. Only the
// width matters here; the values travel as the matrix reports them.
namespace Kelto {

namespace MachineDefinitions {

enum class DeviceType : uint8_t {
    Unknown = 0,
};

enum class CardType : uint8_t {
    None = 0,
};

} // namespace MachineDefinitions

namespace HalvoDefinitions {

// Components of a frame of the newer matrix kind; keys of a version map.
enum class Component : uint8_t {
};

} // namespace HalvoDefinitions

} // namespace Kelto
