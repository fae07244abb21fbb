#pragma once

#include <velmoclient/DravikTypes.h>

#include <zmq.hpp>

#include <atomic>
#include <deque>
#include <future>
#include <mutex>

namespace velmoclient {

// Context, control channel, worker thread and poll loop of a ZeroMQ
// transport. Other threads reach the worker through one-byte control codes
// (an in-process PUSH/PULL pair plus a queue).
class ZmqTransport {
public:
    explicit ZmqTransport(const QString& endpoint);
    virtual ~ZmqTransport();

    // Returns once the worker's sockets are set up; raises what kept it from that.
    void start();
    // Lets the worker handle every code queued before, then waits for its end.
    void stop();

protected:
    // Reads one waiting message; false when none was waiting.
    virtual bool workerReceive(zmq::socket_t& socket) = 0;
    virtual void workerSend(zmq::socket_t& socket) = 0;
    // Drops the next queued request unsent (the peer takes nothing more and
    // the transport is stopping).
    virtual void workerDrop() = 0;

    void requestSend();
    bool requestAvailable();
    char getNextRequest();
    static void setNoLinger(zmq::socket_t& socket);

    // Outgoing messages the DEALER holds for a peer that doesn't read.
    static constexpr int SendHighWaterMark = 1000;
    static constexpr int ReceiveHighWaterMark = 10000;

private:
    void run();
    void postCode(char code, bool atFront);
    void openControlSocket();

    std::atomic<bool> stopped{true};
    std::atomic<bool> quitting{false};
    zmq::context_t context;
    zmq::socket_t controlSocket;
    std::mutex controlMutex;
    std::deque<char> controlQueue;
    // A wake-up sent and not yet taken by the worker: one at a time is enough,
    // as the worker looks at the whole queue once woken.
    bool wakePosted = false;
    const char sendCode = 'r';
    const char quitCode = 'q';
    std::promise<void> ready;
    std::future<void> workerFuture;
    QString endpoint;
};

class DravikZmqTransport : public ZmqTransport, public DravikTransport {
public:
    // Requests waiting for the worker; beyond this send drops with a warning.
    static constexpr std::size_t MaxQueuedRequests = 10000;

    explicit DravikZmqTransport(const QString& endpoint);
    ~DravikZmqTransport() override;

    void send(DravikRequest&& request) override;
    void onReceiveResponse(std::function<void(const QSharedPointer<DravikResponse>&)> callback) override;
    void onReceiveEvent(std::function<void(const QSharedPointer<DravikEvent>&)> callback) override;
    void start() override { ZmqTransport::start(); }
    void stop() override { ZmqTransport::stop(); }

protected:
    bool workerReceive(zmq::socket_t& socket) override;
    void workerSend(zmq::socket_t& socket) override;
    void workerDrop() override;

private:
    bool getNextDravikRequest(DravikRequest& request);
    void sendRequest(zmq::socket_t& socket, DravikRequest&& request);

    std::mutex requestMutex;
    std::deque<DravikRequest> requests;
    std::function<void(const QSharedPointer<DravikResponse>&)> responseCallback;
    std::function<void(const QSharedPointer<DravikEvent>&)> eventCallback;
};

} // namespace velmoclient
