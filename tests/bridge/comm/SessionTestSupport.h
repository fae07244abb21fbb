#pragma once

// A session whose datagrams are caught instead of sent, so that its passes
// and answers can be driven step by step on the test thread.

#include "FakeMatrix.h"
#include "ManualClock.h"
#include "MatrixFrames.h"
#include "TestMatrixCopy.h"
#include "comm/KeltoSession.h"

#include <memory>
#include <mutex>
#include <vector>

namespace OrvelTest {

class CapturingSession : public OrvelComm::KeltoSession {
public:
    explicit CapturingSession(std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(true),
                              std::unique_ptr<OrvelComm::IMessageScheduler> scheduler = nullptr)
        : KeltoSession(OrvelComm::UdpEndpoint::FromString("127.0.0.1", 27410), std::make_unique<TestMatrixCopy>(),
                       std::move(scheduler), clock),
          clock_(std::move(clock))
    {
        // As if its worker ran: keepalive waits append their identity request.
        running_ = true;
    }
    ~CapturingSession() override { running_ = false; }

    void Transmit(const unsigned char* data, unsigned long length) override
    {
        ReceivedRequest request;
        if (ParseRequest(Bytes(data, data + length), request)) {
            std::lock_guard<std::mutex> lock(mutex_);
            sent_.push_back(request);
        }
    }

    TestMatrixCopy& Copy() { return dynamic_cast<TestMatrixCopy&>(GetIntercom()); }
    ManualClock& Clock() { return *clock_; }

    void Pass() { RunConnectionPass(clock_->Now()); }
    void Feed(const Bytes& datagram) { ProcessReceivedData(reinterpret_cast<char*>(const_cast<uint8_t*>(datagram.data())), datagram.size()); }
    // Answers the last sent request of that type.
    void Answer(uint16_t type, const Bytes& body = {}, bool nak = false, bool auth = false, uint16_t session = 1)
    {
        Feed(AnswerTo(LastOf(type), body, nak, auth, session));
    }

    std::vector<ReceivedRequest> Sent() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return sent_;
    }
    std::vector<uint16_t> SentTypes() const
    {
        std::vector<uint16_t> types;
        for (const auto& request : Sent()) {
            types.push_back(request.type);
        }
        return types;
    }
    ReceivedRequest LastOf(uint16_t type) const
    {
        const auto sent = Sent();
        for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
            if (it->type == type) {
                return *it;
            }
        }
        ReceivedRequest none;
        none.type = type;
        return none;
    }
    void ClearSent()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sent_.clear();
    }

private:
    std::shared_ptr<ManualClock> clock_;
    mutable std::mutex mutex_;
    std::vector<ReceivedRequest> sent_;
};

} // namespace OrvelTest
