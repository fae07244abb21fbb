// A 2,400-port configuration file opened offline through the real
// orvelbridge program: from the file's open answer to the resource list fully
// built in the entities, on the GUI thread. The client's real ApiActionHandler
// takes the bridge's real answers; the requests it sends on the way (matrix
// list, colours, resource list) go to the bridge, and its answers come back
// as they would. Messages are parsed before they are dispatched (the
// connection thread does that in the program); what is timed is each handler
// call and the queued work (list rebuilds) after it. Goals: under 500 ms in
// all, no single handler call over 50 ms.
#include "BridgeProgram.h"

#include "ReceivedMessages.h"

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "handlers/api/ApiActionHandler.h"
#include "handlers/application/StartupEntities.h"
#include "messages/FileMessages.h"
#include "messages/MessageFactory.h"
#include "messages/MessageText.h"
#include "messages/MessageTypes.h"
#include "messages/Messages.h"

#include <velmoclient/ActionDispatcher.h>
#include <velmoclient/EntityContext.h>

#include <benchmark/benchmark.h>
#include <json/reader.h>

#include <QCoreApplication>
#include <QLoggingCategory>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

using namespace zorvan_desktopclient;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Ports = 2400;
constexpr int Lists = 100;

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "desktop_file_resources_benchmark";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    return application;
}

std::string readAll(const std::string& path)
{
    return BenchmarkBridge::ReadText(path);
}

// The large intercom's file, written by the bridge's file benchmark writer.
const std::string& fileBytes()
{
    static const std::string bytes = [] {
        const std::string path = "/tmp/orvel-benchmark-large-" + std::to_string(::getpid()) + ".korb";
        const std::string command = std::string(LARGE_FILE_WRITER) + " '" + path + "' " + std::to_string(Ports) + " "
            + std::to_string(Lists);
        if (std::system(command.c_str()) != 0)
            return std::string();
        std::string text = readAll(path);
        std::remove(path.c_str());
        return text;
    }();
    return bytes;
}

std::string openText()
{
    BrimbleMessages::OpenFileRequest request;
    request.SetRequestId(1);
    request.SetFilename("large.korb");
    const std::string& bytes = fileBytes();
    const auto* begin = reinterpret_cast<const std::byte*>(bytes.data());
    request.GetData().assign(begin, begin + bytes.size());
    return BrimbleMessages::ToCompactJson(request);
}

using benchmarks::actionOf;
using benchmarks::parse;

struct World {
    explicit World(BrimbleApiClient& api)
    {
        createStartupEntities(context);
        ActionHandlerContext handlers;
        handlers.entityContext = &context;
        handlers.actionDispatcher = &dispatcher;
        handlers.apiClient = &api;
        responses = std::make_unique<ApiActionHandler>(handlers);
        dispatcher.registerHandler(responses.get());
        // What the open action leaves behind before the request goes out.
        auto* files = context.getByAlias<FileModeModel>(QStringLiteral("fileModeModel"));
        files->setImportedFileString(QStringLiteral("large.korb"));
        files->setFileModeFilePath(QStringLiteral("/tmp/large.korb"));
        files->setOpeningFile(true);
    }

    int resources() { return context.getByAlias<ApplicationState>(QStringLiteral("appState"))->intercomManagerItemViewModels()->count(); }

    velmoclient::EntityContext context;
    velmoclient::ActionDispatcher dispatcher;
    std::unique_ptr<ApiActionHandler> responses;
};

double since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_FileOpenAnswerToResourceListBuilt(benchmark::State& state)
{
    app();
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    if (fileBytes().empty()) {
        state.SkipWithError("the large file was not written");
        return;
    }
    const std::string open = openText();
    BenchmarkBridge::Program program;
    const int port = program.WaitListening();
    if (port == 0) {
        state.SkipWithError("the bridge did not listen");
        return;
    }
    BenchmarkBridge::Connection connection(port);
    if (!connection.WaitOpen()) {
        state.SkipWithError("no bridge connection");
        return;
    }
    // The handler's requests go to the bridge as the connection would send them.
    BrimbleApiClient api;
    api.setRequestSink([&connection](const BrimbleMessages::ZorvanMessage& m) {
        connection.Send(BrimbleMessages::ToCompactJson(m));
    });

    double total = 0, longestCall = 0, longestQueued = 0, parsing = 0, calls = 0;
    int resources = 0;
    // Which message's handler call (and the queued work after it) took longest.
    BrimbleAPI::MessageTypes longestCallType = BrimbleAPI::MaxSize;
    BrimbleAPI::MessageTypes longestQueuedType = BrimbleAPI::MaxSize;
    for (auto _ : state) {
        auto world = std::make_unique<World>(api);
        QCoreApplication::processEvents();
        connection.Send(open);
        double gui = 0;
        bool opened = false;
        bool listed = false;
        while (!listed) {
            auto frame = connection.Next(std::chrono::seconds(120));
            if (!frame) {
                state.SkipWithError(opened ? "no resource list answer" : "no open answer");
                return;
            }
            const auto parsedAt = Clock::now();
            const auto message = parse(*frame);
            parsing += since(parsedAt);
            const auto action = actionOf(message);
            if (!action)
                continue;
            const int type = static_cast<int>(message->GetMessageType());
            if (type == BrimbleAPI::OpenFileResponse) {
                const int result = BenchmarkBridge::IntField(*frame, "transferRequestResult");
                if (result == 1) { // a transfer status update before the answer
                    action(world->dispatcher);
                    continue;
                }
                if (result != 2) {
                    state.SkipWithError(("the open failed with result " + std::to_string(result)).c_str());
                    return;
                }
                opened = true;
            }
            if (!opened)
                continue;
            const auto called = Clock::now();
            action(world->dispatcher);
            const double call = since(called);
            const auto queued = Clock::now();
            QCoreApplication::processEvents();
            const double rebuild = since(queued);
            gui += call + rebuild;
            if (call > longestCall) {
                longestCall = call;
                longestCallType = message->GetMessageType();
            }
            if (rebuild > longestQueued) {
                longestQueued = rebuild;
                longestQueuedType = message->GetMessageType();
            }
            calls += 1;
            listed = type == BrimbleAPI::ResourceListResponse;
        }
        resources = world->resources();
        if (resources < Ports) {
            state.SkipWithError(("the resource list holds " + std::to_string(resources) + " rows").c_str());
            return;
        }
        state.SetIterationTime(gui / 1000.0);
        total += gui;
        world.reset();
        QCoreApplication::processEvents();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["gui_thread_ms"] = total / n;
    state.counters["longest_handler_call_ms"] = longestCall;
    state.counters["longest_queued_work_ms"] = longestQueued;
    state.counters["handler_calls"] = calls / n;
    state.counters["parse_ms"] = parsing / n;
    state.counters["resources"] = resources;
    std::ostringstream label;
    label << "longest call: " << longestCallType << "; longest queued work after: " << longestQueuedType;
    state.SetLabel(label.str());
}
BENCHMARK(BM_FileOpenAnswerToResourceListBuilt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
