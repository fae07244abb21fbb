// The rows of resource names, matrices, the intercom name, colours and frame
// licences.
#include "RequestDispatch.h"

#include "Handlers/BrimbleClientColorInterface.h"
#include "Handlers/BrimbleClientIntercomNameInterface.h"
#include "Handlers/BrimbleClientLicenseInterface.h"
#include "Handlers/BrimbleClientMatrixResourceInterface.h"
#include "Handlers/BrimbleClientResourceInterface.h"

#include <Poco/LogStream.h>

namespace OrvelBridge {
namespace Requests {

using namespace BrimbleMessages;

namespace {

void AnswerResourceChange(RequestContext& context, const std::unique_ptr<ResourceChangeResponse>& response)
{
    if (!response)
        return;
    const Data::ChangeStatistics& statistics = response->GetChangeStatistics();
    context.Answer(response, LogPair("Result", response->GetResult()),
        LogPair("GlobalChanges", statistics.GetPendingChangeCount()),
        LogPair("AlphaEditorChanges", statistics.GetPendingNamesEditorChangeCount()));
}

} // namespace

void ProcessResourceListRequest(RequestContext& context, ZorvanMessage&)
{
    context.Log().LogRequest(context.Type());
    BrimbleClient* client = context.Client();
    if (client == nullptr)
        return;
    auto response = client->GetBrimbleResourceInterface().ProcessRequest(context.Settings().timeout);
    if (!response)
        return;
    context.Answer(response);
    client->AddFunctionDescriptionSubscription();
}

void ProcessMatrixListRequest(RequestContext& context, ZorvanMessage&)
{
    context.Log().LogRequest(context.Type());
    if (BrimbleClient* client = context.Client())
        context.Answer(client->GetBrimbleMatrixInterface().ProcessRequest());
}

void ProcessIntercomNameRequest(RequestContext& context, ZorvanMessage&)
{
    context.Log().LogRequest(context.Type());
    if (BrimbleClient* client = context.Client())
        context.Answer(client->GetBrimbleIntercomNameInterface().ProcessRequest());
}

void ProcessFrameLicensingRequest(RequestContext& context, ZorvanMessage&)
{
    context.Log().LogRequest(context.Type());
    if (BrimbleClient* client = context.Client())
        context.Answer(client->GetBrimbleLicenseInterface().ProcessRequest());
}

void ProcessColorsRequest(RequestContext& context, ZorvanMessage&)
{
    context.Log().LogRequest(context.Type());
    if (BrimbleClient* client = context.Client())
        context.Answer(client->GetBrimbleColorInterface().ProcessRequest());
}

void ProcessResourceChangeRequest(RequestContext& context, ResourceChangeRequest& request)
{
    context.Log().LogRequest(context.Type());
    if (BrimbleClient* client = context.Client())
        AnswerResourceChange(context, client->GetBrimbleResourceInterface().ProcessRequest(request));
}

void ProcessResourceResetRequest(RequestContext& context, ResourceResetRequest& request)
{
    context.Log().LogRequest(context.Type());
    if (BrimbleClient* client = context.Client())
        AnswerResourceChange(context, client->GetBrimbleResourceInterface().ProcessRequest(request));
}

void ProcessDuplicateAlphaCheckRequest(RequestContext& context, DuplicateAlphaCheckRequest& request)
{
    context.Log().LogRequest(context.Type());
    BrimbleClient* client = context.Client();
    if (client == nullptr)
        return;
    auto response = client->GetBrimbleResourceInterface().ProcessRequest(request);
    if (response)
        context.Answer(response, LogPair("Matches", response->GetDuplicateResources().size()));
}

void ProcessIntercomNameChangeRequest(RequestContext& context, IntercomNameChangeRequest& request)
{
    context.Log().LogRequest(context.Type());
    if (BrimbleClient* client = context.Client())
        context.Answer(client->GetBrimbleIntercomNameInterface().ProcessRequest(request));
}

void ProcessExportExcelRequest(RequestContext& context, ExportExcelRequest&)
{
    context.Log().LogRequest(context.Type());
    BrimbleClient* client = context.Client();
    if (client == nullptr)
        return;
    // The resources and the layout are taken in this turn; the workbook is
    // built and sent on the answer thread.
    BrimbleClientResourceInterface::ExportData data =
        client->GetBrimbleResourceInterface().TakeExport(context.Settings().timeout);
    if (!data.list) {
        context.Answer(data.response, LogPair("Result", data.response->GetResult()));
        return;
    }
    context.AnswerAside(std::move(data.response),
        [list = std::move(data.list), layout = data.layout](ExportExcelResponse& response) {
            BrimbleClientResourceInterface::BuildWorkbook(response, *list, layout);
        });
}

void ProcessImportExcelRequest(RequestContext& context, ImportExcelRequest& request)
{
    context.Log().LogRequest(context.Type());
    BrimbleClient* client = context.Client();
    if (client == nullptr)
        return;
    auto response = client->GetBrimbleResourceInterface().ProcessRequest(request, context.Settings().maximumFileSize);
    if (!response)
        return;
    // This row's response line names the request it answers.
    context.Stream().information() << "  Sending " << response->GetMessageType() << " (via ImportExcelRequest)"
                                   << context.Log().ElapsedSuffix() << std::endl;
    context.Send(*response);
}

} // namespace Requests
} // namespace OrvelBridge
