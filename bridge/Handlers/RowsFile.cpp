// The rows of the offline file requests; every one is answered.
#include "RequestDispatch.h"

#include "Handlers/BrimbleClientFileInterface.h"
#include "HeapPolicy.h"

#include <utility>
#include <vector>

namespace OrvelBridge {
namespace Requests {

using namespace BrimbleMessages;

void ProcessOpenFileRequest(RequestContext& context, OpenFileRequest& request)
{
    context.Log().LogRequest(context.Type(), LogPair("FileSize", request.GetData().size()));
    // An open frees the upload and, on a reopen, the previous model: that
    // heap goes back to the system when the build ends, or the bridge keeps
    // every model's peak.
    HeapPolicy::LargeBuild build(request.GetData().size());
    if (BrimbleClient* client = context.Client()) {
        auto response = client->GetBrimbleFileInterface().ProcessRequest(
            std::move(request), context.Settings().maximumFileSize);
        context.Answer(response, LogPair("Result", response->GetResult()));
    }
    std::vector<std::byte>().swap(request.GetData());
}

void ProcessSaveFileRequest(RequestContext& context, SaveFileRequest& request)
{
    context.Log().LogRequest(context.Type());
    BrimbleClient* client = context.Client();
    if (client == nullptr)
        return;
    // The file's data is taken in this turn; its serialisation and the
    // answer's text are made on the answer thread.
    BrimbleClientFileInterface::SaveData data = client->GetBrimbleFileInterface().TakeSave(request);
    if (!data.serialise) {
        context.Answer(data.response, LogPair("Result", data.response->GetResult()));
        return;
    }
    context.AnswerAside(std::move(data.response), std::move(data.serialise));
}

void ProcessMergeConfigurationFileRequest(RequestContext& context, MergeConfigurationFileRequest& request)
{
    context.Log().LogRequest(context.Type());
    if (BrimbleClient* client = context.Client()) {
        auto response = client->GetBrimbleFileInterface().ProcessRequest(request, context.Settings().maximumFileSize);
        context.Answer(response, LogPair("Result", response->GetResult()));
    }
}

} // namespace Requests
} // namespace OrvelBridge
