// One answer of the bridge with 10,000 or 100,000 entries, applied to the
// client's entities on the GUI thread: the matrix list, the resource list,
// the members of a party line and of a special list, a setup page's key
// assignments, keypanel firmware and the discovered intercoms. The messages
// are parsed beforehand (the connection thread does that); what is timed is
// the handling and the list rebuilds that follow, in this thread's processor
// time. Every answer is handled in time linear in its size, and what the
// intercom cannot hold is left out. Goals: 100,000 entries under 1 s, no
// answer over 100 ms per 10,000 entries (the counter "ms per 10k").
#include "StallMeter.h"

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "api/ReconnectTimer.h"
#include "handlers/api/ApiActionHandler.h"
#include "handlers/application/StartupEntities.h"
#include "handlers/porteditor/PortEditorActionHandler.h"
#include "messages/MessageFactory.h"
#include "messages/Messages.h"

#include <velmoclient/ActionDispatcher.h>
#include <velmoclient/EntityContext.h>

#include <benchmark/benchmark.h>
#include <json/reader.h>

#include <QCoreApplication>
#include <QLoggingCategory>

#include <functional>
#include <memory>
#include <string>

using namespace zorvan_desktopclient;

namespace {

// A reconnect timer that never ticks.
class NoReconnect : public ReconnectTimer {
public:
    void start(std::chrono::milliseconds, std::function<void()>) override {}
};

constexpr int WidgetId = 100;
// A matrix numbers at most 65,536 resources of a type.
constexpr int MatrixResources = 65536;

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "desktop_answer_size_benchmark";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    return application;
}

// A bridge message as the connection receives it, parsed from its JSON text
// and turned into the action the connection dispatches.
std::shared_ptr<BrimbleMessages::ZorvanMessage> parse(const std::string& json)
{
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value document;
    std::string errors;
    if (!reader->parse(json.data(), json.data() + json.size(), &document, &errors))
        return {};
    return BrimbleMessages::MessageFactory::GetMessageObject(&document);
}

// Empty for a message the client takes no action on.
using Answer = std::function<void(velmoclient::ActionDispatcher&)>;

Answer actionOf(const std::shared_ptr<BrimbleMessages::ZorvanMessage>& message)
{
    if (!message)
        return {};
#define ORVEL_BRIDGE_RESPONSE(type, Message, signal, Action)                                   \
    if (message->GetMessageType() == BrimbleAPI::MessageTypes::type) {                        \
        BrimbleApiClient::Action action;                                                      \
        action.message = std::dynamic_pointer_cast<BrimbleMessages::Message>(message);        \
        return [action](velmoclient::ActionDispatcher& d) { d.dispatch(action); };            \
    }
#include "api/BridgeResponses.def"
#undef ORVEL_BRIDGE_RESPONSE
    return {};
}

Answer actionOf(const std::string& json)
{
    return actionOf(parse(json));
}

std::string joined(int count, const std::function<std::string(int)>& entry)
{
    std::string list;
    list.reserve(static_cast<size_t>(count) * 64);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            list += ',';
        list += entry(i);
    }
    return list;
}

std::string resource(int matrix, int type, int index)
{
    return R"({"resourceType":)" + std::to_string(type) + R"(,"resourceIndex":)" + std::to_string(index)
        + R"(,"matrixIndex":)" + std::to_string(matrix) + R"(,"alphas":{"alpha4":"R)" + std::to_string(index % 1000)
        + R"("}})";
}

// A connected intercom of `ports` local ports with one party line and one
// special list: the start-up singletons, the response handler and the keypanel
// editor's handler on a dispatcher, and one keypanel editor window.
struct World {
    explicit World(int ports)
    {
        api.setRequestSink([](const BrimbleMessages::ZorvanMessage&) {});
        createStartupEntities(context);
        ActionHandlerContext handlers;
        handlers.entityContext = &context;
        handlers.actionDispatcher = &dispatcher;
        handlers.apiClient = &api;
        responses = std::make_unique<ApiActionHandler>(handlers);
        editor = std::make_unique<PortEditorActionHandler>(handlers);
        dispatcher.registerHandler(responses.get());
        dispatcher.registerHandler(editor.get());
        context.getByAlias<ApplicationModel>(QStringLiteral("appModel"))
            ->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
        auto* intercom = context.getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"));
        intercom->setIntercomStatus(IntercomStatusState::CONNECTED);
        intercom->setPortCount(ports);
        intercom->setPartyLineCount(1);
        intercom->setSpecialListCount(1);
        window = context.build<PortEditorViewModel>();
        window->setWidgetId(WidgetId);
        context.getByAlias<ApplicationState>(QStringLiteral("appState"))->portEditorViewModels()->append(window);
        actionOf(R"({"messageType":39,"matrix":[{"matrixIndex":0},{"matrixIndex":1}]})")(dispatcher);
        if (ports > 0) {
            const std::string list = joined(ports, [](int i) { return resource(0, 0, i); }) + ","
                + resource(0, 1, 0) + "," + resource(0, 3, 0) + "," + resource(0, 6, 0);
            actionOf(R"({"messageType":2,"resource":[)" + list + "]}")(dispatcher);
        }
        QCoreApplication::processEvents();
    }

    // The answers come from the benchmark: its client never tries a bridge.
    BrimbleApiClient api{std::make_unique<NoReconnect>()};
    velmoclient::EntityContext context;
    velmoclient::ActionDispatcher dispatcher;
    std::unique_ptr<ApiActionHandler> responses;
    std::unique_ptr<PortEditorActionHandler> editor;
    QSharedPointer<PortEditorViewModel> window;
};

// Times one answer of `entries` entries on a world of `ports` ports; `prepare`
// sends what the answer needs first, untimed.
void timeAnswer(benchmark::State& state, int ports, const std::string& json, const std::function<void(World&)>& prepare = {})
{
    app();
    const Answer answer = actionOf(json);
    if (!answer) {
        state.SkipWithError("the answer did not parse");
        return;
    }
    double handlingMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>(ports);
        if (prepare)
            prepare(*world);
        state.ResumeTiming();
        const double start = threadCpuMs();
        answer(world->dispatcher);
        QCoreApplication::processEvents();
        handlingMs += threadCpuMs() - start;
        state.PauseTiming();
        world.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    const double entries = static_cast<double>(state.range(0));
    // This thread's processor time for one answer, and scaled to 10,000 entries.
    const double perAnswer = handlingMs / static_cast<double>(state.iterations());
    state.counters["ms"] = perAnswer;
    state.counters["ms per 10k"] = perAnswer * 1e4 / entries;
}

void BM_MatrixList(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    timeAnswer(state, 0, R"({"messageType":39,"matrix":[)" + joined(n, [](int i) {
        return R"({"matrixIndex":)" + std::to_string(i) + R"(,"alphas":{"alpha4":"M)" + std::to_string(i % 1000) + R"("}})";
    }) + "]}");
}

void BM_ResourceList(benchmark::State& state)
{
    // Remote resources of matrix 1 and beyond: every index a matrix numbers.
    const int n = static_cast<int>(state.range(0));
    timeAnswer(state, 0, R"({"messageType":2,"resource":[)" + joined(n, [](int i) {
        return resource(1 + i / MatrixResources, 0, i % MatrixResources);
    }) + "]}");
}

void BM_PartyLineMembers(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    timeAnswer(state, std::min(n, MatrixResources), R"({"messageType":53,"responseId":1,"pls":[{"index":0,"memberList":[)"
        + joined(n, [](int i) { return R"({"index":)" + std::to_string(i) + R"(,"plt":true})"; }) + "]}]}");
}

void BM_SpecialListMembers(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    timeAnswer(state, std::min(n, MatrixResources), R"({"messageType":59,"responseId":-1,"slml":[{"index":0,"portMembers":[)"
        + joined(n, [](int i) { return R"({"index":)" + std::to_string(i) + R"(,"member":true})"; }) + "]}]}");
}

void BM_SetupPageAssignments(benchmark::State& state)
{
    // Keys of 100 talk levels each, to every port in turn; the page holds at
    // most 256 keys of 256 levels.
    const int n = static_cast<int>(state.range(0));
    constexpr int Levels = 100;
    const int keys = n / Levels;
    const std::string page = R"({"messageType":7,"portIndex":0,"setupPageIndex":0,"responseId":100,"key":[)"
        + joined(keys, [](int k) {
              return R"({"keyIndex":)" + std::to_string(k) + R"(,"label":"K","txAssignments":[)"
                  + joined(Levels, [k](int l) {
                        return R"({"levelIndex":)" + std::to_string(l) + R"(,"matrixIndex":0,"resourceType":0,"resourceIndex":)"
                            + std::to_string((k * Levels + l) % 2400) + "}";
                    })
                  + R"(],"rxAssignments":[]})";
          })
        + "]}";
    const Answer port = actionOf(
        R"({"messageType":3,"responseId":100,"port":{"portIndex":0,"pageCount":1,"crossPointGains":[0],)"
        R"("partyLineGains":[0],"keyPanelInfo":[{"keypanelIndex":0,"setupPageIndex":0,"configuredKeypanelType":201,"configuredUsage":1}]}})");
    timeAnswer(state, 2400, page, [&port](World& world) {
        world.dispatcher.dispatch(PortRequestAction{1, WidgetId});
        port(world.dispatcher);
        QCoreApplication::processEvents();
    });
}

void BM_KeyPanelFirmware(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    timeAnswer(state, std::min(n, MatrixResources), R"({"messageType":98,"ports":[)" + joined(n, [](int i) {
        return R"({"portIndex":)" + std::to_string(i) + R"(,"firmwareVersion":"1.2","keyPanelInfo":[{"keypanelIndex":0}]})";
    }) + "]}");
}

void BM_IntercomList(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    timeAnswer(state, 0, R"({"messageType":12,"detectedDevices":[)" + joined(n, [](int i) {
        return R"({"ipAddress":"10.)" + std::to_string(i / 65536) + "." + std::to_string(i / 256 % 256) + "."
            + std::to_string(i % 256) + R"(","name":"I","supported":true,"deviceType":2})";
    }) + "]}");
}

#define ANSWER_SIZES Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)
BENCHMARK(BM_MatrixList)->ANSWER_SIZES;
BENCHMARK(BM_ResourceList)->ANSWER_SIZES;
BENCHMARK(BM_PartyLineMembers)->ANSWER_SIZES;
BENCHMARK(BM_SpecialListMembers)->ANSWER_SIZES;
BENCHMARK(BM_SetupPageAssignments)->ANSWER_SIZES;
BENCHMARK(BM_KeyPanelFirmware)->ANSWER_SIZES;
BENCHMARK(BM_IntercomList)->ANSWER_SIZES;

} // namespace
