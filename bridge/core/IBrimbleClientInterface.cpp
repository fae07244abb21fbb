#include "IBrimbleClientInterface.h"

#include "BrimbleClient.h"

#include "messages/LoginMessages.h"

namespace OrvelBridge {

Model::IntercomConfiguration* IBrimbleClientInterface::GetConfig() const
{
    return _client->GetConfig();
}

ActionTracker& IBrimbleClientInterface::GetActionTracker() const
{
    return _client->GetActionTracker();
}

void IBrimbleClientInterface::SendTimeoutError() const
{
    BrimbleMessages::MessageResponse response;
    response.SetStatus(BrimbleAPI::MessageStatus::NetworkTimeout);
    response.SetErrorMessage("Connection issues, timeout reached.");
    _client->FireErrorEvent(response);
}

void IBrimbleClientInterface::SendNotAppliedError(const std::string& why) const
{
    BrimbleMessages::MessageResponse response;
    // Not an intercom's refusal: the edits never left, so the client has no
    // pending counts to read back.
    response.SetStatus(BrimbleAPI::MessageStatus::GeneralFailure);
    response.SetErrorMessage("Changes not applied: " + why + ". The edits are still pending.");
    _client->FireErrorEvent(response);
}

} // namespace OrvelBridge
