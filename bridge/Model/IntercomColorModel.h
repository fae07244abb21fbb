#pragma once

#include "core/Property.h"
#include "model/records/RecordEquality.h"

#include <cstdint>
#include <tuple>

namespace OrvelBridge {
namespace Model {

// The intercom's active talk and listen colours, as the matrix holds them.
struct IntercomColorModel {
    Property<uint32_t> talkActiveColor{0xFFFFFFFF};
    Property<uint32_t> listenActiveColor{0xFFFFFFFF};

    bool IsAnyParameterSet() const { return talkActiveColor.IsSet() || listenActiveColor.IsSet(); }

    auto Tie() const { return std::tie(talkActiveColor, listenActiveColor); }
    ORVEL_MODEL_EQUALITY(IntercomColorModel)
};

} // namespace Model
} // namespace OrvelBridge
