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

#define ORVEL_PLAIN_ROW(type)                                      \
    void Process##type(RequestContext& context, ZorvanMessage&)    \
    {                                                              \
        context.Log().LogRequest(context.Type());                  \
        Unavailable(context);                                      \
    }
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
ORVEL_UNPAIRED_ROW(IntercomNameChangeRequest, IntercomNameChangeRequest)
ORVEL_UNPAIRED_ROW(FrameMappingChangeRequest, FrameMappingChangeRequest)
ORVEL_UNPAIRED_ROW(PortAllocationChangeRequest, PortAllocationChangeRequest)
ORVEL_UNPAIRED_ROW(ExportExcelRequest, ExportExcelRequest)
ORVEL_UNPAIRED_ROW(ImportExcelRequest, ImportExcelRequest)
#undef ORVEL_UNPAIRED_ROW

} // namespace Requests
} // namespace OrvelBridge
