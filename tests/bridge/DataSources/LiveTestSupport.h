/*
 * Gathers the fake matrix's names into one namespace and adds helpers that let a test observe work
 * done on other threads. Waiting is by polling or by a future, request order is checked on a
 * recorded list, and log lines are collected under a mutex so that the test can read them while
 * other threads still log.
 */
#pragma once

// The fake matrix scripted as a live matrix that a data source connects to,
// logs in to and applies changes on; log capture; bounded waits.

#include "FakeMatrix.h"
#include "LiveMatrixScripts.h"
#include "MatrixFrames.h"
#include "comm/ListChanges.h"
#include "core/Logger.h"
#include "messages/PartyLineMessages.h"
#include "model/records/ListModels.h"

#include <Poco/AutoPtr.h>
#include <Poco/Channel.h>
#include <Poco/Logger.h>
#include <Poco/Message.h>

#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace LiveTest {

using namespace std::chrono_literals;
using OrvelTest::AnswerTo;
using OrvelTest::Bytes;
using OrvelTest::FakeMatrix;
using OrvelTest::ReceivedRequest;
using OrvelTest::Replies;
namespace Bodies = OrvelTest::Bodies;

using OrvelTest::kAbortAll;
using OrvelTest::kActivateAll;
using OrvelTest::kActivateQuery;
using OrvelTest::kAlphas;
using OrvelTest::kCapabilities;
using OrvelTest::kEstablish;
using OrvelTest::kExclusiveClear;
using OrvelTest::kExclusiveRequest;
using OrvelTest::kIPParameters;
using OrvelTest::kLogin;
using OrvelTest::kSingleByte;
using OrvelTest::kTallyRead;
using OrvelTest::kTallySet;
using OrvelTest::kVolumes;
using OrvelTest::PassingCapabilities;
using OrvelTest::ScriptLiveMatrix;
using OrvelTest::Silence;

template <typename Predicate>
bool Eventually(Predicate predicate, std::chrono::milliseconds timeout = 20s)
{
    // The steady clock keeps the bound correct when the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!predicate()) {
        // Checked only after the predicate has failed, so even a zero timeout tests the predicate
        // once.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// Runs `f` on another thread; true when it ended within the bound.
template <typename F>
bool EndsWithin(F f, std::chrono::milliseconds bound = 30s)
{
    auto done = std::async(std::launch::async, std::move(f));
    return done.wait_for(bound) == std::future_status::ready;
}

// True when the types were requested in this order (others may come between).
inline bool InOrder(const std::vector<ReceivedRequest>& requests, const std::vector<uint16_t>& expected)
{
    // Index of the next type still to be found. One request advances it by at most one, so a type
    // listed twice needs two requests. With {A, B} expected, A, X, B takes it from 0 to 2 and
    // matches, while B, A stops at 1. An empty list matches anything.
    size_t next = 0;
    for (const auto& request : requests) {
        if (next < expected.size() && request.type == expected[next])
            ++next;
    }
    return next == expected.size();
}

inline std::unique_ptr<OrvelComm::Change> LocalTallyOn(uint16_t partyLine)
{
    // Models are keyed by party line, and the same number goes into the model itself. The returned
    // change takes them over.
    OrvelComm::PartyLineChange::Models models;
    models[partyLine] = std::make_unique<Kelto::Model::PartyLineModel>(partyLine);
    models[partyLine]->GetLocalTally() = true;
    return std::make_unique<OrvelComm::PartyLineChange>(std::move(models));
}

// Collects one logger's lines (instead of printing them) while alive.
class LogCapture {
public:
    // The comma expression runs Initialize before the logger is looked up.
    explicit LogCapture(const std::string& name, int level = Poco::Message::PRIO_INFORMATION)
        : logger_((Logger::Initialize(), Poco::Logger::get(name))), channel_(new Collector(*this))
    {
        // The old channel and level are saved before they are replaced, because the destructor
        // puts them back.
        previousChannel_ = logger_.getChannel();
        previousLevel_ = logger_.getLevel();
        logger_.setChannel(channel_);
        logger_.setLevel(level);
    }
    ~LogCapture()
    {
        // The collector refers to this object, so the logger is given its old channel before the
        // members go away.
        logger_.setChannel(previousChannel_);
        logger_.setLevel(previousLevel_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    size_t Count(const std::string& fragment) const
    {
        size_t count = 0;
        // Lines() takes the lock and returns a copy, so mutex_ must not be held here: it is not
        // recursive. A line holding the fragment twice counts once.
        for (const auto& line : Lines())
            count += line.find(fragment) != std::string::npos ? 1 : 0;
        return count;
    }

private:
    class Collector : public Poco::Channel {
    public:
        explicit Collector(LogCapture& owner) : owner_(owner) {}
        void log(const Poco::Message& message) override
        {
            // Runs on the thread that logs, hence the lock shared with Lines().
            std::lock_guard<std::mutex> lock(owner_.mutex_);
            owner_.lines_.push_back(message.getText());
        }

    private:
        LogCapture& owner_;
    };

    Poco::Logger& logger_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    Poco::AutoPtr<Collector> channel_;
    Poco::AutoPtr<Poco::Channel> previousChannel_;
    int previousLevel_ = Poco::Message::PRIO_INFORMATION;
};

} // namespace LiveTest
