// The rows answered by the port, port status, pending-change and
// subscription handlers.
#include "RequestDispatch.h"

#include "messages/ChangeMessages.h"
#include "messages/KeyMessages.h"
#include "messages/LoginMessages.h"
#include "messages/PortMessages.h"

namespace OrvelBridge {
namespace Requests {

using namespace BrimbleMessages;

void ProcessPortRequest(RequestContext& context, PortRequest& request)
{
    context.Log().LogRequest(context.Type(), LogPair("Port", request.GetPortIndex()));
    if (BrimbleClient* client = context.Client())
        context.Answer(client->GetBrimblePortInterface().ProcessRequest(request));
}

void ProcessKeyPanelRequest(RequestContext& context, KeyPanelRequest& request)
{
    context.Log().LogRequest(context.Type(), LogPair("Port", request.GetPortIndex()),
        LogPair("KeypanelIndex", request.GetKeyPanelIndex()));
    if (BrimbleClient* client = context.Client())
        context.Answer(client->GetBrimblePortInterface().ProcessRequest(request));
}

void ProcessSetupPageRequest(RequestContext& context, SetupPageRequest& request)
{
    context.Log().LogRequest(context.Type(), LogPair("Port", request.GetPortIndex()),
        LogPair("Page", request.GetPageIndex()));
    if (BrimbleClient* client = context.Client())
        context.Answer(client->GetBrimblePortInterface().ProcessRequest(request));
}

void ProcessKeyPanelFirmwareRequest(RequestContext& context, ZorvanMessage&)
{
    context.Log().LogRequest(context.Type());
    if (BrimbleClient* client = context.Client())
        context.Answer(client->GetBrimblePortStatusInterface().ProcessRequest());
}

void ProcessKeyChangeRequest(RequestContext& context, KeyChangeRequest& request)
{
    context.Log().LogRequest(context.Type(), LogPair("Changes", request.GetKeyChanges().size()));
    if (BrimbleClient* client = context.Client()) {
        auto response = client->GetBrimblePortInterface().ProcessRequest(request);
        context.Answer(response, LogPair("Result", response->GetResult()),
            LogPair("Changes", response->GetPendingChangeCount()));
    }
}

void ProcessKeyActivityChangeRequest(RequestContext& context, KeyActivityChangeRequest& request)
{
    context.Log().LogRequest(context.Type(), LogPair("Port", request.GetPortIndex()),
        LogPair("Keypanel", request.GetKeyPanelIndex()), LogPair("Key", request.GetKeyIndex()));
    if (BrimbleClient* client = context.Client())
        context.Answer(client->GetBrimblePortInterface().ProcessRequest(request));
}

void ProcessPortChangeRequest(RequestContext& context, PortChangeRequest& request)
{
    context.Log().LogRequest(context.Type(), LogPair("Port", request.GetPort().GetPortIndex()));
    if (BrimbleClient* client = context.Client()) {
        auto response = client->GetBrimblePortInterface().ProcessRequest(request);
        context.Answer(response, LogPair("Result", response->GetResult()),
            LogPair("Changes", response->GetPendingPortChangeCount()));
    }
}

void ProcessChangeRequest(RequestContext& context, ChangeRequest& request)
{
    context.Log().LogRequest(context.Type(), LogPair("Type", request.GetType()));
    if (BrimbleClient* client = context.Client())
        context.Answer(client->GetBrimbleIntercomInterface().ProcessChangeRequest(request));
}

void ProcessPreviewChanges(RequestContext& context, ZorvanMessage&)
{
    context.Log().LogRequest(context.Type());
    if (BrimbleClient* client = context.Client())
        context.Answer(client->GetBrimbleIntercomInterface().ProcessPreviewChangesRequest());
}

void ProcessUndoRequest(RequestContext& context, ZorvanMessage&)
{
    context.Log().LogRequest(context.Type());
    if (BrimbleClient* client = context.Client())
        context.Answer(client->GetBrimbleIntercomInterface().ProcessUndoRequest());
}

void ProcessRedoRequest(RequestContext& context, ZorvanMessage&)
{
    context.Log().LogRequest(context.Type());
    if (BrimbleClient* client = context.Client())
        context.Answer(client->GetBrimbleIntercomInterface().ProcessRedoRequest());
}

void ProcessUnsubscribeRequest(RequestContext& context, UnsubscribeRequest& request)
{
    if (BrimbleClientSubscriptionInterface::UsesFunctionIndex(request.GetType()))
        context.Log().LogRequest(context.Type(), LogPair("View", request.GetType()), LogPair("Index", request.GetIndex()));
    else
        context.Log().LogRequest(context.Type(), LogPair("View", request.GetType()));
    if (BrimbleClient* client = context.Client())
        client->GetBrimbleSubscriptionInterface().ProcessRequest(request);
}

} // namespace Requests
} // namespace OrvelBridge
