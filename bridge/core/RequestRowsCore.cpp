// The rows that the bridge core and the client object answer themselves.
#include "RequestDispatch.h"

#include "ProjectDefinitions.h"
#include "DiscoveryLink.h"

#include <Poco/LogStream.h>

namespace OrvelBridge {
namespace Requests {

using namespace BrimbleMessages;

void ProcessSetUsernameAuthorizationRequest(RequestContext& context, SetUsernameAuthorizationRequest& request)
{
    context.Log().LogRequest(context.Type());
    if (BrimbleClient* client = context.Client())
        client->ProcessSetUsername(request.GetUsername());
}

void ProcessLoginRequest(RequestContext& context, LoginRequest& request)
{
    context.Log().LogRequest(context.Type());
    if (BrimbleClient* client = context.Client())
        client->ProcessLogin(&request);
}

void ProcessSetIntercomRequest(RequestContext& context, SetIntercomRequest& request)
{
    context.Log().LogRequest(context.Type(), LogPair("Intercom", TextForLog(request.GetIntercomIP())));
    if (context.Client() != nullptr)
        context.Core().ProcessSetIntercom(context.Connection(), &request);
}

void ProcessDisconnectIntercom(RequestContext& context, ZorvanMessage&)
{
    context.Stream().information() << "Processing " << context.Type() << std::endl;
    if (BrimbleClient* client = context.Client()) {
        client->SetDataSource(nullptr);
        context.Stream().information() << "Finished setting intercom to null" << std::endl;
    }
}

void ProcessCancelOperation(RequestContext& context, ZorvanMessage&)
{
    // The cancellation itself happened on the websocket thread; here the
    // configuration is made ready to wait again. The data it holds stays
    // ready: a simulated intercom or a file never sends it again.
    if (BrimbleClient* client = context.Client())
        client->ResumeOperations();
}

void ProcessIntercomQueryStart(RequestContext& context, ZorvanMessage&)
{
    context.Log().LogRequest(context.Type());
    if (BrimbleClient* client = context.Client()) {
        client->SetDetectionActive(true);
        context.Core().GetDiscovery().Start();
    }
}

void ProcessIntercomQueryStop(RequestContext& context, ZorvanMessage&)
{
    context.Log().LogRequest(context.Type());
    if (BrimbleClient* client = context.Client()) {
        client->SetDetectionActive(false);
        context.Core().StopDetectionIfUnused();
    }
}

void ProcessNetworkAdaptersRequest(RequestContext& context, ZorvanMessage&)
{
    context.Log().LogRequest(context.Type());
    const auto& query = context.Core().GetOptions().queryAdapters;
    std::optional<std::map<std::string, std::string>> adapters =
        query ? query() : std::optional<std::map<std::string, std::string>>();
    NetworkAdaptersResponse response;
    if (adapters) {
        response.SetAdapters(*adapters);
    } else {
        // Listing the adapters is no reason to end the bridge.
        context.Stream().error() << "  Error: the network adapters could not be listed; answering with none"
                                 << std::endl;
    }
    context.Send(response);
}

void ProcessSetNetworkAdapter(RequestContext& context, SetNetworkAdapter& request)
{
    context.Log().LogRequest(context.Type(), LogPair("AdapterIP", request.GetAdapterIP()));
}

void ProcessRequestEndpointInformation(RequestContext& context, ZorvanMessage&)
{
    context.Log().LogRequest(context.Type());
    EndpointInformationResponse response;
    response.SetApplicationVersion(BRIDGE_VERSION);
    context.Send(response);
}

} // namespace Requests
} // namespace OrvelBridge
