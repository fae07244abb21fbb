#pragma once

#include "actions/ActionValues.h"
#include "dispatch/ActionHandlerContext.h"

#include <velmoclient/ActionDispatcher.h>

namespace zorvan_desktopclient {

// The intercom configuration dialogs: the client-side size preview, the
// resource counts and options sent as pending changes, the test that gates
// Apply, apply, clear and the frame licence request.
class IntercomConfigurationActionHandler
    : public velmoclient::ActionHandler<RequestFrameLicensesAction>,
      public velmoclient::ActionHandler<ResizeFrameCountAction>,
      public velmoclient::ActionHandler<ChangeIntercomTypeAction>,
      public velmoclient::ActionHandler<LoadLiveFramesAction>,
      public velmoclient::ActionHandler<ChangePartyLineCountAction>,
      public velmoclient::ActionHandler<ChangeIFBCountAction>,
      public velmoclient::ActionHandler<ChangeIFBSpecialListCountAction>,
      public velmoclient::ActionHandler<ChangeSpecialListCountAction>,
      public velmoclient::ActionHandler<ChangeGPIOutputCountAction>,
      public velmoclient::ActionHandler<ChangeISOCountAction>,
      public velmoclient::ActionHandler<ChangeAssignmentGroupCountAction>,
      public velmoclient::ActionHandler<ChangeUPLResourceCountAction>,
      public velmoclient::ActionHandler<ChangeUPLStatementCountAction>,
      public velmoclient::ActionHandler<ChangeAutoDialCountAction>,
      public velmoclient::ActionHandler<ChangeGPIInputCountAction>,
      public velmoclient::ActionHandler<ChangeInterpanelDimCountAction>,
      public velmoclient::ActionHandler<ChangeTAV4186CountAction>,
      public velmoclient::ActionHandler<SetKeysPerPortAction>,
      public velmoclient::ActionHandler<SetSetupPagesPerPortAction>,
      public velmoclient::ActionHandler<SetTalkLevelsAction>,
      public velmoclient::ActionHandler<SetMaximumIfbPriorityAction>,
      public velmoclient::ActionHandler<SetPanelsWithKeyLabelsAction>,
      public velmoclient::ActionHandler<SetKeyLabelsPerPanelAction>,
      public velmoclient::ActionHandler<SetPanelsWithRemoteGainsAction>,
      public velmoclient::ActionHandler<SetRemoteGainsPerPanelAction>,
      public velmoclient::ActionHandler<SetUseInputAlphasAction>,
      public velmoclient::ActionHandler<SetEnableUnicodeAlphasAction>,
      public velmoclient::ActionHandler<SetTalliesForTrunkAssignmentsAction>,
      public velmoclient::ActionHandler<SetTalliesForOffHookBraskAssignmentsAction>,
      public velmoclient::ActionHandler<SetTalliesForIndefiniteforPartyLinesAction>,
      public velmoclient::ActionHandler<SetTalliesForSnoopTalliesAction>,
      public velmoclient::ActionHandler<SetAutoListenFunctionsAllTalkLevelsAction>,
      public velmoclient::ActionHandler<SetForceAutonomousModeWhenNoAudioLinksUpAction>,
      public velmoclient::ActionHandler<SetAlwaysStackCallersInCallWaitingWindowAction>,
      public velmoclient::ActionHandler<ClearConfigurationChangesAction>,
      public velmoclient::ActionHandler<CheckIfValidAction>,
      public velmoclient::ActionHandler<ApplyConfigurationChangesAction>,
      public velmoclient::ActionHandler<ChangePortIndexAction> {
public:
    explicit IntercomConfigurationActionHandler(ActionHandlerContext context);

    void process(const RequestFrameLicensesAction& action) const override;
    void process(const ResizeFrameCountAction& action) const override;
    void process(const ChangeIntercomTypeAction& action) const override;
    void process(const LoadLiveFramesAction& action) const override;
    void process(const ChangePartyLineCountAction& action) const override;
    void process(const ChangeIFBCountAction& action) const override;
    void process(const ChangeIFBSpecialListCountAction& action) const override;
    void process(const ChangeSpecialListCountAction& action) const override;
    void process(const ChangeGPIOutputCountAction& action) const override;
    void process(const ChangeISOCountAction& action) const override;
    void process(const ChangeAssignmentGroupCountAction& action) const override;
    void process(const ChangeUPLResourceCountAction& action) const override;
    void process(const ChangeUPLStatementCountAction& action) const override;
    void process(const ChangeAutoDialCountAction& action) const override;
    void process(const ChangeGPIInputCountAction& action) const override;
    void process(const ChangeInterpanelDimCountAction& action) const override;
    void process(const ChangeTAV4186CountAction& action) const override;
    void process(const SetKeysPerPortAction& action) const override;
    void process(const SetSetupPagesPerPortAction& action) const override;
    void process(const SetTalkLevelsAction& action) const override;
    void process(const SetMaximumIfbPriorityAction& action) const override;
    void process(const SetPanelsWithKeyLabelsAction& action) const override;
    void process(const SetKeyLabelsPerPanelAction& action) const override;
    void process(const SetPanelsWithRemoteGainsAction& action) const override;
    void process(const SetRemoteGainsPerPanelAction& action) const override;
    void process(const SetUseInputAlphasAction& action) const override;
    void process(const SetEnableUnicodeAlphasAction& action) const override;
    void process(const SetTalliesForTrunkAssignmentsAction& action) const override;
    void process(const SetTalliesForOffHookBraskAssignmentsAction& action) const override;
    void process(const SetTalliesForIndefiniteforPartyLinesAction& action) const override;
    void process(const SetTalliesForSnoopTalliesAction& action) const override;
    void process(const SetAutoListenFunctionsAllTalkLevelsAction& action) const override;
    void process(const SetForceAutonomousModeWhenNoAudioLinksUpAction& action) const override;
    void process(const SetAlwaysStackCallersInCallWaitingWindowAction& action) const override;
    void process(const ClearConfigurationChangesAction& action) const override;
    void process(const CheckIfValidAction& action) const override;
    void process(const ApplyConfigurationChangesAction& action) const override;
    void process(const ChangePortIndexAction& action) const override;

private:
    ActionHandlerContext context_;
};

} // namespace zorvan_desktopclient
