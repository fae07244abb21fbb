#include "RequestDispatch.h"

#include "brimble_server/WebsocketServer.h"

#include <Poco/LogStream.h>

namespace OrvelBridge {

RequestContext::RequestContext(OrvelBridge& core, OrvelBridge::ConnectionHandle connection,
    std::shared_ptr<BrimbleMessages::ZorvanMessage> message, const HandlerSettings& settings, bool timed,
    Poco::Message::Priority lines)
    : _core(core)
    , _connection(std::move(connection))
    , _message(std::move(message))
    , _settings(settings)
    , _log(std::make_shared<LogHelper>(core.GetLogStream(), timed, lines))
{
}

BrimbleClient* RequestContext::Client()
{
    if (!_looked) {
        _looked = true;
        _client = _core.GetClient(_connection);
        if (!_client)
            Stream().warning() << "  Error: " << Type() << " from a connection without client; ignored" << std::endl;
    }
    return _client.get();
}

namespace {

using MessagePointer = std::shared_ptr<BrimbleMessages::ZorvanMessage>;

// DisconnectIntercom and CancelOperation end the connection's waits at once,
// on the websocket thread, so that a work item blocking the worker returns.
void CancelOnWebsocketThread(OrvelBridge& core, const OrvelBridge::ConnectionHandle& connection,
    BrimbleAPI::MessageTypes type)
{
    OrvelBridge::ClientPointer client = core.GetClient(connection);
    if (!client)
        return;
    core.GetLogStream().information() << "Processing " << type << ": Cancelling active requests...." << std::endl;
    if (type == BrimbleAPI::CancelOperation)
        client->ClearMessageQueue();
    client->CancelAllOperations();
}

template <typename Request>
void Register(OrvelBridge& core, WebsocketServer& server, BrimbleAPI::MessageTypes type,
    void (*process)(RequestContext&, Request&), bool timed, Poco::Message::Priority lines,
    const HandlerSettings& settings)
{
    server.message(type, [&core, type, process, timed, lines, settings](OrvelBridge::ConnectionHandle connection,
                             MessagePointer message) {
        if (!message)
            return;
        if (type == BrimbleAPI::DisconnectIntercom || type == BrimbleAPI::CancelOperation)
            CancelOnWebsocketThread(core, connection, type);
        core.PostRequest(connection, [&core, connection, message, process, timed, lines, settings] {
            auto* request = dynamic_cast<Request*>(message.get());
            if (request == nullptr) {
                core.GetLogStream().warning() << "  Error: " << message->GetMessageType()
                                              << " did not arrive as its request class; ignored" << std::endl;
                return;
            }
            RequestContext context(core, connection, message, settings, timed, lines);
            process(context, *request);
        });
    });
}

constexpr bool Timed = true;
constexpr bool Untimed = false;
constexpr Poco::Message::Priority Info = Poco::Message::PRIO_INFORMATION;
constexpr Poco::Message::Priority Debug = Poco::Message::PRIO_DEBUG;

} // namespace

void RegisterRequestHandlers(OrvelBridge& core, WebsocketServer& server, const HandlerSettings& settings)
{
#define ORVEL_HANDLED_REQUEST(type, request, timing, lines) \
    Register<BrimbleMessages::request>(core, server, BrimbleAPI::type, &Requests::Process##type, timing, lines, \
        settings);
#include "HandledRequests.def"
#undef ORVEL_HANDLED_REQUEST
}

const std::vector<BrimbleAPI::MessageTypes>& HandledRequestTypes()
{
    static const std::vector<BrimbleAPI::MessageTypes> types = {
#define ORVEL_HANDLED_REQUEST(type, request, timing, lines) BrimbleAPI::type,
#include "HandledRequests.def"
#undef ORVEL_HANDLED_REQUEST
    };
    return types;
}

} // namespace OrvelBridge
