/*
 * Carries out the read, edit, apply and clear steps for a list area and asks Area wherever the
 * areas differ. A read subscribes, then collects entry after entry against one deadline; an edit
 * is converted to a record, checked and executed as an action on the entity. Pending edits live in
 * the configuration's entities, where apply gathers them into a single change for the data source
 * and clear discards them. Entries are addressed by their index in matrix 0's function list, whose
 * count bounds each loop and check.
 */
#pragma once

#include "Handlers/BrimbleUtility.h"

// Member definitions of BrimbleClientListInterface; included only by the list
// areas' .cpp files, which instantiate them for their traits.

#include "Handlers/BrimbleClientListInterface.h"

#include "BrimbleClient.h"
#include "ChangeActions.h"
#include "Client.h"
#include "Model/IntercomConfiguration.h"
#include "Utility/BrimbleChangeStatisticsGenerator.h"
#include "Utility/PreviewChangeItem.h"

#include "messages/ChangeMessages.h"
#include "messages/ListMessages.h"

#include <Poco/LogStream.h>

#include <algorithm>
#include <map>
#include <vector>

namespace OrvelBridge {
namespace ListDetail {

// Waits until the entity's data is ready, the operations are cancelled or the
// deadline passes; returns the ready flag.
inline bool WaitUntilReady(const Model::IWaitableConfigurationEntity& entity, Model::ModelLock::Clock::time_point deadline)
{
    // Readiness is tested before cancellation, so data that is already there is still delivered
    // after the operations were cancelled.
    if (entity.IsDataReady())
        return true;
    Model::ModelLock* lock = entity.GetLock();
    if (lock == nullptr || entity.IsCancelled())
        return false;
    // Cancellation is part of the condition so that it can end the wait early. The flag is read
    // again afterwards because the wait can end by data, cancellation or deadline, and only the
    // first counts as success.
    lock->WaitUntil(deadline, [&entity] { return entity.IsDataReady() || entity.IsCancelled(); });
    return entity.IsDataReady();
}

// Whether entry `index` of the list takes part: everything for `all`, the
// listed matrix-0 entries of the type for `specific`.
inline bool IsSelected(const BrimbleMessages::ChangeRequest& request, IntercomDefinitions::FunctionType type,
                       uint16_t index, int all, int specific)
{
    // The callers pass the change types as numbers: 0 and 2 for apply, 1 and 3 for clear. With
    // type 2 and a request that lists only entry 4 of this function type, the apply takes entry 4
    // and skips the others; a type that is neither number selects nothing.
    const int changeType = static_cast<int>(request.GetType());
    if (changeType == all)
        return true;
    if (changeType != specific)
        return false;
    const BrimbleMessages::Data::ResourceAddress wanted(0, static_cast<BrimbleAPI::ResourceType>(type), index);
    const auto& resources = request.GetResources();
    return std::find(resources.begin(), resources.end(), wanted) != resources.end();
}

// A missing matrix or list counts as 0 entries, so loops over the list do nothing and every index
// fails the range check.
inline uint16_t FunctionListCount(Model::IntercomConfiguration& config, IntercomDefinitions::FunctionType type)
{
    Model::BridgeMatrix* matrix = config.GetMatrix(0);
    Model::FunctionList* list = matrix != nullptr ? matrix->GetFunctionList(type) : nullptr;
    return list != nullptr ? list->GetCount() : 0;
}

} // namespace ListDetail

template <typename Area>
uint16_t BrimbleClientListInterface<Area>::GetCount(Model::IntercomConfiguration& config)
{
    return ListDetail::FunctionListCount(config, Area::Type());
}

template <typename Area>
std::unique_ptr<typename Area::Record> BrimbleClientListInterface<Area>::WaitForRecord(
    Model::IntercomConfiguration& config, uint16_t index, Deadline deadline)
{
    // The record stays null in three cases: there is no entity, its data did not become ready, or
    // it generated no model.
    std::unique_ptr<Record> record;
    if (auto* entity = Area::Get(config, index)) {
        if (ListDetail::WaitUntilReady(*entity, deadline))
            record = entity->GenerateModel();
        else if (!config.AreOperationsCancelled())
            Model::LogDataRetrievalTimedOut(Area::EntityName(), index);
    }
    // Covers all the null cases, so the client hears of a missing entity as well as of a late one.
    // After a cancellation the method returns null silently, since nobody is waiting for that
    // entry any more.
    if (!record && !config.AreOperationsCancelled()) {
        auto& stream = _log.GetLogStream().warning();
        Area::WriteNotPopulated(stream, index);
        stream << std::endl;
        SendTimeoutError();
    }
    return record;
}

template <typename Area>
std::unique_ptr<typename Area::ReadResponse> BrimbleClientListInterface<Area>::ProcessRequest(const ReadRequest& request)
{
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr) {
        _log.GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        return nullptr;
    }
    // Kept as int so that a negative index is seen as such and refused before the cast to
    // uint16_t. With 10 entries, 0 to 9 pass, while -1 and 10 do not. The index plays no part in a
    // whole-list read except in the log.
    const int index = request.GetIndex().GetValue();
    const bool whole = request.GetRequestType() == BrimbleAPI::EditorRequestType(1);
    const bool one = request.GetRequestType() == BrimbleAPI::EditorRequestType(0) && request.GetIndex().IsSet()
                     && index >= 0 && index < GetCount(*config);
    if (!whole && !one) {
        _log.GetLogStream().warning() << Area::OutOfRangePrefix() << index
                                      << ") exceeds valid ranges. Ignoring request..." << std::endl;
        return nullptr;
    }
    // A whole-list read subscribes every entry (index -1), which the
    // unsubscribe of that view with index -1 ends.
    GetBrimbleClient()->AddSubscription(Area::View(), whole ? -1 : index);

    auto response = Area::MakeReadResponse(request);
    // Computed once, before the loop. With a wait of 30 s, if entry 0 uses up all of it, the later
    // entries are delivered only if their data is already there.
    const Deadline deadline = config->GetLock()->DeadlineAfter(Area::WaitSeconds());
    if (whole) {
        // The count is read anew on each pass, so the loop follows a list whose size changes while
        // an entry is being waited for.
        for (uint16_t i = 0; i < GetCount(*config); ++i) {
            auto item = Area::ReadItem(*this, *config, i, deadline);
            // An entry that could not be read is left out and the loop goes on, unless the area
            // chose to stop at the first failure; what was collected before that is kept.
            if (item)
                Area::Append(*response, *item);
            else if (Area::STOP_AT_FIRST_FAILURE)
                break;
        }
    } else if (auto item = Area::ReadItem(*this, *config, static_cast<uint16_t>(index), deadline)) {
        Area::Append(*response, *item);
    }
    // The area decides whether a read that found nothing is answered with an empty response or
    // with none.
    if (!Area::ANSWER_WHEN_EMPTY && Area::IsEmpty(*response))
        return nullptr;
    return response;
}

// The order of the tests matters: the content check needs a configuration, and the index must be
// in range before the edit looks up its entity.
template <typename Area>
bool BrimbleClientListInterface<Area>::ValidateRequest(uint16_t index, const Record& record)
{
    Model::IntercomConfiguration* config = GetConfig();
    return config != nullptr && index < GetCount(*config) && Area::ValidateContent(*config, record);
}

template <typename Area>
std::unique_ptr<typename Area::ChangeResponse> BrimbleClientListInterface<Area>::ProcessRequest(
    const ChangeRequest& request)
{
    auto response = std::make_unique<ChangeResponse>();
    // ToRecord must return a record, as it is dereferenced without a test.
    auto [index, record] = Area::ToRecord(request);
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr) {
        _log.GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        response->SetResult(BrimbleAPI::ResourceChangeResult(0));
        return response;
    }
    if (ValidateRequest(index, *record)) {
        response->SetResult(BrimbleAPI::ResourceChangeResult(1));
        auto action = std::make_shared<TargetedCopyChangeAction<typename Area::Entity, Record>>(*Area::Get(*config, index), *record);
        GetActionTracker().Execute(action);
        // An action without changed parameters still gives result 1, but the response then carries
        // no item.
        if (const Record* changed = action->GetChangedParameters())
            Area::SetItem(*response, *Area::ToItem(index, changed));
    } else {
        response->SetResult(BrimbleAPI::ResourceChangeResult(2));
    }
    // Refused edits get the counts too, under the index that was asked for.
    PopulateChangeCounts(index, *response);
    return response;
}

template <typename Area>
void BrimbleClientListInterface<Area>::PopulateChangeCounts(uint16_t index, ChangeResponse& response)
{
    std::vector<PreviewChangeItem> items;
    if (Model::IntercomConfiguration* config = GetConfig())
        config->GenerateChangeList(items);
    // The counter is created before the statistics are filled so that the edited entry appears in
    // the answer even when it has no pending edit, for instance after an edit that changed
    // nothing.
    auto& statistics = response.GetChangeStatistics();
    statistics.FindOrCreateResourceCounter(static_cast<BrimbleAPI::ResourceType>(Area::Type()), index);
    BrimbleChangeStatisticsGenerator::Populate(statistics, items);
}

template <typename Area>
bool BrimbleClientListInterface<Area>::ProcessApplyChangesRequest(BrimbleMessages::Data::ChangeStatistics& statistics,
                                                                  const BrimbleMessages::ChangeRequest& request)
{
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr || !BrimbleUtility::IsChangeRequestApplicableToFunctionType(request, Area::Type()))
        return true;
    // Collects the edits by entry index, so that the data source gets one change for the whole
    // list and not one per entry.
    typename Area::Change::Models changed;
    bool sent = true;
    for (uint16_t i = 0; i < GetCount(*config); ++i) {
        if (!ListDetail::IsSelected(request, Area::Type(), i, 0, 2))
            continue;
        auto* entity = Area::Get(*config, i);
        if (entity == nullptr)
            continue;
        // Each selected entry ends in one of three ways: without edits only its flags are cleared;
        // complete edits are collected and then the flags are cleared; incomplete edits are
        // counted but keep their flags. If entry 0 is complete and entry 4 is not, entry 0 is
        // sent, entry 4 stays pending and the result is false.
        bool complete = true;
        if (auto changes = entity->GenerateModelChanges(&complete)) {
            statistics.FindOrCreateResourceCounter(static_cast<BrimbleAPI::ResourceType>(Area::Type()), i);
            if (!complete) {
                // Sent as they are, the edits would be lost or change what
                // they do not name: they wait for the entry's data.
                _log.GetLogStream().warning() << "  Error: " << Area::EntityName() << " " << i + 1
                                              << ": its edits need values not read yet; they stay pending"
                                              << std::endl;
                sent = false;
                continue;
            }
            changed.emplace(i, std::move(changes));
        }
        // Must follow GenerateModelChanges, which reads the pending edits that this call ends.
        entity->ClearChangeFlags(false);
    }
    // No change is handed over when nothing was collected; the result can still be false because
    // of edits held back.
    if (changed.empty())
        return sent;
    if (auto source = GetBrimbleClient()->GetDataSource())
        source->AddChange(std::make_unique<typename Area::Change>(std::move(changed)));
    return sent;
}

template <typename Area>
void BrimbleClientListInterface<Area>::ProcessClearChangesRequest(BrimbleMessages::Data::ChangeStatistics& statistics,
                                                                  const BrimbleMessages::ChangeRequest& request)
{
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr || !BrimbleUtility::IsChangeRequestApplicableToFunctionType(request, Area::Type()))
        return;
    for (uint16_t i = 0; i < GetCount(*config); ++i) {
        if (!ListDetail::IsSelected(request, Area::Type(), i, 1, 3))
            continue;
        if (auto* entity = Area::Get(*config, i)) {
            // Unlike the apply, which counts only entries with edits, the clear creates a counter
            // for every selected entry that exists.
            entity->ClearChangeFlags(true);
            statistics.FindOrCreateResourceCounter(static_cast<BrimbleAPI::ResourceType>(Area::Type()), i);
        }
    }
}

} // namespace OrvelBridge
