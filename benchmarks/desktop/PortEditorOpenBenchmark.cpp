// Opening a keypanel editor on a port of four keypanels of 64 keys each: from
// the port's answer to every key entity filled, on the GUI thread. The
// messages are parsed beforehand (the connection thread does that); what is
// timed is the response handling of the port, its four pages and its four
// keypanels and the list rebuilds that follow. Target: under 100 ms.
#include "ReceivedMessages.h"

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "handlers/api/ApiActionHandler.h"
#include "handlers/porteditor/PortEditorActionHandler.h"
#include "handlers/application/StartupEntities.h"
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
#include <vector>

using namespace zorvan_desktopclient;

namespace {

constexpr int KeyPanels = 4;
constexpr int KeysPerPage = 64;
constexpr int TalkLevels = 4;
constexpr int WidgetId = 100;

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "desktop_porteditor_benchmark";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    return application;
}

using benchmarks::actionOf;
using benchmarks::parse;

std::string resources()
{
    // A large intercom: 1,000 ports, 200 party lines and the special functions.
    std::string list;
    auto add = [&](int type, int index) {
        list += (list.empty() ? "" : ",") + std::string(R"({"resourceType":)") + std::to_string(type)
            + R"(,"resourceIndex":)" + std::to_string(index) + R"(,"matrixIndex":0})";
    };
    for (int i = 0; i < 1000; ++i)
        add(0, i);
    for (int i = 0; i < 200; ++i)
        add(1, i);
    for (int i = 0; i < 12; ++i)
        add(6, i);
    return R"({"messageType":2,"resource":[)" + list + "]}";
}

std::string portResponse()
{
    std::string panels;
    for (int i = 0; i < KeyPanels; ++i)
        panels += (i ? "," : "") + std::string(R"({"keypanelIndex":)") + std::to_string(i) + R"(,"setupPageIndex":)"
            + std::to_string(i) + R"(,"configuredKeypanelType":201,"configuredUsage":)" + (i ? "2" : "1") + "}";
    return R"({"messageType":3,"responseId":100,"port":{"portIndex":0,"pageCount":4,)"
           R"("crossPointGains":[0,1,2,3],"partyLineGains":[0,1],"keyPanelInfo":[)"
        + panels + "]}}";
}

std::string setupPageResponse(int page)
{
    std::string keys;
    for (int k = 0; k < KeysPerPage; ++k) {
        std::string talk;
        for (int l = 0; l < TalkLevels; ++l)
            talk += (l ? "," : "") + std::string(R"({"levelIndex":)") + std::to_string(l)
                + R"(,"matrixIndex":0,"resourceType":)" + (l % 2 ? "1" : "0") + R"(,"resourceIndex":)"
                + std::to_string((page * KeysPerPage + k + l * 7) % 200) + "}";
        keys += (k ? "," : "") + std::string(R"({"keyIndex":)") + std::to_string(k) + R"(,"label":"K)"
            + std::to_string(k) + R"(","txAssignments":[)" + talk
            + R"(],"rxAssignments":[{"levelIndex":1,"matrixIndex":0,"resourceType":6,"resourceIndex":7}]})";
    }
    return R"({"messageType":7,"portIndex":0,"setupPageIndex":)" + std::to_string(page)
        + R"(,"responseId":100,"key":[)" + keys + "]}";
}

std::string keyPanelResponse(int index)
{
    return R"({"messageType":41,"responseId":100,"keyPanel":{"portIndex":0,"keyPanelIndex":)" + std::to_string(index)
        + R"(,"keyCount":16}})";
}

struct World {
    explicit World(BrimbleApiClient& api)
    {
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
        intercom->setKeyCountPerPage(KeysPerPage);
        intercom->setPortCount(1000);
        window = context.build<PortEditorViewModel>();
        window->setWidgetId(WidgetId);
        context.getByAlias<ApplicationState>(QStringLiteral("appState"))->portEditorViewModels()->append(window);
    }

    velmoclient::EntityContext context;
    velmoclient::ActionDispatcher dispatcher;
    std::unique_ptr<ApiActionHandler> responses;
    std::unique_ptr<PortEditorActionHandler> editor;
    QSharedPointer<PortEditorViewModel> window;
};

void BM_OpenPortOfFourKeypanelsOf64Keys(benchmark::State& state)
{
    app();
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    BrimbleApiClient api;
    std::vector<int> sent;
    api.setRequestSink([&sent](const BrimbleMessages::ZorvanMessage& m) {
        sent.push_back(static_cast<int>(m.GetMessageType()));
    });
    const auto matrices = actionOf(R"({"messageType":39,"matrix":[{"matrixIndex":0}]})");
    const auto resourceList = actionOf(resources());
    std::vector<std::function<void(velmoclient::ActionDispatcher&)>> answers = {actionOf(portResponse())};
    for (int i = 0; i < KeyPanels; ++i)
        answers.push_back(actionOf(setupPageResponse(i)));
    for (int i = 0; i < KeyPanels; ++i)
        answers.push_back(actionOf(keyPanelResponse(i)));
    for (const auto& answer : answers) {
        if (!answer) {
            state.SkipWithError("a response did not parse");
            return;
        }
    }
    int keys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>(api);
        matrices(world->dispatcher);
        resourceList(world->dispatcher);
        QCoreApplication::processEvents();
        world->dispatcher.dispatch(PortRequestAction{1, WidgetId});
        state.ResumeTiming();

        // Each answer arrives as its own event: queued list rebuilds run in between.
        for (const auto& answer : answers) {
            answer(world->dispatcher);
            QCoreApplication::processEvents();
        }

        state.PauseTiming();
        keys = 0;
        for (const auto& page : world->window->activePort()->setupPages()->list())
            keys += page->keyPanelKeys()->count();
        if (keys != KeyPanels * KeysPerPage || world->window->activeSetupPage()->keyPanelKeys()->count() != KeysPerPage) {
            state.SkipWithError(("the editor's keys were not filled: " + std::to_string(keys)).c_str());
            return;
        }
        world.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["keys"] = keys;
}
BENCHMARK(BM_OpenPortOfFourKeypanelsOf64Keys)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
