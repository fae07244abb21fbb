// The rows of the list areas (party lines, IFBs, special lists, IFB special
// lists, assignment groups) and of the intercom configuration.
#include "RequestDispatch.h"

namespace OrvelBridge {
namespace Requests {

using namespace BrimbleMessages;

namespace {

// The read's request line carries the index only for a single-entry read.
template <typename ListRequest>
void LogListRead(RequestContext& context, const ListRequest& request)
{
    if (request.GetRequestType() == BrimbleAPI::EditorRequestType::Single)
        context.Log().LogRequest(context.Type(), LogPair("Index", request.GetIndex().GetValue()));
    else
        context.Log().LogRequest(context.Type());
}

// An edit's response line: its result and the pending count of the entity.
template <typename Response>
void AnswerEdit(RequestContext& context, const std::unique_ptr<Response>& response, BrimbleAPI::ResourceType type,
                int index)
{
    if (!response)
        return;
    const auto* counter = response->GetChangeStatistics().FindResourceCounter(type, index);
    context.Answer(response, LogPair("Result", response->GetResult()),
                   LogPair("Changes", counter != nullptr ? counter->GetPendingChangeCount() : 0));
}

} // namespace

// ---- reads ----

void ProcessPartyLineRequest(RequestContext& context, PartyLineRequest& request)
{
    LogListRead(context, request);
    if (BrimbleClient* client = context.Client())
        context.Answer(client->GetBrimblePartyLineInterface().ProcessRequest(request));
}

void ProcessIFBRequest(RequestContext& context, IFBRequest& request)
{
    LogListRead(context, request);
    if (BrimbleClient* client = context.Client())
        context.Answer(client->GetBrimbleIFBInterface().ProcessRequest(request));
}

void ProcessSLRequest(RequestContext& context, SpecialListRequest& request)
{
    LogListRead(context, request);
    if (BrimbleClient* client = context.Client())
        context.Answer(client->GetBrimbleSpecialListInterface().ProcessRequest(request));
}

void ProcessIFBSLRequest(RequestContext& context, IFBSpecialListRequest& request)
{
    LogListRead(context, request);
    if (BrimbleClient* client = context.Client())
        context.Answer(client->GetBrimbleIFBSpecialListInterface().ProcessRequest(request));
}

void ProcessAssignmentGroupRequest(RequestContext& context, AssignmentGroupRequest& request)
{
    context.Log().LogRequest(context.Type(), LogPair("Index", request.GetIndex().GetValue()));
    if (BrimbleClient* client = context.Client())
        context.Answer(client->GetBrimbleAssignmentGroupInterface().ProcessRequest(request));
}

void ProcessConfigurationRequest(RequestContext& context, ZorvanMessage&)
{
    context.Log().LogRequest(context.Type());
    if (BrimbleClient* client = context.Client())
        context.Answer(client->GetBrimbleConfigurationInterface().ProcessRequest());
}

// ---- edits ----

void ProcessPartyLineChangeRequest(RequestContext& context, PartyLineChangeRequest& request)
{
    const int index = request.GetPartyLine().GetIndex();
    context.Log().LogRequest(context.Type(), LogPair("Index", index));
    if (BrimbleClient* client = context.Client())
        AnswerEdit(context, client->GetBrimblePartyLineInterface().ProcessRequest(request),
                   BrimbleAPI::ResourceType::PartyLine, index);
}

void ProcessIFBChangeRequest(RequestContext& context, IFBChangeRequest& request)
{
    const int index = request.GetIFB().GetIndex();
    context.Log().LogRequest(context.Type(), LogPair("Index", index));
    if (BrimbleClient* client = context.Client())
        AnswerEdit(context, client->GetBrimbleIFBInterface().ProcessRequest(request), BrimbleAPI::ResourceType::IFB,
                   index);
}

void ProcessSLChangeRequest(RequestContext& context, SpecialListChangeRequest& request)
{
    const int index = request.GetSpecialListMember().GetIndex();
    context.Log().LogRequest(context.Type(), LogPair("Index", index));
    if (BrimbleClient* client = context.Client())
        AnswerEdit(context, client->GetBrimbleSpecialListInterface().ProcessRequest(request),
                   BrimbleAPI::ResourceType::SpecialList, index);
}

void ProcessIFBSLChangeRequest(RequestContext& context, IFBSpecialListChangeRequest& request)
{
    const int index = request.GetIFBSpecialMember().GetIndex();
    context.Log().LogRequest(context.Type(), LogPair("Index", index));
    if (BrimbleClient* client = context.Client())
        AnswerEdit(context, client->GetBrimbleIFBSpecialListInterface().ProcessRequest(request),
                   BrimbleAPI::ResourceType::IFBSL, index);
}

void ProcessAssignmentGroupChangeRequest(RequestContext& context, AssignmentGroupChangeRequest& request)
{
    const int index = request.GetAssignmentGroup().GetIndex();
    context.Log().LogRequest(context.Type(), LogPair("Index", index));
    if (BrimbleClient* client = context.Client())
        AnswerEdit(context, client->GetBrimbleAssignmentGroupInterface().ProcessRequest(request),
                   BrimbleAPI::ResourceType::AGRP, index);
}

void ProcessConfigurationChangeRequest(RequestContext& context, ConfigurationChangeRequest& request)
{
    context.Log().LogRequest(context.Type());
    if (BrimbleClient* client = context.Client())
        context.Answer(client->GetBrimbleConfigurationInterface().ProcessRequest(request));
}

} // namespace Requests
} // namespace OrvelBridge
