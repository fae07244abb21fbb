#pragma once

#include "actions/ActionValues.h"
#include "api/BrimbleApiClient.h"
#include "dispatch/ActionHandlerContext.h"

#include <velmoclient/ActionDispatcher.h>

namespace zorvan_desktopclient {

// The frame set-up dialog: frame addresses, order, swaps, redundancy,
// fail-over, guards and the NAT flag sent as pending frame mapping changes;
// the test that gates Apply. Also drops the redundant frame warnings of an
// intercom that has been left.
class IntercomFrameSetupActionHandler
    : public velmoclient::ActionHandler<ChangeConnectionStringAction>,
      public velmoclient::ActionHandler<ReorderFramesAction>,
      public velmoclient::ActionHandler<SwapFramesAction>,
      public velmoclient::ActionHandler<ChangeRedundancyModeAction>,
      public velmoclient::ActionHandler<ChangeFailOverModeAction>,
      public velmoclient::ActionHandler<ChangeGuardAction>,
      public velmoclient::ActionHandler<ChangeIsBehindNatAction>,
      public velmoclient::ActionHandler<ClearFrameMappingChangesAction>,
      public velmoclient::ActionHandler<ApplyFrameMappingChangesAction>,
      public velmoclient::ActionHandler<CheckTestResultAction>,
      public velmoclient::ActionHandler<IntercomDisconnectAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::BridgeConnectionStatusChangedAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::ChangeResponseAction> {
public:
    explicit IntercomFrameSetupActionHandler(ActionHandlerContext context);

    void process(const ChangeConnectionStringAction& action) const override;
    void process(const ReorderFramesAction& action) const override;
    void process(const SwapFramesAction& action) const override;
    void process(const ChangeRedundancyModeAction& action) const override;
    void process(const ChangeFailOverModeAction& action) const override;
    void process(const ChangeGuardAction& action) const override;
    void process(const ChangeIsBehindNatAction& action) const override;
    void process(const ClearFrameMappingChangesAction& action) const override;
    void process(const ApplyFrameMappingChangesAction& action) const override;
    void process(const CheckTestResultAction& action) const override;
    // Registered after the application controller: these run after its teardown.
    void process(const IntercomDisconnectAction& action) const override;
    void process(const BrimbleApiClient::BridgeConnectionStatusChangedAction& action) const override;
    void process(const BrimbleApiClient::ChangeResponseAction& action) const override;

private:
    void clearWarningsOfLeftIntercom() const;

    ActionHandlerContext context_;
};

} // namespace zorvan_desktopclient
