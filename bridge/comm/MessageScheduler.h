#pragma once

// The polling scheduler of one matrix session. It keeps the session's
// subscriptions (one per view and function index, reference-counted across
// the bridge's connections), queues a view's complete read-out at the front
// of the session's queue when the view is first subscribed or queried once,
// and at every logged-in tick of the session's worker produces the requests
// that the poll table says are due. Which requests a view builds is the
// business of the Update* builders; they read the configuration afresh at
// every evaluation and only build, never send.
//
// Threads: subscription calls come from the bridge's request thread, ticks
// from the session worker, Reset from whoever stops the session. One lock of
// the scheduler serialises the subscription list and the builders' round-robin
// state; it is never held while the session's queue is locked: requests are
// built under it and queued after it is released. The outlet (where read-outs
// go) is set once, before the scheduler is shared.

#include "IMessageScheduler.h"
#include "MessageList.h"
#include "PollTable.h"
#include "QueryConfiguration.h"
#include "QueryDataSet.h"
#include "core/Logger.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace OrvelComm {

class Intercom;
class KeltoSession;
class PortStatusTracker;

class MessageScheduler : public IMessageScheduler {
public:
    using FunctionType = IntercomDefinitions::FunctionType;

    // Where the scheduler's front-queued read-outs and log lines go, and the
    // wall clock of new prerequisite subscriptions. Unset members: nothing is
    // queued, lines go to the log without a prefix, the system clock.
    struct Outlet {
        std::function<void(MessageList&&)> enqueueToFront;
        std::function<void(Logger::Level, const std::string&)> log;
        std::function<std::chrono::system_clock::time_point()> now;
    };

    // Reads the given configuration; portStatus may be null (no keypanel
    // versions are then asked).
    MessageScheduler(QueryConfiguration& configuration, PortStatusTracker* portStatus);
    // Reads the copy's configuration and port status.
    explicit MessageScheduler(Intercom& intercom);
    ~MessageScheduler() override;

    void SetOutlet(Outlet outlet);
    // Front-queues into the session (queue locked, worker woken), logs with
    // its prefix and takes its clock.
    void AttachSession(KeltoSession& session);

    QueryConfiguration& GetIntercomConfig() { return configuration_; }

    // ---- IMessageScheduler
    void AddSubscription(const QueryDataSet& set) override;
    void RemoveSubscription(const QueryDataSet& set) override;
    void ExecuteQuery(const QueryDataSet& set) override;
    std::string GenerateSubscriptionList() const override;
    void GenerateSubscriptionMessages(MessageList& messages, std::chrono::system_clock::time_point now) override;
    void Reset() override;

    // The requests of one subscription or query at an elapsed second.
    void GenerateSubscriptionMessages(MessageList& messages, const QueryDataSet& set, int64_t seconds);

    // The subscriptions in list order (a copy).
    std::vector<QueryDataSet> GetSubscriptions() const;

    void Log(Logger::Level level, const std::string& text) const;

    // ---- builders (the caller holds the scheduler's lock; public for tests
    // that drive one view at one second)
    void UpdateFunctionPolledMessages(MessageList& messages, int64_t seconds);
    void UpdateFunctionDescriptionPolledMessages(MessageList& messages, int64_t seconds);
    void GenerateResourceAlphaRequests(MessageList& messages);
    std::unique_ptr<Kelto::KeltoMessage> GenerateFastDescriptionRequest(FunctionType type,
                                                                        ResourceSpecificationDefinitions::Type resource);

    void UpdatePortPolledMessages(MessageList& messages, const QueryDataSet& set, int64_t seconds);
    void UpdatePortFileParametersPolledMessages(MessageList& messages);
    void UpdateGlobalPortPolledMessages(MessageList& messages, int64_t seconds);

    void UpdatePartyLinePolledMessages(MessageList& messages, const QueryDataSet& set, int64_t seconds);
    void UpdatePartyLinePolledMessages(MessageList& messages, uint16_t partyLine, int64_t seconds);
    void UpdatePartyLineFileParametersPolledMessages(MessageList& messages);
    void UpdateIFBPolledMessages(MessageList& messages, const QueryDataSet& set, int64_t seconds);
    void UpdateSpecialListPolledMessages(MessageList& messages, const QueryDataSet& set, int64_t seconds);
    void UpdateIFBSpecialListPolledMessages(MessageList& messages, const QueryDataSet& set, int64_t seconds);
    void UpdateAssignmentGroupPolledMessages(MessageList& messages, const QueryDataSet& set, int64_t seconds);
    void UpdateIntercomConfigurationQueryMessages(MessageList& messages, int64_t seconds);
    void UpdateFrameMappingQueryMessages(MessageList& messages, int64_t seconds);
    void UpdatePortAllocationTablePolledMessages(MessageList& messages, int64_t seconds);
    void UpdateFrameLicensingPolledMessages(MessageList& messages, int64_t seconds);
    void UpdateFrameVersionPolledMessages(MessageList& messages, int64_t seconds);
    void UpdateKeypanelVersionPolledMessages(MessageList& messages, int64_t seconds);
    void UpdateColorPolledMessages(MessageList& messages, int64_t seconds);
    void UpdateKeltoSessionPolledMessages(MessageList& messages, int64_t seconds);
    void UpdateAllFileParametersMessages(MessageList& messages, int64_t seconds);

    // The per-port family: one port p, or every port for p = 65535.
    void RequestSetupPageMapping(MessageList& messages, uint16_t port);
    void RequestDefaultLatchDisables(MessageList& messages, uint16_t port);
    void RequestGPIO(MessageList& messages, uint16_t port);
    void RequestKeyAssignments(MessageList& messages, uint16_t port);
    void RequestKeyLabels(MessageList& messages, uint16_t port);
    void RequestKeyLatchDisables(MessageList& messages, uint16_t port);
    void RequestKeyRestricts(MessageList& messages, uint16_t port);
    void RequestCrosspointVolumes(MessageList& messages, uint16_t port);
    void RequestPartyLineVolumes(MessageList& messages, uint16_t port);
    void RequestDefaultView(MessageList& messages, uint16_t port);
    void RequestSetupPageRestrict(MessageList& messages, uint16_t port);
    void RequestEnableTone(MessageList& messages, uint16_t port);
    void RequestPortIsBRASK(MessageList& messages, uint16_t port);
    void RequestBRASKDialOutRestrict(MessageList& messages, uint16_t port);
    void RequestKeypanelPrivacy(MessageList& messages, uint16_t port);
    void RequestDoNotInterrupt(MessageList& messages, uint16_t port);
    void RequestPriorityCallVolume(MessageList& messages, uint16_t port);
    void RequestMirrorSupervisor(MessageList& messages, uint16_t port);
    void RequestToneStatus(MessageList& messages, uint16_t port);
    void RequestConfiguredKeypanelTypes(MessageList& messages, uint16_t first, uint16_t count);
    void RequestDetectedKeypanelTypes(MessageList& messages, uint16_t first, uint16_t count);
    void RequestTrims(MessageList& messages);

private:
    using View = QueryDataSet::View;
    using Parameter = QueryParameter::Parameter;

    void GenerateLocked(MessageList& messages, const QueryDataSet& set, int64_t seconds);
    void AddPrerequisiteSubscriptions(MessageList& messages, const QueryDataSet& set);
    std::string GenerateSubscriptionListLocked() const;
    QueryDataSet* Find(const QueryDataSet& set);
    bool HasSubscription(View view) const;
    // True when set is the first record of its view in the list and the
    // view has a subscriber; never for a one-off query's record.
    bool IsFirstSubscription(const QueryDataSet& set) const;
    void AppendAliasRequests(MessageList& messages, FunctionType type, uint16_t number);
    void Queue(MessageList&& messages);
    // Runs what the builders asked for that raises the copy's events: never
    // under the scheduler's lock, whose holders must not wait for a
    // subscriber's locks.
    void RunDeferredActions();
    std::chrono::system_clock::time_point Now() const;

    std::unique_ptr<QueryConfiguration> ownedConfiguration_;
    QueryConfiguration& configuration_;
    PortStatusTracker* portStatus_;
    Outlet outlet_;

    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<QueryDataSet>> subscriptions_;
    // Round-robin state of the heavy read-outs.
    std::vector<std::pair<FunctionType, uint16_t>> remoteAlphas_;
    size_t remoteAlphaCursor_ = 0;
    std::vector<FunctionType> descriptionTypes_;
    size_t descriptionCursor_ = 0;
    std::vector<FunctionType> enhancedDescriptionTypes_;
    size_t enhancedDescriptionCursor_ = 0;
    uint16_t keypanelVersionCursor_ = 0;
    bool simulateTARNTable_ = false;
};

} // namespace OrvelComm
