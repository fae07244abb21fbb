/*
 * Keeps a reference-counted list of polled views and turns each one into requests. Adding a new
 * subscription or running a one-off query builds at second 0 and sends through the outlet; ticks
 * append to the caller's list instead. These paths share one pattern: build under the mutex
 * through GenerateLocked, release it, pass the messages on, then run the deferred actions.
 */
#include "MessageScheduler.h"

#include "Intercom.h"
#include "IntercomQueryConfiguration.h"
#include "KeltoSession.h"

#include <algorithm>

namespace OrvelComm {

// The configuration is held by reference and must outlive the scheduler.
MessageScheduler::MessageScheduler(QueryConfiguration& configuration, PortStatusTracker* portStatus)
    : configuration_(configuration), portStatus_(portStatus)
{
    subscriptions_.reserve(20);
}

// The reference binds to the object made one line earlier. This relies on ownedConfiguration_
// being declared before configuration_ in the class, since members initialise in declaration
// order.
MessageScheduler::MessageScheduler(Intercom& intercom)
    : ownedConfiguration_(std::make_unique<IntercomQueryConfiguration>(intercom.GetConfig())),
      configuration_(*ownedConfiguration_),
      portStatus_(&intercom.GetPortStatusTracker())
{
    subscriptions_.reserve(20);
}

MessageScheduler::~MessageScheduler() = default;

void MessageScheduler::SetOutlet(Outlet outlet) { outlet_ = std::move(outlet); }

// The closures capture the session by reference, so it must stay alive as long as the scheduler
// may queue, log or ask the time.
void MessageScheduler::AttachSession(KeltoSession& session)
{
    Outlet outlet;
    outlet.enqueueToFront = [&session](MessageList&& messages) { session.EnqueueToFront(std::move(messages), true, true); };
    outlet.log = [&session](Logger::Level level, const std::string& text) { session.Log(level, text); };
    outlet.now = [&session] { return session.GetClock().SystemNow(); };
    SetOutlet(std::move(outlet));
}

std::chrono::system_clock::time_point MessageScheduler::Now() const
{
    return outlet_.now ? outlet_.now() : std::chrono::system_clock::now();
}

void MessageScheduler::Queue(MessageList&& messages)
{
    // An empty list never reaches the outlet, so a mere change of subscriber count does not touch
    // the session's queue.
    if (!messages.empty() && outlet_.enqueueToFront) {
        outlet_.enqueueToFront(std::move(messages));
    }
}

void MessageScheduler::RunDeferredActions()
{
    bool simulate = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The swap reads and clears the flag in one locked step. Several requests made before this
        // point collapse into one run, and two threads arriving together cannot both take it.
        std::swap(simulate, simulateTARNTable_);
    }
    if (simulate) {
        configuration_.SimulateTARNPortAllocationTable();
    }
}

void MessageScheduler::Log(Logger::Level level, const std::string& text) const
{
    if (!Logger::IsLogWorthy(level)) {
        return;
    }
    if (outlet_.log) {
        outlet_.log(level, text);
    } else {
        Logger::Log(level, text);
    }
}

// The caller holds the mutex. The pointer stays good when the list grows, because records live on
// the heap, but not after the record is erased.
QueryDataSet* MessageScheduler::Find(const QueryDataSet& set)
{
    for (auto& subscription : subscriptions_) {
        if (*subscription == set) {
            return subscription.get();
        }
    }
    return nullptr;
}

bool MessageScheduler::HasSubscription(View view) const
{
    return std::any_of(subscriptions_.begin(), subscriptions_.end(),
                       [view](const auto& subscription) { return subscription->GetView() == view; });
}

bool MessageScheduler::IsFirstSubscription(const QueryDataSet& set) const
{
    // The first record of the view decides and ends the search. With Port 3 listed before Port 7,
    // only the record of Port 3 can yield true. The comparison is by address, so an equal copy
    // yields false.
    for (const auto& subscription : subscriptions_) {
        if (subscription->GetView() == set.GetView()) {
            return subscription.get() == &set && subscription->GetSubscriptionCount() > 0;
        }
    }
    return false;
}

void MessageScheduler::AddSubscription(const QueryDataSet& set)
{
    MessageList messages;
    std::string text;
    // A count going up or down changes nothing that is polled, and a client
    // reading ports one after another makes one such line per read: debug.
    Logger::Level level = Logger::Debug;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (QueryDataSet* existing = Find(set)) {
            existing->AddSubscriber();
            // Already polled: nothing to send.
            if (Logger::IsLogWorthy(level)) {
                text = "Updated sub: " + existing->ToString();
            }
        } else {
            level = Logger::Information;
            // Prerequisites come first, so the global port requests stand ahead of the port's own
            // in the same read-out.
            AddPrerequisiteSubscriptions(messages, set);
            subscriptions_.push_back(std::make_unique<QueryDataSet>(set));
            QueryDataSet& added = *subscriptions_.back();
            // The subscriber is counted before the read-out is built because IsFirstSubscription
            // demands a count above 0.
            added.AddSubscriber();
            // The read-out queued now is the subscription's second 0.
            added.SetPolledAt(0);
            if (Logger::IsLogWorthy(Logger::Information)) {
                text = "Added sub " + added.ToString() +
                       ", updating polled messages. Subscriptions=" + GenerateSubscriptionListLocked();
            }
            // The stored record is passed rather than the caller's set, since IsFirstSubscription
            // recognises a record by its address.
            GenerateLocked(messages, added, 0);
        }
    }
    // Queueing, deferred actions and logging all wait until the mutex is free, as they call into
    // code that may take other locks.
    Queue(std::move(messages));
    RunDeferredActions();
    if (!text.empty()) {
        Log(level, text);
    }
}

void MessageScheduler::AddPrerequisiteSubscriptions(MessageList& messages, const QueryDataSet& set)
{
    if (set.GetView() != View::Port || HasSubscription(View::GlobalPort)) {
        return;
    }
    // Lasts until reset: dropping the port does not drop it.
    subscriptions_.push_back(std::make_unique<QueryDataSet>(View::GlobalPort, 0, Now()));
    QueryDataSet& global = *subscriptions_.back();
    // The scheduler counts itself as a subscriber. A client that adds and drops this same record
    // moves the count from 1 to 2 and back to 1, so polling goes on.
    global.AddSubscriber();
    global.SetPolledAt(0);
    GenerateLocked(messages, global, 0);
}

void MessageScheduler::RemoveSubscription(const QueryDataSet& set)
{
    std::string text;
    Logger::Level level = Logger::Information;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto found = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                                        [&](const auto& subscription) { return *subscription == set; });
        // Dropping an unknown set is a silent no-op, which also covers a client that unsubscribes
        // after Reset.
        if (found == subscriptions_.end()) {
            return;
        }
        if ((*found)->GetSubscriptionCount() > 1) {
            (*found)->RemoveSubscriber();
            level = Logger::Debug;
            if (Logger::IsLogWorthy(level)) {
                text = "Updated sub: " + (*found)->ToString();
            }
        } else {
            const bool logged = Logger::IsLogWorthy(level);
            // Queued requests of the dropped view stay queued.
            if (logged) {
                // The record is described before the erase destroys it; the list is added
                // afterwards so that it shows what remains.
                text = "Dropped sub " + (*found)->ToString() + ", updating polled messages.";
            }
            subscriptions_.erase(found);
            if (logged) {
                text += "  Subscriptions=" + GenerateSubscriptionListLocked();
            }
        }
    }
    if (!text.empty()) {
        Log(level, text);
    }
}

// The set is not stored or marked as polled, so a query leaves the timing of subscriptions alone.
void MessageScheduler::ExecuteQuery(const QueryDataSet& set)
{
    MessageList messages;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        GenerateLocked(messages, set, 0);
    }
    Queue(std::move(messages));
    RunDeferredActions();
}

std::string MessageScheduler::GenerateSubscriptionList() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return GenerateSubscriptionListLocked();
}

std::string MessageScheduler::GenerateSubscriptionListLocked() const
{
    // An empty list gives "{ }".
    std::string text = "{ ";
    for (const auto& subscription : subscriptions_) {
        text += subscription->ToString() + " ";
    }
    return text + "}";
}

std::vector<QueryDataSet> MessageScheduler::GetSubscriptions() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<QueryDataSet> copy;
    for (const auto& subscription : subscriptions_) {
        copy.push_back(*subscription);
    }
    return copy;
}

void MessageScheduler::GenerateSubscriptionMessages(MessageList& messages, std::chrono::system_clock::time_point now)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto nowMicroseconds = std::chrono::time_point_cast<std::chrono::microseconds>(now);
        for (const auto& subscription : subscriptions_) {
            // Whole seconds are counted from each subscription's own start, fractions cut off:
            // started at 10.4 s and ticked at 13.3 s, 2.9 s have passed and the result is 2. Ticks
            // at 2.9 s and 4.1 s evaluate seconds 2 and 4; second 3 is not made up later.
            const int64_t elapsed = (nowMicroseconds - subscription->GetSubscriptionStartTime()).count() / 1'000'000;
            // A tick within the second of the last poll (the first tick after
            // a subscription's read-out) would ask the same again.
            if (subscription->WasPolledAt(elapsed)) {
                continue;
            }
            subscription->SetPolledAt(elapsed);
            GenerateLocked(messages, *subscription, elapsed);
        }
    }
    // The messages stay in the caller's list and do not pass through the outlet.
    RunDeferredActions();
}

// Unlike the tick overload, this one neither checks nor updates the polled mark, so repeated calls
// for one second build again.
void MessageScheduler::GenerateSubscriptionMessages(MessageList& messages, const QueryDataSet& set, int64_t seconds)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        GenerateLocked(messages, set, seconds);
    }
    RunDeferredActions();
}

void MessageScheduler::Reset()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Records go whatever their subscriber counts, including the implicit GlobalPort one, which
    // the next new Port subscription adds again. The round-robin cursors keep their positions.
    subscriptions_.clear();
}

// The caller holds the mutex, which also guards the cursors used by the builders. Requests are
// appended, so earlier entries in the list stay in front.
void MessageScheduler::GenerateLocked(MessageList& messages, const QueryDataSet& set, int64_t seconds)
{
    switch (set.GetView()) {
    case View::None:
        return;
    case View::Functions:
        return UpdateFunctionPolledMessages(messages, seconds);
    case View::Descriptions:
        return UpdateFunctionDescriptionPolledMessages(messages, seconds);
    case View::Port:
        return UpdatePortPolledMessages(messages, set, seconds);
    case View::PortFileParameters:
        // The port and party line file parameter builders receive no second, so the elapsed time
        // cannot influence what they build.
        return UpdatePortFileParametersPolledMessages(messages);
    case View::GlobalPort:
        return UpdateGlobalPortPolledMessages(messages, seconds);
    case View::PartyLine:
        return UpdatePartyLinePolledMessages(messages, set, seconds);
    case View::PartyLineFileParameters:
        return UpdatePartyLineFileParametersPolledMessages(messages);
    case View::IFB:
        return UpdateIFBPolledMessages(messages, set, seconds);
    case View::SpecialList:
        return UpdateSpecialListPolledMessages(messages, set, seconds);
    case View::IFBSpecialList:
        return UpdateIFBSpecialListPolledMessages(messages, set, seconds);
    case View::AssignmentGroup:
        return UpdateAssignmentGroupPolledMessages(messages, set, seconds);
    case View::IntercomConfiguration:
        return UpdateIntercomConfigurationQueryMessages(messages, seconds);
    case View::FrameMapping:
        return UpdateFrameMappingQueryMessages(messages, seconds);
    case View::PortAllocationTable:
        return UpdatePortAllocationTablePolledMessages(messages, seconds);
    case View::FrameLicensing:
        return UpdateFrameLicensingPolledMessages(messages, seconds);
    case View::FrameVersions:
        return UpdateFrameVersionPolledMessages(messages, seconds);
    case View::KeypanelVersions:
        return UpdateKeypanelVersionPolledMessages(messages, seconds);
    case View::Colors:
        return UpdateColorPolledMessages(messages, seconds);
    case View::KeltoSessions:
        return UpdateKeltoSessionPolledMessages(messages, seconds);
    case View::AllFileParameters:
        return UpdateAllFileParametersMessages(messages, seconds);
    }
    // A value outside the table builds nothing.
}

} // namespace OrvelComm
