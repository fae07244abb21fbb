#include "api/BrimbleApiClient.h"

#include "api/BridgeCertificate.h"
#include "api/ReconnectTimer.h"
#include "api/WebsocketClient.h"
#include "messages/Messages.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>

#include <QDebug>

#include <chrono>

namespace zorvan_desktopclient {

namespace {

// How long Close lets a closing handshake run before it ends the connection's
// loop outright, and how long it then waits for the thread to notice.
constexpr std::chrono::milliseconds CloseHandshakeBound{2000};
constexpr std::chrono::milliseconds AbortBound{3000};

} // namespace

struct BrimbleApiClient::Worker {
    asio::io_context ioContext;
    asio::executor_work_guard<asio::io_context::executor_type> work{asio::make_work_guard(ioContext)};
};

BrimbleApiClient::BrimbleApiClient() : BrimbleApiClient(nullptr) {}

BrimbleApiClient::BrimbleApiClient(std::unique_ptr<ReconnectTimer> timer)
    : QObject(nullptr), fingerprintFile_(BridgeCertificate::fingerprintFilePath()), worker_(std::make_shared<Worker>())
{
    qDebug() << "Creating BrimbleApiClient instance";
    installQueuedHandOverFilter();  // under ThreadSanitizer only
    workerThread_ = std::thread([worker = worker_.get()] { worker->ioContext.run(); });

    // A forced key change must never reach another intercom than the one it
    // was made for. These connections are made before anyone else's, so the
    // cache is gone before the handlers see the change.
    connect(this, &BrimbleApiClient::bridgeConnectionStatusChanged, this, [this] { forgetSpecialAssignment(); });
    // A connection that ends leaves its saves unanswered: their files are
    // not the next connection's answers'.
    connect(this, &BrimbleApiClient::bridgeConnectionStatusChanged, this, [this] { saveTargets_.clear(); });
    connect(this, &BrimbleApiClient::intercomConnectionStatusChanged, this, [this] { forgetSpecialAssignment(); });
    connect(this, &BrimbleApiClient::intercomConnectionResponseReceived, this,
            [this] { forgetSpecialAssignment(); });

    reconnectTimer_ = timer ? std::move(timer) : makeQtReconnectTimer(this);
    reconnectTimer_->start(std::chrono::milliseconds(ReconnectIntervalMs), [this] { OnConnectionTimerExpired(); });
}

BrimbleApiClient::~BrimbleApiClient()
{
    Close();
    reconnectTimer_.reset();
}

void BrimbleApiClient::setCertificateFingerprintFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(mutex_);
    fingerprintFile_ = path;
}

void BrimbleApiClient::Open(std::string_view const& endpoint)
{
    if (closed_)
        return;
    std::shared_ptr<WebsocketClient> running;
    bool start = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        endpoint_ = std::string(endpoint);
        if (threadActive_) {
            reopen_ = true;
            running = websocketClient_;
        } else {
            start = true;
        }
    }
    if (running) {
        qDebug() << "Bridge endpoint changed; reconnecting to" << QString::fromStdString(std::string(endpoint));
        running->shutdown();
    }
    if (start)
        startConnectionThread();
}

void BrimbleApiClient::Close()
{
    if (closed_)
        return;
    closed_ = true;
    std::shared_ptr<WebsocketClient> running;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
        running = websocketClient_;
    }
    if (running)
        running->shutdown();
    running.reset();

    // Queued hand-offs are dropped: nothing is emitted after Close.
    worker_->work.reset();
    worker_->ioContext.stop();

    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!connectionEnded_.wait_for(lock, CloseHandshakeBound, [this] { return !threadActive_; })) {
            running = websocketClient_;
            lock.unlock();
            qWarning() << "Bridge connection did not close in time; ending it";
            if (running)
                running->abort();
            running.reset();
            lock.lock();
            if (!connectionEnded_.wait_for(lock, AbortBound, [this] { return !threadActive_; }))
                qWarning() << "Bridge connection thread still running after abort";
        }
    }
    if (connectionThread_.joinable()) {
        if (connectionThreadRunning_.load())
            connectionThread_.detach();  // never reached in practice; quitting must not hang
        else
            connectionThread_.join();
    }
    if (workerThread_.joinable())
        workerThread_.join();
}

// After Close the loop runs no more: the answer goes with the loop; once the
// client is gone, where its last reference is dropped.
void BrimbleApiClient::releaseOn(const std::weak_ptr<Worker>& worker, std::shared_ptr<const void> answer)
{
    if (const auto running = worker.lock())
        asio::post(running->ioContext, [answer = std::move(answer)]() mutable { answer.reset(); });
}

void BrimbleApiClient::releaseAnswer(std::shared_ptr<const void> answer)
{
    releaseOn(worker_, std::move(answer));
}

void BrimbleApiClient::OnConnectionTimerExpired()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (closing_ || threadActive_)
            return;
    }
    qDebug() << "Restarting websocket thread...";
    startConnectionThread();
}

void BrimbleApiClient::startConnectionThread()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (closing_ || threadActive_)
            return;
        threadActive_ = true;
        connectionThreadRunning_.store(true);
    }
    // The previous thread has left its running section; it ends at once.
    if (connectionThread_.joinable())
        connectionThread_.join();
    connectionThread_ = std::thread([this] { WebSocketConnectionThread(); });
}

void BrimbleApiClient::WebSocketConnectionThread()
{
    for (;;) {
        auto client = std::make_shared<WebsocketClient>();
        using Handle = WebsocketClient::Handle;
        client->connectCallback([this](Handle) { postStatus("Connection opened.", true); });
        client->disconnectCallback([this](Handle) { postStatus("Connection closed.", false); });
        client->failureCallback([this](Handle) { postStatus("Connection Attempt failed.", false); });
#define ORVEL_BRIDGE_RESPONSE(type, Message, signal, Action)                                                   \
    client->messageCallback(BrimbleAPI::MessageTypes::type,                                                    \
                            [this](Handle, std::shared_ptr<BrimbleMessages::ZorvanMessage> message) {          \
                                asio::post(worker_->ioContext, [this, message] {                               \
                                    emitResponse<Action, BrimbleMessages::Message>(&BrimbleApiClient::signal,  \
                                                                                   message);                   \
                                });                                                                            \
                            });
#include "api/BridgeResponses.def"
#undef ORVEL_BRIDGE_RESPONSE

        std::string endpoint;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (closing_)
                break;
            client->setCertificateFingerprintFile(fingerprintFile_);
            websocketClient_ = client;
            endpoint = endpoint_;
            reopen_ = false;
        }
        const std::string url = "wss://" + endpoint;
        qDebug() << "Connecting to" << QString::fromStdString(url);
        client->connect(url);
        qDebug() << "Websocket connection closed ";

        bool again = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            websocketClient_.reset();
            again = reopen_ && !closing_;
            reopen_ = false;
            if (again)
                continue;
        }
        break;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        websocketClient_.reset();
        threadActive_ = false;
        connectionThreadRunning_.store(false);
    }
    connectionEnded_.notify_all();
    qDebug() << "Exiting WebSocket Thread.";
}

void BrimbleApiClient::postStatus(const char* logLine, bool connected)
{
    asio::post(worker_->ioContext, [this, logLine, connected] {
        qDebug() << logLine;
        emit bridgeConnectionStatusChanged(BridgeConnectionStatusChangedAction{connected});
    });
}

template <typename Action, typename Message, typename Signal>
void BrimbleApiClient::emitResponse(Signal signal, std::shared_ptr<BrimbleMessages::ZorvanMessage> message)
{
    Action action;
    if (auto typed = std::dynamic_pointer_cast<Message>(message)) {
        // The handlers drop the last reference on the GUI thread; the answer
        // itself is then let go here, since freeing a list of thousands of
        // resources there would hold the window up.
        Message* answer = typed.get();
        action.message = std::shared_ptr<Message>(
            answer, [kept = std::move(typed), worker = std::weak_ptr<Worker>(worker_)](Message*) mutable {
                releaseOn(worker, std::move(kept));
            });
    }
    message.reset();
    emit(this->*signal)(action);
}

std::shared_ptr<WebsocketClient> BrimbleApiClient::currentClient() const
{
    if (requestSink_)
        return sinkClient_;
    std::lock_guard<std::mutex> lock(mutex_);
    return websocketClient_;
}

void BrimbleApiClient::setRequestSink(RequestSink sink)
{
    requestSink_ = std::move(sink);
    if (requestSink_ && !sinkClient_)
        sinkClient_ = std::make_shared<WebsocketClient>();
}

void BrimbleApiClient::setRequestObserver(RequestSink observer)
{
    requestObserver_ = std::move(observer);
}

void BrimbleApiClient::send(const std::shared_ptr<WebsocketClient>& client,
                            const BrimbleMessages::ZorvanMessage& message)
{
    if (requestSink_) {
        requestSink_(message);
        return;
    }
    const std::error_code error = client->sendMessage(&message);
    if (error) {
        logRequestNotSent(message.GetMessageType(), error);
        return;
    }
    if (requestObserver_)
        requestObserver_(message);
}

void BrimbleApiClient::sendBuilt(const std::shared_ptr<WebsocketClient>& client,
                                 std::function<std::shared_ptr<const BrimbleMessages::ZorvanMessage>()> build)
{
    if (requestSink_) {
        if (const auto message = build())
            requestSink_(*message);
        return;
    }
    client->sendBuilt(std::move(build));
}

void BrimbleApiClient::forgetSpecialAssignment()
{
    specialAssignmentCache_.reset();
}

} // namespace zorvan_desktopclient
