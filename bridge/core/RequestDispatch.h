#pragma once

// The road of one API request: the message handler on the websocket thread
// posts a work item; the work item, on the worker, converts the message to its
// request class, writes the request line, finds the connection's client, calls
// the row's operation and logs and sends the response it returns.

#include "BrimbleClient.h"
#include "LogHelper.h"
#include "OrvelBridge.h"

#include "messages/Messages.h"

#include <chrono>
#include <memory>

namespace OrvelBridge {

namespace Settings {
class ConfigurationFile;
}

// The settings values that handlers keep from start: the data wait of the
// resource list and the Excel export, and the largest accepted upload.
struct HandlerSettings {
    std::chrono::seconds timeout{90};
    int maximumFileSize = 104857600;
};

// What one work item works with.
class RequestContext {
public:
    RequestContext(OrvelBridge& core, OrvelBridge::ConnectionHandle connection,
        std::shared_ptr<BrimbleMessages::ZorvanMessage> message, const HandlerSettings& settings, bool timed,
        Poco::Message::Priority lines = Poco::Message::PRIO_INFORMATION);

    OrvelBridge& Core() { return _core; }
    const OrvelBridge::ConnectionHandle& Connection() const { return _connection; }
    BrimbleAPI::MessageTypes Type() const { return _message->GetMessageType(); }
    const HandlerSettings& Settings() const { return _settings; }
    LogHelper& Log() { return *_log; }
    Poco::LogStream& Stream() { return _core.GetLogStream(); }

    // The connection's client; null (and a warning logged) when the map has
    // none, for a request that arrived after its connection was removed.
    BrimbleClient* Client();

    // Logs the response line with `pairs` and sends the response; nothing for
    // an empty response (the operation has said why).
    template <typename Response, typename... Values>
    void Answer(const std::unique_ptr<Response>& response, const std::pair<const char*, Values>&... pairs)
    {
        if (!response)
            return;
        _log->LogResponse(response->GetMessageType(), pairs...);
        _core.SendMessage(_connection, *response);
    }
    // Finishes the response on the answer thread: `finish(response)` does its
    // heavy part there, then the response line (with its "Result") is written
    // and the response sent. The connection's next request waits until it
    // is being written to the peer's socket.
    template <typename Response, typename Finish>
    void AnswerAside(std::unique_ptr<Response> response, Finish finish)
    {
        std::shared_ptr<Response> owned(std::move(response));
        OrvelBridge& core = _core;
        _core.FinishAside(_connection,
            [&core, connection = _connection, log = _log, owned, finish = std::move(finish)](
                std::function<void()> written) mutable {
                finish(*owned);
                log->SetStream(core.GetLogStream());
                log->LogResponse(owned->GetMessageType(), LogPair("Result", owned->GetResult()));
                core.SendMessage(connection, *owned, std::move(written));
            });
    }
    // Sends without a response line.
    void Send(const BrimbleMessages::ZorvanMessage& message) { _core.SendMessage(_connection, message); }


private:
    OrvelBridge& _core;
    OrvelBridge::ConnectionHandle _connection;
    std::shared_ptr<BrimbleMessages::ZorvanMessage> _message;
    HandlerSettings _settings;
    // Shared with a response finished on the answer thread.
    std::shared_ptr<LogHelper> _log;
    OrvelBridge::ClientPointer _client;
    bool _looked = false;
};

// The operation of every row of HandledRequests.def.
namespace Requests {
#define ORVEL_HANDLED_REQUEST(type, request, timing, lines) \
    void Process##type(RequestContext& context, BrimbleMessages::request& message);
#include "HandledRequests.def"
#undef ORVEL_HANDLED_REQUEST
} // namespace Requests

// Registers one message handler per row with the server.
void RegisterRequestHandlers(OrvelBridge& core, WebsocketServer& server, const HandlerSettings& settings);

// The handled types, in table order (52).
const std::vector<BrimbleAPI::MessageTypes>& HandledRequestTypes();

} // namespace OrvelBridge
