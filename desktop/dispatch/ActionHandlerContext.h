#pragma once

namespace velmoclient {
class ActionDispatcher;
class EntityContext;
} // namespace velmoclient

namespace zorvan_desktopclient {

class ApplicationSettingsService;
class BrimbleApiClient;
class KDDockWidgetService;
class TranslationService;
class UserDataService;

// What every action handler may use; none of it is owned. All seven outlive
// the handlers' use of them (the dispatcher goes first).
struct ActionHandlerContext {
    velmoclient::EntityContext* entityContext = nullptr;
    velmoclient::ActionDispatcher* actionDispatcher = nullptr;
    BrimbleApiClient* apiClient = nullptr;
    TranslationService* translationService = nullptr;
    ApplicationSettingsService* applicationSettingsService = nullptr;
    UserDataService* userDataService = nullptr;
    KDDockWidgetService* dockWidgetService = nullptr;
};

} // namespace zorvan_desktopclient
