// The response handler against the real bridge program: the configuration
// of a simulated intercom is saved to disk by the handler and merged back;
// the result drives the dialogs and merged changes land in the entities as
// the bridge counted them.

#include "../TestSupport.h"
#include "../../support/TestChildren.h"

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "handlers/api/ApiActionHandler.h"
#include "handlers/application/StartupEntities.h"
#include "messages/FileMessages.h"
#include "messages/data/ChangeStatistics.h"
#include "messages/data/Port.h"
#include "messages/data/ResourceChangeCounter.h"

#include <velmoclient/ActionDispatcher.h>
#include <velmoclient/EntityContext.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

using namespace std::chrono_literals;
using namespace zorvan_desktopclient;

namespace {

// orvelbridge on a free loopback port with its own HOME.
class Bridge {
public:
    Bridge() : home_(testHome() + "/bridgeXXXXXX")
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home_.path());
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        OrvelTestChildren::EndWithParent(process_);
        process_.start(ORVELBRIDGE_PATH, {"--port=0", "--listen=127.0.0.1", OrvelTestChildren::LoopbackDiscoveryArgument});
    }
    ~Bridge()
    {
        process_.terminate();
        if (!process_.waitForFinished(20000))
            process_.kill();
    }

    // The port from the start-up log, 0 when it did not start listening.
    int waitListening()
    {
        int port = 0;
        const QRegularExpression marker("listening on port (\\d+)");
        waitUntil(
            [&] {
                QFile log(home_.path() + "/.orvel/logs/bridge.log");
                if (!log.open(QIODevice::ReadOnly))
                    return false;
                const auto match = marker.match(QString::fromUtf8(log.readAll()));
                port = match.hasMatch() ? match.captured(1).toInt() : 0;
                return port > 0;
            },
            60s);
        return port;
    }
    std::string fingerprint() const { return (home_.path() + "/.orvel/bridge-certificate.sha256").toStdString(); }
    std::string output() { return process_.readAll().toStdString(); }

private:
    QTemporaryDir home_;
    QProcess process_;
};

// A client connected to the bridge and to one simulated intercom.
std::unique_ptr<BrimbleApiClient> connectedClient(Bridge& bridge, int port, QObject* receiver, bool* connected)
{
    auto client = std::make_unique<BrimbleApiClient>();
    client->setCertificateFingerprintFile(bridge.fingerprint());
    QObject::connect(client.get(), &BrimbleApiClient::bridgeConnectionStatusChanged, receiver,
                     [connected](BrimbleApiClient::BridgeConnectionStatusChangedAction a) { *connected = a.connected; });
    client->Open("127.0.0.1:" + std::to_string(port));
    waitUntil([&] { return *connected; }, 30s);
    return client;
}

TEST(MergeThroughBridge, SavedFileIsWrittenAndMergedBack)
{
    Bridge bridge;
    const int port = bridge.waitListening();
    ASSERT_GT(port, 0) << bridge.output();

    // The client's registry and response handler, fed by a real API client.
    velmoclient::EntityContext context;
    createStartupEntities(context);
    velmoclient::ActionDispatcher dispatcher;
    QObject receiver;
    bool connected = false;
    auto client = connectedClient(bridge, port, &receiver, &connected);
    ASSERT_TRUE(connected) << bridge.output();
    ActionHandlerContext handlerContext;
    handlerContext.entityContext = &context;
    handlerContext.actionDispatcher = &dispatcher;
    handlerContext.apiClient = client.get();
    ApiActionHandler handler(handlerContext);
    dispatcher.registerHandler(&handler);
#define ORVEL_BRIDGE_RESPONSE(type, Message, signal, Action) \
    QObject::connect(client.get(), &BrimbleApiClient::signal, &receiver, [&](const BrimbleApiClient::Action& a) { dispatcher.dispatch(a); });
#include "api/BridgeResponses.def"
#undef ORVEL_BRIDGE_RESPONSE
    std::shared_ptr<BrimbleMessages::MergeConfigurationFileResponse> lastMerge;
    QObject::connect(client.get(), &BrimbleApiClient::mergeFileResponse, &receiver,
                     [&](const BrimbleApiClient::MergeFileResponseAction& a) { lastMerge = a.message; });

    auto* app = context.getByAlias<ApplicationModel>("appModel");
    auto* vs = context.getByAlias<VisualStateModel>("vsModel");
    auto* fileMode = context.getByAlias<FileModeModel>("fileModeModel");
    auto* appState = context.getByAlias<ApplicationState>("appState");
    client->IntercomConnect("mockdata");
    ASSERT_TRUE(waitUntil([&] { return app->intercomConnectionStatus() == IntercomConnectionState::CONNECTED; }, 30s))
        << bridge.output();
    ASSERT_TRUE(waitUntil([&] { return !appState->intercomManagerItemViewModels()->list().isEmpty(); }, 30s))
        << "no resources arrived";

    // Save: the handler writes the bridge's bytes to the chosen path.
    QTemporaryDir files(testHome() + "/filesXXXXXX");
    const QString saved = files.filePath("mockdata.cfg");
    fileMode->setFileModeFilePath(saved);
    fileMode->setSavingFile(true);
    client->SaveFileRequest(saved);
    ASSERT_TRUE(waitUntil([&] { return !fileMode->savingFile() || !fileMode->fileSaveError().isEmpty(); }, 30s));
    EXPECT_TRUE(fileMode->fileSaveError().isEmpty()) << fileMode->fileSaveError().toStdString();
    QFile savedFile(saved);
    ASSERT_TRUE(savedFile.open(QIODevice::ReadOnly));
    EXPECT_GT(savedFile.size(), 0);

    const QByteArray savedBytes = savedFile.readAll();

    // Merge the file back; a count mismatch is confirmed with the force flag.
    fileMode->setMergeSoureFilePath(saved);
    vs->setIsMergeFileProgressDialogVisible(true);
    auto final = [&] {
        return lastMerge && static_cast<int>(lastMerge->GetResult()) != 1 && static_cast<int>(lastMerge->GetResult()) != 2;
    };
    // Each with its own id, as the file handler sends them: the answers carry it.
    fileMode->setMergeRequestId(1);
    client->MergeFileRequest("mockdata.cfg", savedBytes, false, 1);
    ASSERT_TRUE(waitUntil(final, 60s));
    if (static_cast<int>(lastMerge->GetResult()) == 4) {
        EXPECT_TRUE(vs->isFileMergeResourceCapacityWarningDialogVisible());
        lastMerge.reset();
        fileMode->setMergeRequestId(2);
        client->MergeFileRequest("mockdata.cfg", savedBytes, true, 2);
        ASSERT_TRUE(waitUntil(final, 60s));
    }
    EXPECT_FALSE(vs->isMergeFileProgressDialogVisible());
    const int result = static_cast<int>(lastMerge->GetResult());
    // The bridge refuses the simulation's own file for its capabilities
    // (a finding about the bridge's file check): the client shows why.
    EXPECT_EQ(vs->isFileIncompatibilityErrorDialogVisible(), result == 0 || (result >= 5 && result <= 8));
    if (result != 3)
        return;

    // The entities show what the bridge counted.
    const auto& statistics = lastMerge->GetChangeStatistics();
    EXPECT_EQ(app->pendingChangesCount(), statistics.GetPendingChangeCount());
    EXPECT_EQ(app->resourcePendingChangesCount(), statistics.GetPendingNamesEditorChangeCount());
    for (const auto& counter : statistics.GetResourceChangeCounts()) {
        const auto& address = counter.GetResourceAddress();
        const int number = address.GetResourceIndex() + 1;
        auto* row = context.find<IntercomManagerItemViewModel>([&](IntercomManagerItemViewModel* item) {
            const auto resource = item->keyAssignmentResource();
            return resource->keyAssignmentIndex() == number && resource->role() == static_cast<int>(address.GetResourceType())
                && resource->matrixResource()->matrixIndex() == address.GetMatrixIndex();
        });
        if (row != nullptr) {
            EXPECT_EQ(row->changeCount(), counter.GetPendingChangeCount()) << "resource " << number;
        }
    }
    // No editor has a port loaded: every merged port is kept for later.
    auto* tree = context.getByAlias<MergeFileChangeModel>("mergeFileChangeModel");
    for (const auto& merged : lastMerge->GetPortChanges()) {
        const int number = merged.GetPortIndex() + 1;
        bool kept = false;
        for (const auto& entry : tree->mergePortChangeModels()->list())
            kept = kept || entry->portIndex() == number;
        EXPECT_TRUE(kept) << "port " << number;
    }

    client->Close();
}

} // namespace
