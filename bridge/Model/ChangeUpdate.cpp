// A change record applied to the live root as if the matrix had confirmed it:
// every kind goes through the same live handlers as a matrix's answers, so
// the derived roots drop what it overrides and the change events follow.
#include "Model/IntercomConfiguration.h"

#include "comm/FrameMappingChange.h"
#include "comm/FunctionChange.h"
#include "comm/IntercomConfigurationChange.h"
#include "comm/IntercomStructureChange.h"
#include "comm/KeyActivityChange.h"
#include "comm/KeypanelChange.h"
#include "comm/ListChanges.h"
#include "comm/PortAllocationChange.h"
#include "comm/PortChange.h"
#include "model/records/FunctionListModel.h"
#include "model/records/KeypanelModels.h"
#include "model/records/ListModels.h"
#include "model/records/PortModel.h"

namespace OrvelBridge {
namespace Model {

using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;

namespace {

// The name sizes Update looks for when it carries function 0 of the matrix names into the
// configuration record; a size missing from this list would not reach that record.
constexpr AlphaSize kNameSizes[] = {AlphaSize::Four, AlphaSize::Six, AlphaSize::Eight, AlphaSize::EightWide};

// A pointer cast gives null on a mismatch instead of throwing, so each test in Update both picks
// the kind and binds the typed pointer. A subclass of Change matches too, so a more derived kind
// would have to be tested before its base.
template <typename Change>
const Change* As(const OrvelComm::Change& change)
{
    return dynamic_cast<const Change*>(&change);
}

// Each list entry of a list change through the live handler of its kind.
template <typename Record>
void ReceiveEach(IntercomConfiguration& root, const std::map<uint16_t, std::unique_ptr<Record>>& models,
                 void (IntercomConfiguration::*handler)(uint16_t, Record*))
{
    // Entries go out in ascending index order. An empty pointer is passed over, so the handler
    // gets a real record for each call.
    for (const auto& entry : models) {
        if (!entry.second)
            continue;
        // The handler takes a mutable pointer while the change is const, so it works on a copy.
        // The copy ends with this iteration, and its address is good only during the call.
        Record copy = *entry.second;
        (root.*handler)(entry.first, &copy);
    }
}

} // namespace

// The first matching kind handles the change and returns. True means the change was accepted as an
// update, even when it carried nothing to store; false covers a derived root, an operation other
// than Apply, key activity and an unknown kind.
bool IntercomConfiguration::Update(const OrvelComm::Change& change)
{
    // The handlers below store live data, so a derived root is left untouched.
    if (IsDerived())
        return false;

    if (const auto* functions = As<OrvelComm::FunctionChange>(change)) {
        const Kelto::Model::FunctionListModel* list = functions->GetModel();
        if (list == nullptr)
            return true;
        for (const auto& entry : list->GetFunctions()) {
            Kelto::Model::FunctionModel copy = entry.second;
            OnFunctionDataReceived(0, &copy);
        }
        // The intercom's name is function 0 of the matrix names; the
        // configuration record carries it too.
        const auto name = list->GetFunctions().find(0);
        // Function 0 has already gone through the function handler in the loop above; this step
        // only adds the configuration record's side. Lists of other types may also hold an index
        // 0, hence the type test.
        if (list->GetFunctionType() == FunctionType::MatrixName && name != list->GetFunctions().end()) {
            Kelto::Model::IntercomConfigurationModel names;
            // Only set sizes are copied. With Four and Eight set, the record gets two names, and
            // Six and EightWide stay absent instead of arriving as blanks.
            for (const AlphaSize size : kNameSizes)
                if (name->second.GetAlpha(size).IsSet())
                    names.intercomNames[size] = name->second.GetAlpha(size).GetValue();
            if (!names.intercomNames.empty())
                OnConfigurationReceived(&names);
        }
        return true;
    }
    if (const auto* port = As<OrvelComm::PortChange>(change)) {
        const uint16_t index = port->GetFunctionIndex();
        // The port record is optional: a change that carries only pages skips this step and still
        // delivers its keys below.
        if (port->GetPortModel() != nullptr) {
            Kelto::Model::PortModel copy = *port->GetPortModel();
            OnPortModelDataReceived(index, &copy);
        }
        for (const auto& page : port->GetPageModels()) {
            if (!page)
                continue;
            // Keys are delivered one at a time, addressed by the port, the page's own index and
            // the key's map index, not by the page's place in the list.
            for (const auto& key : page->GetKeys()) {
                Kelto::Model::KeyModel copy = key.second;
                OnKeyModelDataReceived(index, page->GetPageIndex(), key.first, &copy);
            }
        }
        return true;
    }
    if (const auto* keypanels = As<OrvelComm::KeypanelChange>(change)) {
        for (const auto& entry : keypanels->GetModels()) {
            uint8_t position = 0;
            for (const auto& keypanel : entry.second) {
                if (keypanel)
                    OnKeypanelModelDataReceived(entry.first, position, keypanel.get());
                // Counts empty slots too, because the place in the list is the keypanel position.
                // For a list of panel, empty, panel, the handler is called with positions 0 and 2.
                ++position;
            }
        }
        return true;
    }
    if (const auto* lines = As<OrvelComm::PartyLineChange>(change)) {
        ReceiveEach(*this, lines->GetModels(), &IntercomConfiguration::OnPartyLineModelDataReceived);
        return true;
    }
    if (const auto* ifbs = As<OrvelComm::IFBChange>(change)) {
        ReceiveEach(*this, ifbs->GetModels(), &IntercomConfiguration::OnIFBModelDataReceived);
        return true;
    }
    if (const auto* lists = As<OrvelComm::SpecialListChange>(change)) {
        ReceiveEach(*this, lists->GetModels(), &IntercomConfiguration::OnSpecialListModelDataReceived);
        return true;
    }
    if (const auto* lists = As<OrvelComm::IFBSpecialListChange>(change)) {
        ReceiveEach(*this, lists->GetModels(), &IntercomConfiguration::OnIFBSpecialListModelDataReceived);
        return true;
    }
    if (const auto* groups = As<OrvelComm::AssignmentGroupChange>(change)) {
        ReceiveEach(*this, groups->GetModels(), &IntercomConfiguration::OnAssignmentGroupModelDataReceived);
        return true;
    }
    // An allocation holds port records, so it shares the handler of PortChange, but without pages
    // or keys.
    if (const auto* allocation = As<OrvelComm::PortAllocationChange>(change)) {
        ReceiveEach(*this, allocation->GetModels(), &IntercomConfiguration::OnPortModelDataReceived);
        return true;
    }
    if (const auto* names = As<OrvelComm::IntercomConfigurationChange>(change)) {
        Kelto::Model::IntercomConfigurationModel record;
        // Takes over the names alone; whatever else the change's model holds does not reach the
        // handler.
        record.intercomNames = names->GetModel().intercomNames;
        if (record.intercomNames.empty())
            return true;
        OnConfigurationReceived(&record);
        // The name as the resources show it: function 0 of the matrix names.
        Kelto::Model::FunctionModel name(FunctionType::MatrixName, 0);
        // FindAlpha returns null for a size the function record has no alpha for, and that name is
        // then left out.
        for (const auto& entry : record.intercomNames)
            if (Kelto::Model::FunctionModel::Alpha* alpha = name.FindAlpha(entry.first))
                *alpha = entry.second;
        OnFunctionDataReceived(0, &name);
        return true;
    }
    if (const auto* structure = As<OrvelComm::IntercomStructureChange>(change)) {
        // A test only asks the matrix what the structure would need.
        if (structure->GetOperation() != OrvelComm::IntercomStructureChange::Operation::Apply)
            return false;
        // Here the whole model goes to the handler, unlike the name change above.
        Kelto::Model::IntercomConfigurationModel copy = structure->GetModel();
        OnConfigurationReceived(&copy);
        return true;
    }
    if (const auto* frames = As<OrvelComm::FrameMappingChange>(change)) {
        if (frames->GetOperation() != OrvelComm::FrameMappingChange::Operation::Apply)
            return false;
        OnFrameDataReceived(&frames->GetModel());
        return true;
    }
    if (const auto* activity = As<OrvelComm::KeyActivityChange>(change)) {
        // Only the property of the changed direction is set. A Listen change with state true
        // leaves talk unset and passes listen as true, so the handler can tell an untouched
        // direction from one switched off.
        Property<bool> talk;
        Property<bool> listen;
        if (activity->GetDirection() == OrvelComm::KeyActivityChange::Direction::Talk)
            talk = activity->GetState();
        else
            listen = activity->GetState();
        OnKeyActivityDataReceived(activity->GetPortIndex(), activity->GetKeypanelIndex(), activity->GetKeyIndex(), talk,
                                  listen);
        // False although the handler has run, so a caller can't take false to mean that nothing
        // was delivered.
        return false;
    }
    return false;
}

} // namespace Model
} // namespace OrvelBridge
