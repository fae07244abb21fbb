#pragma once

// A matrix session over its copy of the matrix with the polling scheduler
// plugged in: the scheduler reads the copy's configuration and port status
// and front-queues its read-outs into the session.

#include <memory>

namespace OrvelComm {

class Intercom;
class ISessionClock;
class KeltoSession;
struct UdpEndpoint;

// A null clock means the steady clock.
std::unique_ptr<KeltoSession> CreateScheduledSession(const UdpEndpoint& endpoint, std::unique_ptr<Intercom> intercom,
                                                     std::shared_ptr<ISessionClock> clock = nullptr);

} // namespace OrvelComm
