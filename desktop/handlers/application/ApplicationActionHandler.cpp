/*
 * Carries the application settings between the settings service, the entities and the bridge
 * client. Start-up creates the entities and then has the settings opened; a settings-changed
 * action copies the values into the entities and opens the bridge connection with them. Shutdown
 * goes the other way: entity values into the service, then the save, then the client's close. The
 * constructor also prepares the timer that limits each wait of the connect sequence. Pointers from
 * the context and entities found by alias may be null, and the work that needs them is then
 * skipped.
 */
#include "handlers/application/ApplicationActionHandler.h"

#include "AllEntities.h"
#include "handlers/application/StartupEntities.h"
#include "services/KDDockWidgetService.h"
#include "services/UserDataService.h"

#include <velmoclient/EntityContext.h>

#include <QDebug>
#include <QTimer>

#include <stdexcept>

namespace zorvan_desktopclient {

AlphaFormat::Type AlphaFormat::fromValue(int value)
{
    // Spelled out instead of cast, so that a number outside the enum, such as 4, is refused and
    // not carried on as a format.
    switch (value) {
    case 0:
        return ALPHA_4;
    case 1:
        return ALPHA_6;
    case 2:
        return ALPHA_8;
    case 3:
        return ALPHA_8U;
    default:
        throw std::runtime_error("invalid value for int to AlphaFormat::Type conversion");
    }
}

namespace {

// One value for the whole program, set up on first use. A handler reads it once in its
// constructor, so a later change does not reach handlers that already exist.
std::chrono::milliseconds& connectAnswerTimeoutOfNewHandlers()
{
    static std::chrono::milliseconds timeout = ApplicationActionHandler::ConnectAnswerTimeout;
    return timeout;
}

} // namespace

ApplicationActionHandler::ApplicationActionHandler(ActionHandlerContext context)
    : context_(context), connectAnswerTimer_(std::make_unique<QTimer>())
{
    // One time-out for each start: a step that is to be waited for has to start the timer again.
    connectAnswerTimer_->setSingleShot(true);
    connectAnswerTimer_->setInterval(connectAnswerTimeoutOfNewHandlers());
    // The timer is its own context object and belongs to this handler, so the connection ends with
    // the timer and the captured this is not used after the handler is gone.
    QObject::connect(connectAnswerTimer_.get(), &QTimer::timeout, connectAnswerTimer_.get(),
                     [this] { connectStepTimedOut(); });
}

// Defined here because the header only declares QTimer, and unique_ptr needs the full type to
// delete it.
ApplicationActionHandler::~ApplicationActionHandler() = default;

void ApplicationActionHandler::setConnectAnswerTimeout(std::chrono::milliseconds timeout)
{
    connectAnswerTimer_->setInterval(timeout);
}

void ApplicationActionHandler::setConnectAnswerTimeoutOfNewHandlers(std::chrono::milliseconds timeout)
{
    connectAnswerTimeoutOfNewHandlers() = timeout;
}

void ApplicationActionHandler::process(const Application_Hook_InitalizeAction&) const
{
    // Every alias exists before the settings are applied and any document loads.
    if (context_.entityContext)
        createStartupEntities(*context_.entityContext);
    if (context_.applicationSettingsService)
        context_.applicationSettingsService->OpenApplicationSettings();
    if (context_.dockWidgetService)
        context_.dockWidgetService->ReadWorkspaceFileDirectory();
}

// The values must be copied into the service before the save, and the client is closed last.
void ApplicationActionHandler::process(const Application_Hook_ShutdownAction&) const
{
    ApplicationSettingsService* service = context_.applicationSettingsService;
    auto* settings = context_.entityContext
        ? context_.entityContext->getByAlias<ApplicationSettings>(QStringLiteral("applicationSettings"))
        : nullptr;
    // Without the settings entity nothing is copied, and the save below writes what the service
    // already holds.
    if (service && settings) {
        // The entities and the service each have their own enum, so the value crosses as an int.
        // Both must keep the same numbering, which fromValue reads back as 0 to 3.
        service->SetPreferredAlphaFormat(
            static_cast<ApplicationSettingsService::AlphaFormat>(static_cast<int>(settings->preferredAlphaLength())));
        service->SetIsSortedByAlpha(settings->isSortedByAlpha());
        // Without the user data service the search terms the service holds are left alone.
        if (context_.userDataService)
            service->SetResourceSearchTerms(context_.userDataService->ToStringList());
        service->SetUseKeyPanelAlphaLength(settings->useKeyPanelAlphaLength());
        service->SetForceUpperCaseAlphasAscii(settings->forceUpperCaseAlphasAscii());
        service->SetForceUpperCaseAlphasUnicode(settings->forceUpperCaseAlphasUnicode());
        service->SetStartupLayout(settings->startupLayout());
        service->SetDefaultFileLocation(settings->defaultFileLocation());

        // Built afresh and handed over as a whole, so the service's list is set from what the
        // entity list holds now.
        QList<ApplicationSettingsService::IntercomConnectionHistoryEntry> history;
        for (const auto& entity : settings->intercomConnectionHistoryEntrys()->list()) {
            if (!entity)
                continue;
            ApplicationSettingsService::IntercomConnectionHistoryEntry entry;
            entry.lastConnectionTimestamp = entity->lastConnectionTimestamp();
            entry.intercomName = entity->intercomName();
            entry.connectionString = entity->connectionString();
            entry.intercomType = static_cast<std::int32_t>(entity->intercomType());
            entry.intercomPortCount = entity->intercomPortCount();
            entry.partnerConnectionString = entity->partnerConnectionString();
            history.append(entry);
        }
        service->SetConnectionHistoryList(history);
    }
    // Whatever the save reports, the bridge connection is closed (within a bound).
    if (service)
        service->SaveApplicationSettings();
    if (context_.apiClient)
        context_.apiClient->Close();
}

// Fills the entities first and opens the bridge last, so the connection starts with the settings
// already in place.
void ApplicationActionHandler::process(const ApplicationSettingsService::ApplicationSettingsChangedAction& action) const
{
    qDebug() << "Application Settings Changed";
    velmoclient::EntityContext* entities = context_.entityContext;
    auto* settings = entities ? entities->getByAlias<ApplicationSettings>(QStringLiteral("applicationSettings")) : nullptr;
    if (settings) {
        settings->setBridgeConnectionString(action.bridgeConnectionString);
        AlphaFormat::Type alpha = AlphaFormat::ALPHA_4;
        try {
            // A value of 2 gives ALPHA_8. A value of 7 throws before the assignment, so alpha
            // keeps the ALPHA_4 it started with.
            alpha = AlphaFormat::fromValue(static_cast<int>(action.preferredAlphaFormat));
        } catch (const std::runtime_error& error) {
            // The other settings still apply; the length falls back to the shortest.
            qWarning() << error.what() << static_cast<int>(action.preferredAlphaFormat) << "- using ALPHA_4";
        }
        settings->setPreferredAlphaLength(alpha);
        settings->setIsSortedByAlpha(action.isSortedByAlpha);
        settings->setUseKeyPanelAlphaLength(action.useKeyPanelAlphaLength);
        settings->setForceUpperCaseAlphasAscii(action.forceUpperCaseAlphasAscii);
        settings->setForceUpperCaseAlphasUnicode(action.forceUpperCaseAlphasUnicode);
        settings->setStartupLayout(action.startupLayout);
        settings->setDefaultFileLocation(action.defaultFileLocation);

        auto* list = settings->intercomConnectionHistoryEntrys();
        for (const auto& entry : action.connectionHistory) {
            // Each entry becomes an entity of its own, filled before it is appended, so whoever
            // watches the list does not meet an empty entry.
            auto entity = entities->build<IntercomConnectionHistoryEntry>();
            entity->setLastConnectionTimestamp(entry.lastConnectionTimestamp);
            entity->setIntercomName(entry.intercomName);
            entity->setConnectionString(entry.connectionString);
            entity->setIntercomType(entry.intercomType);
            entity->setIntercomPortCount(entry.intercomPortCount);
            entity->setPartnerConnectionString(entry.partnerConnectionString);
            list->append(entity);
        }
        // Read back from the entity and not from the action, so the application gets the fallback
        // length too when the stored value was invalid. This has to stay after
        // setPreferredAlphaLength.
        if (auto* app = entities->getByAlias<ApplicationModel>(QStringLiteral("appModel")))
            app->setApplicationAlphaLength(settings->preferredAlphaLength());
        if (auto* workspaces = entities->getByAlias<WorkspaceSettings>(QStringLiteral("workspaceSettings")))
            workspaces->setLoadedLayout(action.startupLayout);
    }
    // Runs even without a settings entity; the connection string then comes straight from the
    // action.
    if (context_.apiClient) {
        const QString endpoint = settings ? settings->bridgeConnectionString() : action.bridgeConnectionString;
        // The client takes a std::string, and the endpoint is passed to it as UTF-8 bytes.
        context_.apiClient->Open(endpoint.toUtf8().toStdString());
    }
}

// Only shows the window with the refused string; no connection is tried from here.
void ApplicationActionHandler::process(const ApplicationSettingsService::BridgeConnectionStringInvalidAction& action) const
{
    auto* vs = context_.entityContext
        ? context_.entityContext->getByAlias<VisualStateModel>(QStringLiteral("vsModel"))
        : nullptr;
    if (!vs)
        return;
    vs->setIsBridgeConnectionStringInvalidWindowVisible(true);
    vs->setBridgeConnectionInvalidString(action.connectionString);
}

// Copies the flag both ways, so an action with false takes back an earlier closing state.
void ApplicationActionHandler::process(const IsApplicationClosingAction& action) const
{
    auto* app = context_.entityContext
        ? context_.entityContext->getByAlias<ApplicationModel>(QStringLiteral("appModel"))
        : nullptr;
    if (app)
        app->setIsClosing(action.bIsClosing);
}

} // namespace zorvan_desktopclient
