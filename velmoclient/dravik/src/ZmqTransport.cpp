#include "ZmqTransport.h"

#include <velmoclient/DravikZmqTransport.h>

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace velmoclient {
namespace {

constexpr const char* kControlEndpoint = "inproc://dravikclient-control";
constexpr std::chrono::milliseconds kPollTimeout(10000);
// More parts than any message of the protocol has.
constexpr std::size_t kMaxParts = 16;

enum MessageKind : std::uint8_t { KindRequest = 1, KindResponse = 2, KindEvent = 3 };

// Frame writers: each sends one whole frame or raises.
void sendFrame(zmq::socket_t& socket, const void* data, std::size_t size, bool more)
{
    const auto sent = socket.send(zmq::const_buffer(data, size), more ? zmq::send_flags::sndmore
                                                                      : zmq::send_flags::none);
    if (!sent || *sent != size)
        throw std::runtime_error("frame not sent whole");
}

template <typename T>
void zmqSendValue(zmq::socket_t& socket, T value)
{
    const T little = qToLittleEndian(value);
    sendFrame(socket, &little, sizeof(T), true);
}

void zmqSendAll(zmq::socket_t& socket, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    sendFrame(socket, bytes.constData(), std::size_t(bytes.size()), true);
}

void zmqSendAll(zmq::socket_t& socket, const QUuid& id)
{
    const QByteArray bytes = id.toRfc4122();
    sendFrame(socket, bytes.constData(), std::size_t(bytes.size()), true);
}

void zmqSendAll(zmq::socket_t& socket, const QByteArray& bytes)
{
    sendFrame(socket, bytes.constData(), std::size_t(bytes.size()), false);
}

// Frame readers over a message already received whole; they never read
// outside a frame and report a frame of the wrong size.
template <typename T>
bool zmqReadValue(const zmq::message_t& frame, T& value)
{
    if (frame.size() != sizeof(T))
        return false;
    T little;
    std::memcpy(&little, frame.data(), sizeof(T));
    value = qFromLittleEndian(little);
    return true;
}

template <typename T>
bool convert(const zmq::message_t& frame, T& value);

template <>
bool convert<QUuid>(const zmq::message_t& frame, QUuid& id)
{
    if (frame.size() != 16)
        return false;
    id = QUuid::fromRfc4122(QByteArrayView(static_cast<const char*>(frame.data()), 16));
    return true;
}

template <>
bool convert<QString>(const zmq::message_t& frame, QString& text)
{
    text = QString::fromUtf8(static_cast<const char*>(frame.data()), qsizetype(frame.size()));
    return true;
}

// Copies at most the buffer's size (the declared data size) and returns the
// frame's length.
std::size_t zmqReadAll(const zmq::message_t& frame, QByteArray& buffer)
{
    const std::size_t copied = std::min<std::size_t>(std::size_t(buffer.size()), frame.size());
    std::memcpy(buffer.data(), frame.data(), copied);
    return frame.size();
}

// The data frame cut to the declared size. A size of 2^31 or more reads as
// nothing; a shorter frame gives only what it holds.
QByteArray readData(const zmq::message_t& frame, std::uint32_t declared)
{
    if (declared >= 0x80000000u)
        return QByteArray();
    // Never more than the frame holds, whatever size the peer declares.
    QByteArray data(qsizetype(std::min<std::size_t>(declared, frame.size())), Qt::Uninitialized);
    zmqReadAll(frame, data);
    return data;
}

} // namespace

ZmqTransport::ZmqTransport(const QString& endpoint)
    : context()
    , endpoint(endpoint)
{
    context.set(zmq::ctxopt::io_threads, 1);
    context.set(zmq::ctxopt::max_sockets, 1023);
    openControlSocket();
}

ZmqTransport::~ZmqTransport()
{
    try {
        stop();
    } catch (const std::exception& error) {
        qWarning() << "Request/notification transport: stop failed while closing:" << error.what();
    }
    if (workerFuture.valid())
        workerFuture.wait();
    controlSocket.close();
    context.close();
}

void ZmqTransport::setNoLinger(zmq::socket_t& socket)
{
    socket.set(zmq::sockopt::linger, 0);
}

void ZmqTransport::openControlSocket()
{
    controlSocket = zmq::socket_t(context, zmq::socket_type::push);
    setNoLinger(controlSocket);
    // No high-water mark: the sender's view of a bounded pipe's room lags the
    // reader's, so a burst of codes found it full long after the worker had
    // emptied it, and the wake-up of a stop was lost while the worker slept.
    controlSocket.set(zmq::sockopt::sndhwm, 0);
    wakePosted = false;
}

void ZmqTransport::start()
{
    if (!stopped)
        return;
    if (workerFuture.valid()) {
        // A worker that ended on an error; its failure was logged.
        workerFuture.wait();
        workerFuture = {};
    }
    {
        std::lock_guard<std::mutex> lock(controlMutex);
        // A fresh control socket: the previous worker's end of the pair is gone.
        openControlSocket();
        controlSocket.connect(kControlEndpoint);
        // A quit code left by a stop that raced with a failed worker must not
        // end the new one; queued send codes stay for their requests.
        controlQueue.erase(std::remove(controlQueue.begin(), controlQueue.end(), quitCode), controlQueue.end());
    }
    quitting = false;
    ready = std::promise<void>();
    std::future<void> readyFuture = ready.get_future();
    workerFuture = std::async(std::launch::async, [this] { run(); });
    try {
        readyFuture.get();
    } catch (...) {
        workerFuture.wait();
        workerFuture = {};
        throw;
    }
}

void ZmqTransport::stop()
{
    if (stopped)
        return;
    quitting = true;
    postCode(quitCode, true);
    if (workerFuture.valid()) {
        workerFuture.wait();
        workerFuture = {};
    }
}

void ZmqTransport::postCode(char code, bool atFront)
{
    std::lock_guard<std::mutex> lock(controlMutex);
    if (atFront)
        controlQueue.push_front(code);
    else
        controlQueue.push_back(code);
    if (wakePosted)
        return;
    // Refused (no result) only while no worker reads the pair; the next
    // worker's first pass looks at the queue.
    wakePosted = controlSocket.send(zmq::const_buffer(&code, 1), zmq::send_flags::dontwait).has_value();
}

void ZmqTransport::requestSend()
{
    postCode(sendCode, false);
}

bool ZmqTransport::requestAvailable()
{
    std::lock_guard<std::mutex> lock(controlMutex);
    return !controlQueue.empty();
}

char ZmqTransport::getNextRequest()
{
    std::lock_guard<std::mutex> lock(controlMutex);
    if (controlQueue.empty())
        return 0;
    const char code = controlQueue.back();
    controlQueue.pop_back();
    return code;
}

void ZmqTransport::run()
{
    zmq::socket_t dealer;
    zmq::socket_t pull;
    try {
        const QByteArray routingId = QUuid::createUuid().toString().toUtf8();
        dealer = zmq::socket_t(context, zmq::socket_type::dealer);
        dealer.set(zmq::sockopt::sndhwm, SendHighWaterMark);
        dealer.set(zmq::sockopt::rcvhwm, ReceiveHighWaterMark);
        pull = zmq::socket_t(context, zmq::socket_type::pull);
        pull.set(zmq::sockopt::rcvhwm, 0);
        dealer.set(zmq::sockopt::routing_id, zmq::const_buffer(routingId.constData(), std::size_t(routingId.size())));
        dealer.connect(endpoint.toStdString());
        setNoLinger(dealer);
        pull.bind(kControlEndpoint);
        setNoLinger(pull);
    } catch (...) {
        ready.set_exception(std::current_exception());
        return;
    }
    stopped = false;
    ready.set_value();

    bool failed = false;
    while (!stopped && !failed) {
        try {
            const bool sendWaiting = requestAvailable();
            bool dealerWritable = (dealer.get(zmq::sockopt::events) & ZMQ_POLLOUT) != 0;
            zmq::pollitem_t items[] = {
                {dealer.handle(), 0, short(ZMQ_POLLIN | (sendWaiting && !dealerWritable ? ZMQ_POLLOUT : 0)), 0},
                {pull.handle(), 0, ZMQ_POLLIN, 0},
            };
            const bool canActNow = sendWaiting && (dealerWritable || quitting);
            try {
                zmq::poll(items, 2, canActNow ? std::chrono::milliseconds(0) : kPollTimeout);
            } catch (const zmq::error_t&) {
                continue;
            }

            // Read every waiting message before handling control codes.
            while (dealer.get(zmq::sockopt::events) & ZMQ_POLLIN)
                if (!workerReceive(dealer))
                    break;

            if (items[1].revents & ZMQ_POLLIN) {
                zmq::message_t wake;
                while (pull.recv(wake, zmq::recv_flags::dontwait)) {
                }
                // Cleared after the pair is empty and before the queue is read
                // below: a code posted from here on either is seen in this
                // pass or sends a wake-up for the next.
                std::lock_guard<std::mutex> lock(controlMutex);
                wakePosted = false;
            }

            for (int handled = 0; handled < 64 && !stopped; ++handled) {
                char code = 0;
                {
                    std::lock_guard<std::mutex> lock(controlMutex);
                    if (controlQueue.empty())
                        break;
                    code = controlQueue.back();
                    if (code == sendCode) {
                        dealerWritable = (dealer.get(zmq::sockopt::events) & ZMQ_POLLOUT) != 0;
                        if (!dealerWritable && !quitting)
                            break;  // wait for room; the poll watches for it
                    }
                    controlQueue.pop_back();
                }
                if (code == sendCode) {
                    if (dealerWritable)
                        workerSend(dealer);
                    else
                        workerDrop();
                } else if (code == quitCode) {
                    stopped = true;
                }
            }
        } catch (const std::exception& error) {
            qCritical() << "Request/notification transport stopped on an error:" << error.what();
            failed = true;
        }
    }
    // Unbinding frees the control endpoint at once (closing does so only
    // later), so that a following start can bind it again.
    try {
        pull.unbind(kControlEndpoint);
    } catch (const zmq::error_t&) {
    }
    pull.close();
    dealer.close();
    // After a failure the transport can be started again.
    stopped = true;
}

DravikZmqTransport::DravikZmqTransport(const QString& endpoint)
    : ZmqTransport(endpoint)
{
}

DravikZmqTransport::~DravikZmqTransport()
{
    // The worker calls into this class; it must end before this part goes.
    try {
        ZmqTransport::stop();
    } catch (const std::exception& error) {
        qWarning() << "Request/notification transport: stop failed while closing:" << error.what();
    }
}

void DravikZmqTransport::send(DravikRequest&& request)
{
    {
        std::lock_guard<std::mutex> lock(requestMutex);
        if (requests.size() >= MaxQueuedRequests) {
            qWarning() << "Request/notification transport: queue full, request to" << request.target << "dropped";
            return;
        }
        requests.push_back(std::move(request));
    }
    requestSend();
}

void DravikZmqTransport::onReceiveResponse(std::function<void(const QSharedPointer<DravikResponse>&)> callback)
{
    responseCallback = std::move(callback);
}

void DravikZmqTransport::onReceiveEvent(std::function<void(const QSharedPointer<DravikEvent>&)> callback)
{
    eventCallback = std::move(callback);
}

bool DravikZmqTransport::getNextDravikRequest(DravikRequest& request)
{
    std::lock_guard<std::mutex> lock(requestMutex);
    if (requests.empty())
        return false;
    request = std::move(requests.front());
    requests.pop_front();
    return true;
}

void DravikZmqTransport::workerSend(zmq::socket_t& socket)
{
    DravikRequest request;
    if (getNextDravikRequest(request))
        sendRequest(socket, std::move(request));
}

void DravikZmqTransport::workerDrop()
{
    DravikRequest request;
    if (getNextDravikRequest(request))
        qWarning() << "Request/notification transport: peer takes nothing, request to" << request.target
                   << "dropped at stop";
}

void DravikZmqTransport::sendRequest(zmq::socket_t& socket, DravikRequest&& request)
{
    zmqSendValue<std::uint8_t>(socket, 2);
    zmqSendValue<std::uint8_t>(socket, KindRequest);
    zmqSendValue<std::uint8_t>(socket, static_cast<std::uint8_t>(request.method));
    zmqSendAll(socket, request.requestId);
    zmqSendAll(socket, request.target);
    zmqSendAll(socket, request.targetId);
    zmqSendValue<std::uint8_t>(socket, request.hasData ? 1 : 0);
    zmqSendValue<std::uint64_t>(socket, std::uint64_t(request.data.size()));
    zmqSendAll(socket, request.data);
}

bool DravikZmqTransport::workerReceive(zmq::socket_t& socket)
{
    std::vector<zmq::message_t> parts;
    bool tooMany = false;
    bool more = false;
    do {
        zmq::message_t part;
        if (!socket.recv(part, zmq::recv_flags::dontwait)) {
            if (parts.empty() && !tooMany)
                return false;
            break;  // cannot happen: a message arrives whole
        }
        more = part.more();
        if (parts.size() < kMaxParts)
            parts.push_back(std::move(part));
        else
            tooMany = true;
    } while (more);

    auto malformed = [&](const char* why) {
        qWarning() << "Request/notification transport: malformed message dropped (" << why << ", "
                   << parts.size() << (tooMany ? "+ frames)" : "frames)");
        return true;
    };
    if (tooMany)
        return malformed("too many frames");
    std::uint8_t ignored = 0;
    std::uint8_t kind = 0;
    if (parts.size() < 2 || !zmqReadValue(parts[0], ignored) || !zmqReadValue(parts[1], kind))
        return malformed("no header");

    if (kind == KindResponse) {
        auto response = QSharedPointer<DravikResponse>::create();
        std::uint32_t size = 0;
        if (parts.size() != 7 || !convert(parts[2], response->requestId) || !zmqReadValue(parts[3], response->code)
            || !zmqReadValue(parts[4], response->flags) || !zmqReadValue(parts[5], size))
            return malformed("bad response");
        response->data = readData(parts[6], size);
        if (responseCallback)
            responseCallback(response);
        return true;
    }
    if (kind == KindEvent) {
        auto event = QSharedPointer<DravikEvent>::create();
        std::uint8_t type = 0;
        std::uint32_t size = 0;
        if (parts.size() != 8 || !zmqReadValue(parts[2], type) || !convert(parts[4], event->id)
            || !zmqReadValue(parts[5], event->flags) || !zmqReadValue(parts[6], size))
            return malformed("bad event");
        event->type = static_cast<DravikEventType>(type);
        convert(parts[3], event->name);
        event->data = readData(parts[7], size);
        if (eventCallback)
            eventCallback(event);
        return true;
    }
    qDebug() << "Request/notification transport: message of kind" << kind << "skipped";
    return true;
}

QSharedPointer<DravikTransport> dravikCreateZmqTransport(const QString& endpoint)
{
    return QSharedPointer<DravikZmqTransport>::create(endpoint);
}

} // namespace velmoclient
