/*
 * Moves a whole intercom record into and out of a configuration root. ApplyChange edits the root's
 * entities from the record and collects what really changed; GenerateFileParametersModel goes the
 * other way and builds a record from what the root shows. Both go through functions, then ports
 * with their keypanels and keys, then the lists, for which the two templates hold the common loop.
 */
#include "Model/IntercomConfiguration.h"

#include "Utility/PortChangedEventParameters.h"
#include "Utility/ResourceChangedEventParameters.h"
#include "model/records/IntercomModel.h"

namespace OrvelBridge {
namespace Model {

using Kelto::Model::IntercomModel;

namespace {

// List entries of the record that the live source has; each applied edit
// that changed something goes into the result's map.
template <typename Entity, typename Record>
void ApplyListRecords(const std::map<uint16_t, Record>& records, uint16_t count,
                      const std::function<Entity*(uint16_t)>& get, std::map<uint16_t, Record>& changed, bool notify)
{
    for (const auto& entry : records) {
        // A record may list more entries than the intercom has. With a count of 10, entry 12 is
        // passed over before get is called with it.
        if (entry.first >= count)
            continue;
        // An empty result means the edit changed nothing, so the entry stays out of the map.
        if (auto result = get(entry.first)->ApplyChange(entry.second, notify, false))
            changed.emplace(entry.first, *result);
    }
}

// Gathers a copy of each list entry that has data, keyed by its index, so the map can have gaps.
template <typename Entity, typename Record>
void CollectListRecords(uint16_t count, const std::function<Entity*(uint16_t)>& get, std::map<uint16_t, Record>& out)
{
    for (uint16_t index = 0; index < count; ++index) {
        Entity* entry = get(index);
        if (!entry->IsDataReady())
            continue; // never arrived: left out rather than waited for
        if (auto record = entry->GenerateModel())
            out.emplace(index, *record);
    }
}

} // namespace

// The returned record is never null. When nothing changed it is simply empty, so callers have to
// look at its contents. The notify flag affects the events only, not what is applied or returned.
std::unique_ptr<IntercomModel> IntercomConfiguration::ApplyChange(const IntercomModel& model, bool notify)
{
    auto changed = std::make_unique<IntercomModel>();
    changed->Clear();

    // Functions: only those the live source has.
    for (const auto& matrixEntry : model.matrices) {
        BridgeMatrix* matrix = GetMatrix(static_cast<uint8_t>(matrixEntry.first));
        if (matrix == nullptr)
            continue;
        for (const auto& listEntry : matrixEntry.second.functionLists) {
            FunctionList* list = matrix->GetFunctionList(listEntry.first);
            if (list == nullptr)
                continue;
            for (const auto& functionEntry : listEntry.second.GetFunctions()) {
                Function* function = list->GetFunction(functionEntry.first);
                // A function without a source has no live counterpart to edit against.
                if (function == nullptr || function->GetSource() == nullptr)
                    continue;
                ApplyFunctionChangeResultModel change(matrix->GetIndex(), functionEntry.second);
                if (!function->ApplyChange(change, true, false, false))
                    continue;
                // Reports what the function shows after the edit, which need not equal the record
                // that was passed in.
                changed->GetOrCreateMatrix(matrixEntry.first)
                    .GetOrCreateFunctionList(listEntry.first)
                    .SetFunction(functionEntry.first, function->GenerateModel());
                if (notify) {
                    ResourceChangedEventParameters parameters(matrix->GetIndex(), function->GenerateModel());
                    _events->functionChanged(&parameters);
                }
            }
        }
    }

    // Ports with their keypanels and keys.
    const uint16_t ports = GetPortCount();
    for (const auto& portEntry : model.ports) {
        const uint16_t index = portEntry.first;
        if (index >= ports)
            continue;
        // The copy is trimmed so that the port edit carries no pages; the keys are applied one by
        // one further down, from the untouched original.
        Kelto::Model::PortModel parameters = portEntry.second;
        parameters.pages.clear();
        // A file may describe more keypanels per port than the intercom has.
        for (auto it = parameters.keypanels.begin(); it != parameters.keypanels.end();)
            it = it->first >= GetOptions().GetKeypanelCount() ? parameters.keypanels.erase(it) : std::next(it);
        // Starts with the index alone, so key changes have a record to go into even when the
        // port's own parameters stay the same.
        Kelto::Model::PortModel result(index);
        if (auto applied = GetPort(index)->ApplyChanges(parameters, true)) {
            // This assignment replaces the whole record, so it has to come before the keys are
            // added or it would discard them.
            result = *applied;
            if (notify) {
                PortChangedEventParameters event(*applied);
                _events->portChanged(&event);
            }
        }
        // ApplyKeyChange receives the notify flag itself, so no key event is raised here. A null
        // answer leaves the key out of the result.
        for (const auto& page : portEntry.second.pages)
            for (const auto& key : page.second.GetKeys())
                if (auto shown = ApplyKeyChange(index, page.first, key.first, key.second, notify))
                    result.GetOrCreatePage(page.first).SetKey(key.first, *shown);
        // A port where only a key changed has no parameter set but does have a page, and is kept;
        // a port where nothing changed is dropped.
        if (result.IsAnyParameterSet() || !result.pages.empty() || !result.keypanels.empty())
            changed->ports.emplace(index, result);
    }

    // The template arguments are spelled out because an entity type can't be deduced from a lambda
    // passed as std::function.
    ApplyListRecords<PartyLine>(model.partyLines, GetPartyLineCount(),
                                [this](uint16_t i) { return GetPartyLine(i); }, changed->partyLines, notify);
    ApplyListRecords<IFB>(model.ifbs, GetIFBCount(), [this](uint16_t i) { return GetIFB(i); }, changed->ifbs, notify);
    ApplyListRecords<SpecialList>(model.specialLists, GetSpecialListCount(),
                                  [this](uint16_t i) { return GetSpecialList(i); }, changed->specialLists, notify);
    ApplyListRecords<IFBSpecialList>(model.ifbSpecialLists, GetIFBSpecialListCount(),
                                     [this](uint16_t i) { return GetIFBSpecialList(i); }, changed->ifbSpecialLists,
                                     notify);
    ApplyListRecords<AssignmentGroup>(model.assignmentGroups, GetAssignmentGroupCount(),
                                      [this](uint16_t i) { return GetAssignmentGroup(i); },
                                      changed->assignmentGroups, notify);
    return changed;
}

// Null is returned only on cancellation. The wait's own result is ignored, so after a time-out the
// record is built from whatever the root shows by then.
std::unique_ptr<IntercomModel> IntercomConfiguration::GenerateFileParametersModel()
{
    _fileParameters.WaitForDataReady(INITIAL_CONFIG_WAIT_SECONDS);
    if (AreOperationsCancelled())
        return nullptr;
    auto model = std::make_unique<IntercomModel>();
    model->Clear();
    model->configuration = GetConfigurationView();
    // The frame table's own view replaces the one that came with the configuration view.
    model->configuration.frameTable = _frameTable.GetView();
    Kelto::Model::IntercomCapabilitiesModel capabilities;
    capabilities.SetCapabilities(GetCapabilities().GetStates());
    model->capabilities = capabilities;

    for (const auto& matrixEntry : GetMatrixes())
        for (const auto& listEntry : matrixEntry.second->GetFunctionLists()) {
            auto& list = model->GetOrCreateMatrix(matrixEntry.first).GetOrCreateFunctionList(listEntry.first);
            for (auto& function : listEntry.second->GetFunctions())
                list.SetFunction(function.first, function.second.GenerateModel());
        }

    const uint16_t ports = GetPortCount();
    for (uint16_t index = 0; index < ports; ++index) {
        Port* port = GetPort(index);
        Kelto::Model::PortModel record(index);
        // A port whose data never arrived is not waited for. It still gets a record with its
        // index, plus the keypanels and pages found below.
        if (port->IsDataReady())
            if (auto shown = port->GenerateModel())
                record = *shown;
        // Cleared first because emplace keeps an existing entry, so a keypanel already in the
        // port's record would win over the generated one. The pages are cleared for the same
        // reason.
        record.keypanels.clear();
        for (const auto& keypanel : GenerateKeypanelModels(index))
            record.keypanels.emplace(keypanel.first, keypanel.second);
        record.pages.clear();
        {
            // Held for the whole walk, since the map may belong to the live root that this root
            // shares the lock with.
            ModelLockGuard hold(GetLock());
            // A connection holds only the pages it read or edited; the live
            // side knows every page that arrived.
            const PageMap& known = IsDerived() ? GetSource()->_pages : _pages;
            // Pages are sorted by port, then page, so one port's pages lie together. With (3,0),
            // (3,2) and (4,0), port 3 starts at its first page, takes 0 and 2 and stops at port 4.
            // The map supplies only the page numbers; the contents come from this root's
            // GetPageLocked.
            for (auto it = known.lower_bound({index, 0}); it != known.end() && it->first.first == index; ++it)
                record.pages.emplace(it->first.second, GetPageLocked(index, it->first.second)->GenerateModel());
        }
        model->ports.emplace(index, record);
    }

    // The lists hold only entries whose data has arrived, while each port up to the count gets a
    // record.
    CollectListRecords<PartyLine>(GetPartyLineCount(), [this](uint16_t i) { return GetPartyLine(i); },
                                  model->partyLines);
    CollectListRecords<IFB>(GetIFBCount(), [this](uint16_t i) { return GetIFB(i); }, model->ifbs);
    CollectListRecords<SpecialList>(GetSpecialListCount(), [this](uint16_t i) { return GetSpecialList(i); },
                                    model->specialLists);
    CollectListRecords<IFBSpecialList>(GetIFBSpecialListCount(), [this](uint16_t i) { return GetIFBSpecialList(i); },
                                       model->ifbSpecialLists);
    CollectListRecords<AssignmentGroup>(GetAssignmentGroupCount(),
                                        [this](uint16_t i) { return GetAssignmentGroup(i); },
                                        model->assignmentGroups);
    return model;
}

} // namespace Model
} // namespace OrvelBridge
