#include "actions/AppActions.h"

#include "app/ApplicationActions.h"
#include "app/SafeDispatch.h"

namespace zorvan_desktopclient {

AppActions::AppActions(const velmoclient::ActionDispatcher* dispatcher, QObject* parent)
    : QObject(parent), dispatcher_(dispatcher)
{
}

void AppActions::application_Hook_Initalize() const
{
    dispatchSafely(dispatcher_, Application_Hook_InitalizeAction{});
}

void AppActions::application_Hook_Shutdown() const
{
    dispatchSafely(dispatcher_, Application_Hook_ShutdownAction{});
}

} // namespace zorvan_desktopclient
