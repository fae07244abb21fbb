#pragma once

// A matrix on loopback for tests: a UDP responder on 127.0.0.1 (a port the
// system picks) that answers requests as a test scripts it.
//
//   FakeMatrix matrix;                              // listening at once
//   matrix.OnRequest(218, [](const ReceivedRequest& r) {
//       return Replies{AnswerTo(r, {}, false, false, 0x0042)};   // a session number
//   });
//   session endpoint: matrix.GetEndpoint()
//
// - A responder returns the datagrams to send back, in order: none (silence),
//   one, the same one twice (a duplicate), a NAK (AnswerTo with nak), bytes
//   that are no frame, or a frame cut short (malformed, truncated). A
//   responder that keeps an answer and returns it later reorders answers.
// - Requests without a responder get no answer (the default is silence);
//   SetDefaultResponder answers every type without one of its own.
// - SendToClient sends any datagram to the last client from the matrix's own
//   address; SendFromStranger sends it from another socket (another port).
// - Every received request is kept (Requests, CountOf, WaitForRequests).
// Responders run on the fake's own thread; they may be replaced at any time.

#include "MatrixFrames.h"
#include "comm/UdpEndpoint.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace OrvelTest {

using Replies = std::vector<Bytes>;
using Responder = std::function<Replies(const ReceivedRequest&)>;

class FakeMatrix {
public:
    FakeMatrix();
    ~FakeMatrix();
    FakeMatrix(const FakeMatrix&) = delete;
    FakeMatrix& operator=(const FakeMatrix&) = delete;

    // 127.0.0.1 and the matrix's port.
    OrvelComm::UdpEndpoint GetEndpoint() const;

    void OnRequest(uint16_t type, Responder responder);
    void ClearResponder(uint16_t type);
    void SetDefaultResponder(Responder responder);
    // Answers the requests a session needs to connect and log in without a
    // login: establish (session 0x0042), identity, capabilities (the given
    // numbers), IP parameters, alphas, the volume table, the login probe (NAK, no
    // AUTH) and the disconnect.
    void UseConnectScript(const std::vector<uint16_t>& capabilities = {1});

    void SendToClient(const Bytes& datagram);
    void SendFromStranger(const Bytes& datagram);
    void SendTo(const OrvelComm::UdpEndpoint& endpoint, const Bytes& datagram);

    std::vector<ReceivedRequest> Requests() const;
    size_t CountOf(uint16_t type) const;
    // Waits (real time, bounded) until count requests of type have arrived.
    bool WaitForRequests(uint16_t type, size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Waits until the predicate over the received requests holds.
    bool WaitFor(const std::function<bool(const std::vector<ReceivedRequest>&)>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));
    void ClearRequests();
    size_t DatagramsNotFrames() const { return notFrames_.load(); }

private:
    void Run();

    int socket_ = -1;
    int stranger_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;

    mutable std::mutex mutex_;
    std::condition_variable received_;
    std::map<uint16_t, Responder> responders_;
    Responder defaultResponder_;
    std::vector<ReceivedRequest> requests_;
    OrvelComm::UdpEndpoint client_;
    std::atomic<size_t> notFrames_{0};
};

} // namespace OrvelTest
