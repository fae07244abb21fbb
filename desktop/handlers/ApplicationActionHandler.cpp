/*
 * Drives the application's life cycle through the services in its context. Start-up builds the
 * entities, then opens the settings and reads the workspaces; a settings change opens the bridge
 * connection, and the connection's state is copied to the application model. Start-up and shutdown
 * test each service on its own, so a missing one skips only its own step.
 */
#include "handlers/ApplicationActionHandler.h"

#include "handlers/StartupEntities.h"

#include "AllEntities.h"

#include "messages/IntercomMessages.h"
#include "services/KDDockWidgetService.h"

#include <velmoclient/EntityContext.h>

#include <QDebug>

namespace zorvan_desktopclient {

ApplicationActionHandler::ApplicationActionHandler(ActionHandlerContext context) : context_(context) {}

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

// The settings are saved before the connection is closed, so saving does not wait for the client.
void ApplicationActionHandler::process(const Application_Hook_ShutdownAction&) const
{
    if (context_.applicationSettingsService)
        context_.applicationSettingsService->SaveApplicationSettings();
    if (context_.apiClient)
        context_.apiClient->Close();
}

// Runs for every settings change, and passes on the connection string as UTF-8.
void ApplicationActionHandler::process(const ApplicationSettingsService::ApplicationSettingsChangedAction& action) const
{
    if (context_.apiClient)
        context_.apiClient->Open(action.bridgeConnectionString.toStdString());
}

void ApplicationActionHandler::process(const BrimbleApiClient::BridgeConnectionStatusChangedAction& action) const
{
    qInfo() << "Bridge connection" << (action.connected ? "open" : "closed");
    // Without the application model the new state is only logged.
    if (auto* app = context_.entityContext->getByAlias<ApplicationModel>("appModel"))
        app->setBridgeConnectionStatus(action.connected ? BridgeConnectionState::CONNECTED
                                                        : BridgeConnectionState::DISCONNECTED);
}

// Changes no entity; an action without a message leaves no trace in the log.
void ApplicationActionHandler::process(const BrimbleApiClient::IntercomConnectionStatusChangedAction& action) const
{
    if (action.message)
        qInfo() << "Intercom connection status changed";
}

} // namespace zorvan_desktopclient
