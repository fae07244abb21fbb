/*
 * Clears the key assignment warnings in their view model, or tells the API client to send its
 * cached assignment.
 */
#include "handlers/listeditors/SpecialAssignmentActionHandler.h"

#include "api/BrimbleApiClient.h"

#include "SpecialAssignmentKeyChangeViewModel.h"

#include <velmoclient/EntityContext.h>

namespace zorvan_desktopclient {

SpecialAssignmentActionHandler::SpecialAssignmentActionHandler(ActionHandlerContext context) : context_(context) {}

void SpecialAssignmentActionHandler::process(const ClearWarningTypeAction&) const
{
    if (!context_.entityContext)
        return;
    auto* warnings = context_.entityContext->getByAlias<SpecialAssignmentKeyChangeViewModel>(
        QStringLiteral("specialAssignmentKeyChangeVm"));
    if (!warnings)
        return;
    // Both flags are cleared together, whichever was set, as the action's contents are not read.
    warnings->setIsTav4186Warning(false);
    warnings->setIsTrunkWarning(false);
}

void SpecialAssignmentActionHandler::process(const AssignSpecialKeyAction&) const
{
    // No argument is passed: what is sent comes from the client's cache, not from the action.
    if (context_.apiClient)
        context_.apiClient->SendSpecialAssignmentCache();
}

} // namespace zorvan_desktopclient
