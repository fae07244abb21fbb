#include "ScheduledSession.h"

#include "Intercom.h"
#include "KeltoSession.h"
#include "MessageScheduler.h"

namespace OrvelComm {

std::unique_ptr<KeltoSession> CreateScheduledSession(const UdpEndpoint& endpoint, std::unique_ptr<Intercom> intercom,
                                                     std::shared_ptr<ISessionClock> clock)
{
    if (!intercom) {
        return nullptr;
    }
    // The session owns both; the copy outlives nothing the scheduler reads.
    auto scheduler = std::make_unique<MessageScheduler>(*intercom);
    MessageScheduler& attached = *scheduler;
    auto session = std::make_unique<KeltoSession>(endpoint, std::move(intercom), std::move(scheduler), std::move(clock));
    attached.AttachSession(*session);
    return session;
}

} // namespace OrvelComm
