#pragma once

#include "actions/ActionValues.h"
#include "api/BrimbleApiClient.h"
#include "dispatch/ActionHandlerContext.h"

#include <velmoclient/ActionDispatcher.h>

#include <vector>

namespace zorvan_desktopclient {

// The port allocation dialog: connection type, channel, cloud connection and
// reserve of a port sent as pending changes, apply and clear. Apply is
// offered only while the bridge's last table or answer has no blocking
// warning; an edit withdraws it until the answer arrives.
class PortAllocationActionHandler
    : public velmoclient::ActionHandler<ChangeConnectionTypeAction>,
      public velmoclient::ActionHandler<ChangeCloudConnectionTypeAction>,
      public velmoclient::ActionHandler<ChangeChannelAction>,
      public velmoclient::ActionHandler<ChangeReserveAction>,
      public velmoclient::ActionHandler<ApplyPortAllocationChangesAction>,
      public velmoclient::ActionHandler<ClearPortAllocationChangesAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::PortAllocationTableResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::PortAllocationChangeResponseAction> {
public:
    explicit PortAllocationActionHandler(ActionHandlerContext context);

    void process(const ChangeConnectionTypeAction& action) const override;
    void process(const ChangeCloudConnectionTypeAction& action) const override;
    void process(const ChangeChannelAction& action) const override;
    void process(const ChangeReserveAction& action) const override;
    void process(const ApplyPortAllocationChangesAction& action) const override;
    void process(const ClearPortAllocationChangesAction& action) const override;
    // Registered after the response handler, which fills the table first.
    void process(const BrimbleApiClient::PortAllocationTableResponseAction& action) const override;
    void process(const BrimbleApiClient::PortAllocationChangeResponseAction& action) const override;

    // The lowest of the 16 channels (0 to 15) not in `used`; -1 when all are.
    static int findMinimumUnallocated(const std::vector<int>& used);

private:
    void withdrawApply() const;
    void updateValidity() const;

    ActionHandlerContext context_;
};

} // namespace zorvan_desktopclient
