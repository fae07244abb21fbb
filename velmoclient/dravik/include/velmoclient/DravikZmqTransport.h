#pragma once

#include <velmoclient/DravikTypes.h>

namespace velmoclient {

// A transport over a ZeroMQ DEALER socket connected to the peer's endpoint;
// nothing is connected before start.
QSharedPointer<DravikTransport> dravikCreateZmqTransport(const QString& endpoint);

} // namespace velmoclient
