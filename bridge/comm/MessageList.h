#pragma once

#include "core/KeltoMessage.h"

#include <memory>
#include <vector>

namespace OrvelComm {

// Requests in the order they are to go out; request builders and change
// records append to it, the session queues and sends it.
using MessageList = std::vector<std::unique_ptr<Kelto::KeltoMessage>>;

} // namespace OrvelComm
