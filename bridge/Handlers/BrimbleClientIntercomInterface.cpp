/*
 * Carries out requests that concern the intercom as a whole: applying or clearing pending edits,
 * previewing them, undo, redo and cancelling. ProcessChangeRequest is the entry for apply and
 * clear; it picks one by the request's type, hands the request to the area handlers in a fixed
 * order and then reports what is still pending. An apply ends at the data source, which receives a
 * snapshot of the edits taken before the areas ran. The handlers share the client's configuration
 * and action tracker, and an apply resets the tracker while a clear leaves it alone.
 */
#include "Handlers/BrimbleClientIntercomInterface.h"

#include "ActionTracker.h"
#include "BrimbleClient.h"
#include "Handlers/BrimbleClientIntercomNameInterface.h"
#include "Handlers/BrimbleClientResourceInterface.h"
#include "Client.h"
#include "ClientModelLink.h"
#include "Model/IntercomConfiguration.h"
#include "Utility/BrimbleChangeStatisticsGenerator.h"
#include "Utility/PreviewChangeItem.h"

#include "messages/ChangeMessages.h"
#include "messages/LoginMessages.h"

#include <Poco/LogStream.h>

#include <vector>

namespace OrvelBridge {

using namespace BrimbleMessages;

BrimbleClientIntercomInterface::BrimbleClientIntercomInterface(BrimbleClient* client)
    : IBrimbleClientInterface(client), PocoLogger("Orvel.Bridge")
{
}

// The status starts as Unknown and stays so without a configuration or with a type outside 0 to
// 15. In the latter case the change counts are still filled in.
std::unique_ptr<ChangeResponse> BrimbleClientIntercomInterface::ProcessChangeRequest(const ChangeRequest& request)
{
    auto response = std::make_unique<ChangeResponse>(request);
    response->SetStatus(BrimbleAPI::MessageStatus::Unknown);
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr) {
        GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        return response;
    }
    const int type = static_cast<int>(request.GetType());
    if (type >= 0 && type <= 15) {
        // Even types apply and odd types clear: 14 applies the frame mapping edits and 15 clears
        // them.
        const bool apply = type % 2 == 0;
        const std::shared_ptr<Client> source = GetBrimbleClient()->GetDataSource();
        const auto* session = dynamic_cast<const IntercomSessionSource*>(source.get());
        // Only an apply to an intercom session needs the connection. A clear works on pending
        // edits alone, and other kinds of source, or none, are not held back by this test.
        if (apply && session != nullptr &&
            session->GetConnectionState() != IntercomSessionSource::ConnectionState::Connected) {
            // Handing edits to a session that cannot send them would drop them.
            GetLogStream().warning() << "  Error: Intercom not connected; pending changes kept." << std::endl;
            response->SetStatus(BrimbleAPI::MessageStatus::NetworkFailure);
        } else {
            // Success is set first and replaced only if an area reports that edits stayed pending.
            response->SetStatus(BrimbleAPI::MessageStatus::Success);
            if (apply && !ProcessApplyChangesRequest(response->GetChangeStatistics(), request))
                response->SetStatus(BrimbleAPI::MessageStatus::GeneralFailure);
            else if (!apply)
                ProcessClearChangesRequest(response->GetChangeStatistics(), request);
        }
    }
    std::vector<PreviewChangeItem> items;
    // The list is generated after the apply or clear, so the counts show what is pending now, also
    // after a failure or a refused apply.
    config->GenerateChangeList(items);
    BrimbleChangeStatisticsGenerator::Populate(response->GetChangeStatistics(), items);
    return response;
}

bool BrimbleClientIntercomInterface::ProcessApplyChangesRequest(Data::ChangeStatistics& statistics,
                                                                const ChangeRequest& request)
{
    BrimbleClient& client = *GetBrimbleClient();
    // Holding the shared pointer keeps the source alive until the end of the apply, even if the
    // client is given another source meanwhile.
    const std::shared_ptr<Client> source = client.GetDataSource();
    // A matrix may refuse the batch later: the edits as they are now come
    // back then as this connection's pending edits.
    std::shared_ptr<const Model::IntercomConfiguration> edits;
    // The snapshot must be taken before the first area runs, since applying changes what is
    // pending. For a source that is not an intercom session it stays null, and ApplyChangesOf is
    // called with null.
    if (dynamic_cast<IntercomSessionSource*>(source.get()) != nullptr) {
        if (const Model::IntercomConfiguration* config = GetConfig())
            edits = ModelLink::SnapshotEdits(*config);
    }
    // Each area takes part by the request's type; the order is fixed.
    // 1. resources and names:
    client.GetBrimbleResourceInterface().ProcessApplyChangesRequest(statistics, request);
    client.GetBrimblePortInterface().ProcessApplyChangesRequest(statistics, request);
    // 3.-7. lists (they, frame mapping and port allocation say when edits
    // stayed pending):
    bool applied = client.GetBrimblePartyLineInterface().ProcessApplyChangesRequest(statistics, request);
    // The call stands to the left of "&& applied" on purpose. The other way round, a false result
    // from an earlier area would short-circuit and the later areas would not be applied. If party
    // lines report false, IFBs still run and the final result is still false.
    applied = client.GetBrimbleSpecialListInterface().ProcessApplyChangesRequest(statistics, request) && applied;
    applied = client.GetBrimbleIFBInterface().ProcessApplyChangesRequest(statistics, request) && applied;
    applied = client.GetBrimbleIFBSpecialListInterface().ProcessApplyChangesRequest(statistics, request) && applied;
    applied = client.GetBrimbleAssignmentGroupInterface().ProcessApplyChangesRequest(statistics, request) && applied;
    // 8. intercom name:
    applied = client.GetBrimbleIntercomNameInterface().ProcessApplyChangesRequest(request) && applied;
    // 9. frame mapping:
    applied = client.GetBrimbleFrameMappingInterface().ProcessApplyChangesRequest(request) && applied;
    // 10. port allocation:
    applied = client.GetBrimblePortAllocationInterface().ProcessApplyChangesRequest(request) && applied;
    // 11. intercom configuration:
    applied = client.GetBrimbleConfigurationInterface().ProcessApplyChangesRequest(request) && applied;
    // Comes after the last area, so the source is handed the outcome of the whole apply. The
    // questions about what was lost or discarded refer to this apply and must follow it.
    if (source) {
        source->ApplyChangesOf(std::move(edits));
        // Applied, but not all of it will last: the user is told, the apply
        // still answers success (the edits are in the configuration). A
        // message of success with its text is a notice; only what failed to
        // keep what the user applied is told as a failure.
        const std::string lost = source->WhatLastApplyDidNotKeep();
        if (!lost.empty()) {
            const bool failed = source->LastApplyFailedToKeep();
            GetLogStream().warning() << "  " << (failed ? "Error: " : "Warning: ") << lost << "." << std::endl;
            BrimbleMessages::MessageResponse message;
            message.SetStatus(failed ? BrimbleAPI::MessageStatus::GeneralFailure : BrimbleAPI::MessageStatus::Success);
            message.SetErrorMessage("Changes applied, but " + lost + ".");
            client.FireErrorEvent(message);
        }
        // Asked separately from the text above, so listeners get the discarded changes even when
        // there is no message to show.
        const std::vector<Client::SetupChange> discarded = source->GetLastApplyDiscarded();
        if (!discarded.empty())
            client.GetAppliedNotKeptEvent()(&client, discarded);
    }
    // Applied edits can no longer be undone.
    GetActionTracker().Reset();
    // Reflects only the areas' own results. Edits that the source could not keep are told through
    // the events above and do not turn this into a failure.
    return applied;
}

// Returns nothing, so the caller reports success once a clear has been passed to the areas.
void BrimbleClientIntercomInterface::ProcessClearChangesRequest(Data::ChangeStatistics& statistics,
                                                                const ChangeRequest& request)
{
    BrimbleClient& client = *GetBrimbleClient();
    // The same areas in the same order as the apply; undo and redo stay.
    // 1. resources and names:
    client.GetBrimbleResourceInterface().ProcessClearChangesRequest(statistics, request);
    client.GetBrimblePortInterface().ProcessClearChangesRequest(statistics, request);
    // 3.-7. lists:
    client.GetBrimblePartyLineInterface().ProcessClearChangesRequest(statistics, request);
    client.GetBrimbleSpecialListInterface().ProcessClearChangesRequest(statistics, request);
    client.GetBrimbleIFBInterface().ProcessClearChangesRequest(statistics, request);
    client.GetBrimbleIFBSpecialListInterface().ProcessClearChangesRequest(statistics, request);
    client.GetBrimbleAssignmentGroupInterface().ProcessClearChangesRequest(statistics, request);
    // 8. intercom name:
    client.GetBrimbleIntercomNameInterface().ProcessClearChangesRequest(request);
    // 9. frame mapping:
    client.GetBrimbleFrameMappingInterface().ProcessClearChangesRequest(request);
    // 10. port allocation:
    client.GetBrimblePortAllocationInterface().ProcessClearChangesRequest(request);
    // 11. intercom configuration:
    client.GetBrimbleConfigurationInterface().ProcessClearChangesRequest(request);
}

// Only reads the configuration and changes no edits. Without a configuration the response is
// returned with no changes filled in.
std::unique_ptr<PreviewChangesResponse> BrimbleClientIntercomInterface::ProcessPreviewChangesRequest()
{
    auto response = std::make_unique<PreviewChangesResponse>();
    const Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr) {
        GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        return response;
    }
    std::vector<PreviewChangeItem> items;
    config->GenerateChangeList(items);
    response->SetChanges(PreviewChangeItem::ToStringList(items));
    return response;
}

// The request performs the undo; the flag in the response is what the tracker's Undo returned.
std::unique_ptr<UndoResponse> BrimbleClientIntercomInterface::ProcessUndoRequest()
{
    auto response = std::make_unique<UndoResponse>();
    response->SetUndoAvailable(GetActionTracker().Undo());
    return response;
}

std::unique_ptr<RedoResponse> BrimbleClientIntercomInterface::ProcessRedoRequest()
{
    auto response = std::make_unique<RedoResponse>();
    response->SetRedoAvailable(GetActionTracker().Redo());
    return response;
}

// Cancelling concerns the whole client and not just this handler, so it is passed on to the
// client.
void BrimbleClientIntercomInterface::CancelAllOperations() { GetBrimbleClient()->CancelAllOperations(); }

void BrimbleClientIntercomInterface::ResetDataReady() { GetBrimbleClient()->ResetDataReady(); }

} // namespace OrvelBridge
