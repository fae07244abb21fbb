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

#define ORVEL_PLAIN_ROW(type)                                      \
    void Process##type(RequestContext& context, ZorvanMessage&)    \
    {                                                              \
        context.Log().LogRequest(context.Type());                  \
        Unavailable(context);                                      \
    }
#undef ORVEL_PLAIN_ROW

// Rows with a request class but no request pairs.
#define ORVEL_UNPAIRED_ROW(type, request)                          \
    void Process##type(RequestContext& context, request&)          \
    {                                                              \
        context.Log().LogRequest(context.Type());                  \
        Unavailable(context);                                      \
    }
ORVEL_UNPAIRED_ROW(SaveFileRequest, SaveFileRequest)
ORVEL_UNPAIRED_ROW(MergeConfigurationFileRequest, MergeConfigurationFileRequest)
#undef ORVEL_UNPAIRED_ROW

// ---- edits ----

// ---- pending changes, files and subscriptions ----

void ProcessOpenFileRequest(RequestContext& context, OpenFileRequest& request)
{
    context.Log().LogRequest(context.Type(), LogPair("FileSize", request.GetData().size()));
    Unavailable(context);
}

} // namespace Requests
} // namespace OrvelBridge
