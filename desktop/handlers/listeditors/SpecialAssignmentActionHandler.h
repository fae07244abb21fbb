#pragma once

#include "actions/ActionValues.h"
#include "dispatch/ActionHandlerContext.h"

#include <velmoclient/ActionDispatcher.h>

namespace zorvan_desktopclient {

// The confirmation of a key assignment the bridge warned about (a trunk port,
// a TAV-4186 port): proceed resends the last key change with its force flag;
// the warnings are cleared when the dialog closes.
class SpecialAssignmentActionHandler
    : public velmoclient::ActionHandler<ClearWarningTypeAction>,
      public velmoclient::ActionHandler<AssignSpecialKeyAction> {
public:
    explicit SpecialAssignmentActionHandler(ActionHandlerContext context);

    void process(const ClearWarningTypeAction& action) const override;
    void process(const AssignSpecialKeyAction& action) const override;

private:
    ActionHandlerContext context_;
};

} // namespace zorvan_desktopclient
