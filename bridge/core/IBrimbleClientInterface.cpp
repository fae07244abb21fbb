#include "IBrimbleClientInterface.h"

#include "BrimbleClient.h"

#include "messages/LoginMessages.h"

#include <Poco/LogStream.h>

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

} // namespace OrvelBridge
