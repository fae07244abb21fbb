// The rows answered by the per-area request handlers. Each writes its request
// line as the table of handled requests has it; a row whose area handler is
// not part of this build then logs that and sends nothing. When a handler
// lands, its row calls it and answers, for example:
//   context.Answer(client->GetBrimblePortInterface().ProcessRequest(request));
#include "RequestDispatch.h"

namespace OrvelBridge {
namespace Requests {

using namespace BrimbleMessages;

namespace {

// Request lines of the list reads: the index only for a single-entry read.
template <typename ListRequest>
void LogListRead(RequestContext& context, const ListRequest& request)
{
    if (request.GetRequestType() == BrimbleAPI::EditorRequestType::Single)
        context.Log().LogRequest(context.Type(), LogPair("Index", request.GetIndex().GetValue()));
    else
        context.Log().LogRequest(context.Type());
}

void Unavailable(RequestContext& context)
{
    if (context.Client() != nullptr)
        context.HandlerUnavailable();
}

} // namespace

// ---- reads ----

void ProcessResourceListRequest(RequestContext& context, ZorvanMessage&)
{
    context.Log().LogRequest(context.Type());
    Unavailable(context);
}

void ProcessMatrixListRequest(RequestContext& context, ZorvanMessage&)
{
    context.Log().LogRequest(context.Type());
    Unavailable(context);
}

void ProcessPartyLineRequest(RequestContext& context, PartyLineRequest& request)
{
    LogListRead(context, request);
    Unavailable(context);
}

void ProcessIFBRequest(RequestContext& context, IFBRequest& request)
{
    LogListRead(context, request);
    Unavailable(context);
}

void ProcessSLRequest(RequestContext& context, SpecialListRequest& request)
{
    LogListRead(context, request);
    Unavailable(context);
}

void ProcessIFBSLRequest(RequestContext& context, IFBSpecialListRequest& request)
{
    LogListRead(context, request);
    Unavailable(context);
}

void ProcessAssignmentGroupRequest(RequestContext& context, AssignmentGroupRequest& request)
{
    context.Log().LogRequest(context.Type(), LogPair("Index", request.GetIndex().GetValue()));
    Unavailable(context);
}

#define ORVEL_PLAIN_ROW(type)                                      \
    void Process##type(RequestContext& context, ZorvanMessage&)    \
    {                                                              \
        context.Log().LogRequest(context.Type());                  \
        Unavailable(context);                                      \
    }
ORVEL_PLAIN_ROW(ConfigurationRequest)
ORVEL_PLAIN_ROW(IntercomNameRequest)
ORVEL_PLAIN_ROW(FrameMappingRequest)
ORVEL_PLAIN_ROW(PortAllocationRequest)
ORVEL_PLAIN_ROW(FrameLicensingRequest)
ORVEL_PLAIN_ROW(ColorsRequest)
#undef ORVEL_PLAIN_ROW

// Rows with a request class but no request pairs.
#define ORVEL_UNPAIRED_ROW(type, request)                          \
    void Process##type(RequestContext& context, request&)          \
    {                                                              \
        context.Log().LogRequest(context.Type());                  \
        Unavailable(context);                                      \
    }
ORVEL_UNPAIRED_ROW(ResourceChangeRequest, ResourceChangeRequest)
ORVEL_UNPAIRED_ROW(ResourceResetRequest, ResourceResetRequest)
ORVEL_UNPAIRED_ROW(DuplicateAlphaCheckRequest, DuplicateAlphaCheckRequest)
ORVEL_UNPAIRED_ROW(ConfigurationChangeRequest, ConfigurationChangeRequest)
ORVEL_UNPAIRED_ROW(IntercomNameChangeRequest, IntercomNameChangeRequest)
ORVEL_UNPAIRED_ROW(FrameMappingChangeRequest, FrameMappingChangeRequest)
ORVEL_UNPAIRED_ROW(PortAllocationChangeRequest, PortAllocationChangeRequest)
ORVEL_UNPAIRED_ROW(ExportExcelRequest, ExportExcelRequest)
ORVEL_UNPAIRED_ROW(ImportExcelRequest, ImportExcelRequest)
#undef ORVEL_UNPAIRED_ROW

// ---- edits ----

void ProcessPartyLineChangeRequest(RequestContext& context, PartyLineChangeRequest& request)
{
    context.Log().LogRequest(context.Type(), LogPair("Index", request.GetPartyLine().GetIndex()));
    Unavailable(context);
}

void ProcessIFBChangeRequest(RequestContext& context, IFBChangeRequest& request)
{
    context.Log().LogRequest(context.Type(), LogPair("Index", request.GetIFB().GetIndex()));
    Unavailable(context);
}

void ProcessSLChangeRequest(RequestContext& context, SpecialListChangeRequest& request)
{
    context.Log().LogRequest(context.Type(), LogPair("Index", request.GetSpecialListMember().GetIndex()));
    Unavailable(context);
}

void ProcessIFBSLChangeRequest(RequestContext& context, IFBSpecialListChangeRequest& request)
{
    context.Log().LogRequest(context.Type(), LogPair("Index", request.GetIFBSpecialMember().GetIndex()));
    Unavailable(context);
}

void ProcessAssignmentGroupChangeRequest(RequestContext& context, AssignmentGroupChangeRequest& request)
{
    context.Log().LogRequest(context.Type(), LogPair("Index", request.GetAssignmentGroup().GetIndex()));
    Unavailable(context);
}

} // namespace Requests
} // namespace OrvelBridge
