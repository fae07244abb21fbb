// The rows of the frame mapping and port allocation areas.
#include "RequestDispatch.h"

namespace OrvelBridge {
namespace Requests {

using namespace BrimbleMessages;

void ProcessFrameMappingRequest(RequestContext& context, ZorvanMessage&)
{
    context.Log().LogRequest(context.Type());
    if (BrimbleClient* client = context.Client())
        context.Answer(client->GetBrimbleFrameMappingInterface().ProcessRequest());
}

void ProcessFrameMappingChangeRequest(RequestContext& context, FrameMappingChangeRequest& request)
{
    context.Log().LogRequest(context.Type());
    if (BrimbleClient* client = context.Client())
        context.Answer(client->GetBrimbleFrameMappingInterface().ProcessRequest(request));
}

void ProcessPortAllocationRequest(RequestContext& context, ZorvanMessage&)
{
    context.Log().LogRequest(context.Type());
    if (BrimbleClient* client = context.Client())
        context.Answer(client->GetBrimblePortAllocationInterface().ProcessRequest());
}

void ProcessPortAllocationChangeRequest(RequestContext& context, PortAllocationChangeRequest& request)
{
    context.Log().LogRequest(context.Type());
    if (BrimbleClient* client = context.Client())
        context.Answer(client->GetBrimblePortAllocationInterface().ProcessRequest(request));
}

} // namespace Requests
} // namespace OrvelBridge
