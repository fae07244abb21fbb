#pragma once

#include "core/Property.h"

namespace OrvelComm {

// Live talk and listen state of one key.
struct KeyActivityModel {
    Property<bool> talkActive{false};
    Property<bool> listenActive{false};
};

} // namespace OrvelComm
