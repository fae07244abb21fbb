// The settings cycle: the file's settings reach the entities at start-up and
// go back into the file at shut-down.

#include "AppFixture.h"

#include "services/ApplicationSettingsService.h"
#include "services/UserDataService.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace zorvan_desktopclient;

// Runs application settings through a real ApplicationActionHandler and checks the entities it
// updates, using a settings file in a temporary folder. A change reported by the service is
// dispatched through a private dispatcher to that handler, and the shutdown action takes the state
// back to the file. Tests can enter the cycle at either end: by writing JSON and opening it
// through the service, or by sending an action straight to the handler. Service, dispatcher and
// handler are members, so each test starts with its own set.
class SettingsCycleTest : public AppFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The path must be set before any helper runs, since reading and writing both ask the
        // service for its settings file path.
        service.SetApplicationSettingsPath(folder.path() + QLatin1Char('/'));
        // Without this connection, opening the file would never reach the handler, because the
        // service only emits a signal and the dispatcher does not know it.
        QObject::connect(&service, &ApplicationSettingsService::applicationSettingsChanged,
                         [this](const ApplicationSettingsService::ApplicationSettingsChangedAction& action) {
                             cycle.dispatch(action);
                         });
        // No bridge connection is opened here: the API client stays out.
        ActionHandlerContext settingsContext = handlerContext;
        // Changes the local copy only; the fixture's own handlerContext keeps its client.
        settingsContext.apiClient = nullptr;
        settingsContext.applicationSettingsService = &service;
        settingsContext.userDataService = &userData;
        cycleHandler = std::make_unique<ApplicationActionHandler>(settingsContext);
        // The dispatcher gets a raw pointer, while cycleHandler keeps ownership.
        cycle.registerHandler(cycleHandler.get());
    }

    // Drains the pending Qt events after dispatching, so that work the action queued on this
    // thread is done before the caller checks results.
    template <typename Action>
    void send(const Action& action)
    {
        cycle.dispatch(action);
        QCoreApplication::processEvents();
    }

    // Replaces the whole file. The local QFile closes on return, which flushes the JSON before the
    // service opens it. A failed open ends only this helper, not the calling test.
    void writeSettings(const QByteArray& json)
    {
        QFile file(service.settingsFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
    }
    // A missing file or invalid JSON yields an empty object, so callers see missing keys rather
    // than an error.
    QJsonObject readSettings() const
    {
        QFile file(service.settingsFilePath());
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }
    ApplicationSettings* settings() const { return alias<ApplicationSettings>("applicationSettings"); }

    QTemporaryDir folder;
    velmoclient::ActionDispatcher cycle;
    std::unique_ptr<ApplicationActionHandler> cycleHandler;
    ApplicationSettingsService service;
    UserDataService userData;
};

TEST_F(SettingsCycleTest, FileSettingsReachTheEntitiesAndGoBackUnchanged)
{
    // Enumerations are stored as numbers and timestamps as strings: 3 is expected back as
    // ALPHA_8U, type 14 as PLOVA, and "10" as the number 10.
    writeSettings(R"({"bridgeConnectionString":"127.0.0.1:7882","preferredAlphaLength":3,"startupLayout":"Studio",
        "isSortedByAlpha":true,"forceUpperCaseAlphasAscii":false,"defaultFileLocation":"/data/korb",
        "intercomConnectionHistory":[
          {"lastConnectionTimestamp":"30","intercomName":"A","connectionString":"10.0.0.1","intercomType":10,"intercomPortCount":64,"partnerConnectionString":"0.0.0.0"},
          {"lastConnectionTimestamp":"20","intercomName":"B","connectionString":"matrix-02","intercomType":14,"intercomPortCount":32,"partnerConnectionString":"10.0.0.9"},
          {"lastConnectionTimestamp":"10","intercomName":"C","connectionString":"10.0.0.3","intercomType":13,"intercomPortCount":16,"partnerConnectionString":"0.0.0.0"}]})");
    service.OpenApplicationSettings();
    QCoreApplication::processEvents();

    EXPECT_EQ(settings()->bridgeConnectionString(), QStringLiteral("127.0.0.1:7882"));
    EXPECT_EQ(settings()->preferredAlphaLength(), AlphaFormat::ALPHA_8U);
    EXPECT_EQ(app()->applicationAlphaLength(), AlphaFormat::ALPHA_8U);
    EXPECT_TRUE(settings()->isSortedByAlpha());
    EXPECT_FALSE(settings()->forceUpperCaseAlphasAscii());
    EXPECT_EQ(settings()->defaultFileLocation(), QStringLiteral("/data/korb"));
    // The start-up layout shows as loaded even though no such workspace exists.
    EXPECT_EQ(alias<WorkspaceSettings>("workspaceSettings")->loadedLayout(), QStringLiteral("Studio"));
    const auto& history = settings()->intercomConnectionHistoryEntrys()->list();
    // Stops the test here on a wrong count, since the indexed reads below need three entries.
    ASSERT_EQ(history.size(), 3);
    EXPECT_EQ(history[0]->intercomName(), QStringLiteral("A"));
    EXPECT_EQ(history[1]->connectionString(), QStringLiteral("matrix-02"));
    EXPECT_EQ(history[1]->intercomType(), IntercomDeviceType::PLOVA);
    EXPECT_EQ(history[2]->lastConnectionTimestamp(), 10u);

    // These two changes are made after loading, so finding them in the file proves that shutdown
    // writes current state and not just the text that was read.
    auto term = ResourceSearchTerm::build();
    term->setSearchTerm(QStringLiteral("STUDIO"));
    userData.AddResourceSearchTerm(term);
    settings()->setUseKeyPanelAlphaLength(false);

    send(Application_Hook_ShutdownAction{});

    const QJsonObject written = readSettings();
    const QJsonArray entries = written.value(QStringLiteral("intercomConnectionHistory")).toArray();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].toObject().value(QStringLiteral("intercomName")).toString(), QStringLiteral("A"));
    EXPECT_EQ(entries[1].toObject().value(QStringLiteral("partnerConnectionString")).toString(), QStringLiteral("10.0.0.9"));
    EXPECT_EQ(entries[2].toObject().value(QStringLiteral("intercomType")).toInt(), 13);
    EXPECT_EQ(written.value(QStringLiteral("preferredAlphaLength")).toInt(), 3);
    EXPECT_EQ(written.value(QStringLiteral("startupLayout")).toString(), QStringLiteral("Studio"));
    // The default of true makes a missing key fail the check; only a stored false passes.
    EXPECT_FALSE(written.value(QStringLiteral("useKeyPanelAlphaLength")).toBool(true));
    EXPECT_EQ(written.value(QStringLiteral("resourceSearchHistory")).toArray().last().toString(), QStringLiteral("STUDIO"));
}

TEST_F(SettingsCycleTest, AlphaFormatOutsideTheRangeFallsBackWithoutLosingTheOtherSettings)
{
    ApplicationSettingsService::ApplicationSettingsChangedAction action;
    // The cast forces 7 into the enumeration, and ALPHA_4 is expected in its place. The action
    // goes straight to the handler, so no file parsing is involved.
    action.preferredAlphaFormat = static_cast<ApplicationSettingsService::AlphaFormat>(7);
    action.startupLayout = QStringLiteral("Studio");
    action.isSortedByAlpha = true;
    send(action);

    EXPECT_EQ(settings()->preferredAlphaLength(), AlphaFormat::ALPHA_4);
    EXPECT_EQ(settings()->startupLayout(), QStringLiteral("Studio"));
    EXPECT_TRUE(settings()->isSortedByAlpha());
}

TEST_F(SettingsCycleTest, InvalidBridgeAddressOpensItsDialog)
{
    // The action is sent by hand, so this covers only the reaction to a rejected address, not the
    // check that rejects it. The text must reach the view state unaltered.
    send(ApplicationSettingsService::BridgeConnectionStringInvalidAction{QStringLiteral("300.1.1.1:x")});
    EXPECT_TRUE(vs()->isBridgeConnectionStringInvalidWindowVisible());
    EXPECT_EQ(vs()->bridgeConnectionInvalidString(), QStringLiteral("300.1.1.1:x"));
}
