// The client's receive path as a whole: the bytes as a text frame from the
// bridge, read into a message as the connection reads it, emitted as the
// message's signal and handled by the response handler into the entities of
// a registry with the start-up singletons (no window). Run under the address
// and undefined-behaviour sanitizers: any report, crash or runaway memory is
// a finding. The registry lives across inputs, as a session's does.

#include "AllEntities.h"
#include "api/AnswerText.h"
#include "api/BrimbleApiClient.h"
#include "api/ReconnectTimer.h"
#include "dispatch/ActionHandlerContext.h"
#include "dispatch/SafeDispatch.h"
#include "handlers/api/ApiActionHandler.h"
#include "handlers/application/StartupEntities.h"
#include "messages/Messages.h"
#include "utilities/JsonNesting.h"

#include <velmoclient/ActionDispatcher.h>
#include <velmoclient/EntityContext.h>

#include <json/json.h>

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

using namespace zorvan_desktopclient;

namespace {

// A reconnect timer that never ticks: the client never tries a bridge.
class NoReconnect : public ReconnectTimer {
public:
    void start(std::chrono::milliseconds, std::function<void()>) override {}
};

struct Session {
    Session()
    {
        api.setRequestSink([](const BrimbleMessages::ZorvanMessage&) {});
        createStartupEntities(context);
        ActionHandlerContext handlers;
        handlers.entityContext = &context;
        handlers.actionDispatcher = &dispatcher;
        handlers.apiClient = &api;
        responses = std::make_unique<ApiActionHandler>(handlers);
        dispatcher.registerHandler(responses.get());
        // Each response signal reaches the dispatcher as the application forwards it.
#define ORVEL_BRIDGE_RESPONSE(type, Message, signal, Action)                                                   \
    QObject::connect(&api, &BrimbleApiClient::signal, &api,                                                    \
                     [this](const BrimbleApiClient::Action& action) { dispatchSafely(&dispatcher, action); });
#include "api/BridgeResponses.def"
#undef ORVEL_BRIDGE_RESPONSE
        context.getByAlias<ApplicationModel>(QStringLiteral("appModel"))
            ->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
        auto* intercom = context.getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"));
        intercom->setIntercomStatus(IntercomStatusState::CONNECTED);
        intercom->setPortCount(16);
        intercom->setPartyLineCount(4);
        intercom->setSpecialListCount(4);
        reader = BrimbleUtilities::NewJsonReader(false);
    }

    // The message's signal, emitted as the connection's worker emits it.
    void emitMessage(const std::shared_ptr<BrimbleMessages::ZorvanMessage>& message)
    {
#define ORVEL_BRIDGE_RESPONSE(type, Message, signal, Action)                                   \
    if (message->GetMessageType() == BrimbleAPI::MessageTypes::type) {                        \
        BrimbleApiClient::Action action;                                                      \
        action.message = std::dynamic_pointer_cast<BrimbleMessages::Message>(message);        \
        emit api.signal(action);                                                              \
        return;                                                                               \
    }
#include "api/BridgeResponses.def"
#undef ORVEL_BRIDGE_RESPONSE
    }

    BrimbleApiClient api{std::make_unique<NoReconnect>()};
    velmoclient::EntityContext context;
    velmoclient::ActionDispatcher dispatcher;
    std::unique_ptr<ApiActionHandler> responses;
    std::unique_ptr<Json::CharReader> reader;
};

Session* session = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Whatever a handler stores goes to a folder of this run's own.
    char home[] = "/tmp/client_receive_fuzzer.XXXXXX";
    if (mkdtemp(home) != nullptr)
        setenv("HOME", home, 1);
    static QCoreApplication application(*argc, *argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    session = new Session; // lives to the end of the run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    text.reserve(size + 64); // as the connection's frame buffers are
    std::shared_ptr<void> parts;
    const auto message = answertext::readAnswer(text, *session->reader, &parts);
    if (message)
        session->emitMessage(message);
    // The queued list updates run as the event loop runs them between frames.
    QCoreApplication::processEvents();
    return 0;
}
