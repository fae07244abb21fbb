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

bool IBrimbleClientInterface::KeptPending(const Client& source, Client::SetupChange kind, const char* what,
                                          Poco::LogStream& log) const
{
    const std::string why = source.WhyNotKept(kind);
    if (why.empty())
        return false;
    log.warning() << "  Error: " << what << " kept pending: " << why << "." << std::endl;
    BrimbleMessages::MessageResponse response;
    // Not an intercom's refusal: the edits never left, so the client has no
    // pending counts to read back.
    response.SetStatus(BrimbleAPI::MessageStatus::GeneralFailure);
    response.SetErrorMessage("Changes not applied: " + why + ". The edits are still pending.");
    _client->FireErrorEvent(response);
    return true;
}

} // namespace OrvelBridge
