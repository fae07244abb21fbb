#pragma once

// The client's entities with the start-up singletons, the response handler and
// the keypanel editor's handler registered with a dispatcher, a connected
// intercom and one keypanel editor window: what the benchmarks of answers
// handled on the GUI thread start from.

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "handlers/api/ApiActionHandler.h"
#include "handlers/application/StartupEntities.h"
#include "handlers/porteditor/PortEditorActionHandler.h"

#include <velmoclient/ActionDispatcher.h>
#include <velmoclient/EntityContext.h>

#include <memory>

namespace benchmarks {

struct HandlerWorld {
    HandlerWorld(zorvan_desktopclient::BrimbleApiClient& api, int widgetId)
    {
        using namespace zorvan_desktopclient;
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
        intercom()->setIntercomStatus(IntercomStatusState::CONNECTED);
        window = context.build<PortEditorViewModel>();
        window->setWidgetId(widgetId);
        context.getByAlias<ApplicationState>(QStringLiteral("appState"))->portEditorViewModels()->append(window);
    }

    zorvan_desktopclient::IntercomDevice* intercom()
    {
        return context.getByAlias<zorvan_desktopclient::IntercomDevice>(QStringLiteral("activeIntercom"));
    }

    velmoclient::EntityContext context;
    velmoclient::ActionDispatcher dispatcher;
    std::unique_ptr<zorvan_desktopclient::ApiActionHandler> responses;
    std::unique_ptr<zorvan_desktopclient::PortEditorActionHandler> editor;
    QSharedPointer<zorvan_desktopclient::PortEditorViewModel> window;
};

} // namespace benchmarks
