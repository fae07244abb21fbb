#pragma once

// What a matrix session asks of its polling scheduler. The session forwards
// the subscription calls unchanged and, on every tick while it is logged in,
// appends the requests that have fallen due to the back of its queue.
// Threads: the subscription calls come from the bridge's request thread, the
// per-tick generation and Reset from the session's threads; the session calls
// none of them while it holds one of its own locks.

#include "MessageList.h"

#include <chrono>
#include <string>

namespace OrvelComm {

class QueryDataSet;

class IMessageScheduler {
public:
    virtual ~IMessageScheduler() = default;

    virtual void AddSubscription(const QueryDataSet& set) = 0;
    virtual void RemoveSubscription(const QueryDataSet& set) = 0;
    virtual void ExecuteQuery(const QueryDataSet& set) = 0;
    virtual std::string GenerateSubscriptionList() const = 0;
    // Appends the polled requests due at now.
    virtual void GenerateSubscriptionMessages(MessageList& messages, std::chrono::system_clock::time_point now) = 0;
    // Drops every subscription.
    virtual void Reset() = 0;
};

// Until a scheduler is plugged in: nothing is polled.
class NullMessageScheduler : public IMessageScheduler {
public:
    void AddSubscription(const QueryDataSet&) override {}
    void RemoveSubscription(const QueryDataSet&) override {}
    void ExecuteQuery(const QueryDataSet&) override {}
    std::string GenerateSubscriptionList() const override { return "{ }"; }
    void GenerateSubscriptionMessages(MessageList&, std::chrono::system_clock::time_point) override {}
    void Reset() override {}
};

} // namespace OrvelComm
