/*
 * Reads and edits IFBs for a Brimble client, with the output gain taken from and written to the
 * IFB's output port rather than the IFB itself. IFBArea supplies the shared list code with what is
 * particular to IFBs, and its ReadItem leads back into the handler, which waits for the IFB's
 * record and then for the port's gain. An edit goes from client item to record plus gain, through
 * validation, and then to the action tracker as one action for the IFB and, if needed, a second
 * for the port. The change counts are filled in last, because they read the IFB already placed in
 * the response.
 */
#include "Handlers/BrimbleClientIFBInterface.h"

#include "Handlers/BrimbleClientListInterfaceImpl.h"
#include "Handlers/BrimbleUtility.h"
#include "Utility/PortUtility.h"
#include "comm/ListChanges.h"

#include <ostream>

namespace OrvelBridge {

using IFBItem = BrimbleMessages::Data::IFB;
using Kelto::Model::IFBModel;
using IntercomDefinitions::FunctionType;
using IntercomDefinitions::Gain;

namespace {
// A port property set to this value says "no port", which differs from a property that is not set.
// Validation accepts it although it lies above the port count, so code that looks up a port must
// test for it.
constexpr uint16_t kNoPort = 0xFFFF;

// The property holds NotAvailable but does not count as set. ProcessRequest depends on that: a
// request without a gain must not lead to a port edit that writes NotAvailable.
BrimbleClientIFBInterface::GainProperty NoGain() { return BrimbleClientIFBInterface::GainProperty(Gain::NotAvailable); }
} // namespace

const bool IFBArea::ANSWER_WHEN_EMPTY = true;
const bool IFBArea::STOP_AT_FIRST_FAILURE = true;
FunctionType IFBArea::Type() { return FunctionType::IFB; }
OrvelComm::QueryDataSet::View IFBArea::View() { return OrvelComm::QueryDataSet::View::IFB; }
int IFBArea::WaitSeconds() { return Model::IFBRecord::WAIT_SECONDS; }
const char* IFBArea::EntityName() { return Model::IFBRecord::NAME; }
const char* IFBArea::OutOfRangePrefix() { return "  Error: IFB request (Index="; }
void IFBArea::WriteNotPopulated(std::ostream& stream, uint16_t index)
{
    stream << "  Error: IFB[" << index << "] data not yet populated...";
}
Model::IFB* IFBArea::Get(Model::IntercomConfiguration& config, uint16_t index) { return config.GetIFB(index); }
std::unique_ptr<BrimbleMessages::IFBResponse> IFBArea::MakeReadResponse(const ReadRequest& request)
{
    auto response = std::make_unique<BrimbleMessages::IFBResponse>();
    response->SetResponseId(request.GetRequestId());
    return response;
}
void IFBArea::Append(ReadResponse& response, const Item& item) { response.GetIFBs().push_back(item); }
bool IFBArea::IsEmpty(const ReadResponse& response) { return response.GetIFBs().empty(); }
// The shared code knows the handler only by its base type, while the gain lookup lives in the
// derived class. The cast holds only as long as the handler really is a BrimbleClientIFBInterface;
// another class built on IFBArea would break it.
std::unique_ptr<IFBItem> IFBArea::ReadItem(Handler& handler, Model::IntercomConfiguration&, uint16_t index,
                                           Handler::Deadline deadline)
{
    return static_cast<BrimbleClientIFBInterface&>(handler).GenerateBrimbleIFB(index, deadline);
}
// Only the record is at hand here, so the item is built without a gain and its output gain stays
// unset.
std::unique_ptr<IFBItem> IFBArea::ToItem(uint16_t index, const Record* record)
{
    return BrimbleClientIFBInterface::GenerateBrimbleIFB(index, record, nullptr);
}
void IFBArea::SetItem(ChangeResponse& response, const Item& item) { response.SetIFB(item); }

std::unique_ptr<IFBItem> BrimbleClientIFBInterface::GenerateBrimbleIFB(uint16_t index)
{
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr)
        return nullptr;
    // The wait is turned into a point in time once, so that the record and the port gain draw on
    // the same allowance.
    return GenerateBrimbleIFB(index, config->GetLock()->DeadlineAfter(IFBArea::WaitSeconds()));
}

// The record must come first, since it names the port whose gain is wanted. A missing record gives
// null, but a missing gain does not: the IFB is then returned without one. If the record uses up
// most of the wait, the port gets only what is left.
std::unique_ptr<IFBItem> BrimbleClientIFBInterface::GenerateBrimbleIFB(uint16_t index, Deadline deadline)
{
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr)
        return nullptr;
    auto record = WaitForRecord(*config, index, deadline);
    if (!record)
        return nullptr;
    const GainProperty gain = GetOutputGain(record->GetOutputPortIndex(), deadline);
    return GenerateBrimbleIFB(index, record.get(), &gain);
}

// Covers an unset port, "no port" and a port beyond the count before touching the port, so GetPort
// is called only with an index in range. With 64 ports, 63 is looked up while 64 and 0xFFFF give
// NoGain at once, without waiting.
BrimbleClientIFBInterface::GainProperty BrimbleClientIFBInterface::GetOutputGain(const Property<uint16_t>& port,
                                                                                 Deadline deadline)
{
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr || !port.IsSet() || port.GetValue() == kNoPort || port.GetValue() >= config->GetPortCount())
        return NoGain();
    Model::Port* entity = config->GetPort(port.GetValue());
    // The port's wait shares the read's deadline.
    if (entity == nullptr || !ListDetail::WaitUntilReady(*entity, deadline))
        return NoGain();
    if (auto record = entity->GenerateModel(PortUtility::GeneratePortOutputGainMask()))
        return record->outputGain;
    return NoGain();
}

// A null record leaves an item with just its index and, if given, the gain. Properties that are
// not set are meant to stay absent in the item, so a client can tell "not reported" from a real
// value.
std::unique_ptr<IFBItem> BrimbleClientIFBInterface::GenerateBrimbleIFB(uint16_t index, const IFBModel* record,
                                                                       const GainProperty* gain)
{
    auto item = std::make_unique<IFBItem>(index);
    if (record != nullptr) {
        BrimbleUtility::Set(*item, &IFBItem::SetInputPort, record->GetInputPortIndex());
        BrimbleUtility::Set(*item, &IFBItem::SetOutputPort, record->GetOutputPortIndex());
        BrimbleUtility::Set(*item, &IFBItem::SetListenPort, record->GetListenSourceIndex());
        BrimbleUtility::Set(*item, &IFBItem::SetDimLevel, record->GetDIMLevel());
        // The tally is wrapped as enabled together with its value, so a tally that is set to false
        // still reaches the client and is not mistaken for a missing one.
        if (record->GetRemoteTally().IsSet())
            item->SetRemoteTally(BrimbleMessages::Data::EnabledBoolState(true, record->GetRemoteTally().GetValue()));
    }
    if (gain != nullptr)
        BrimbleUtility::Set(*item, &IFBItem::SetOutputGain, *gain);
    return item;
}

// The gain is returned beside the record because it belongs to the output port and is edited by a
// separate action.
std::pair<std::unique_ptr<IFBModel>, BrimbleClientIFBInterface::GainProperty> BrimbleClientIFBInterface::GenerateIFBModel(
    const IFBItem& item)
{
    auto record = std::make_unique<IFBModel>(static_cast<uint16_t>(item.GetIndex()));
    BrimbleUtility::Set(record->GetInputPortIndex(), item.GetInputPort());
    BrimbleUtility::Set(record->GetOutputPortIndex(), item.GetOutputPort());
    BrimbleUtility::Set(record->GetListenSourceIndex(), item.GetListenPort());
    BrimbleUtility::Set(record->GetDIMLevel(), item.GetDimLevel());
    BrimbleUtility::Set(record->GetRemoteTally(), item.GetRemoteTally());
    GainProperty gain = NoGain();
    BrimbleUtility::Set(gain, item.GetOutputGain());
    return {std::move(record), gain};
}

// Checks the whole edit before anything is executed, so a refused request changes neither the IFB
// nor the port. Fields that are not set pass, as they are not part of the edit.
bool BrimbleClientIFBInterface::ValidateRequest(uint16_t index, const IFBModel& record, const GainProperty& gain)
{
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr || index >= GetCount(*config))
        return false;
    const uint16_t ports = config->GetPortCount();
    // With 64 ports, an unset port, 0xFFFF and 0 to 63 pass; 64 is refused.
    const auto portValid = [ports](const Property<uint16_t>& port) {
        return !port.IsSet() || port.GetValue() == kNoPort || port.GetValue() < ports;
    };
    if (!portValid(record.GetInputPortIndex()) || !portValid(record.GetOutputPortIndex())
        || !portValid(record.GetListenSourceIndex()))
        return false;
    if (record.GetDIMLevel().IsSet() && !IntercomDefinitions::IsValidDIMGain(record.GetDIMLevel().GetValue()))
        return false;
    return !gain.IsSet() || IntercomDefinitions::IsValidGain(gain.GetValue());
}

std::unique_ptr<BrimbleMessages::IFBChangeResponse> BrimbleClientIFBInterface::ProcessRequest(
    const BrimbleMessages::IFBChangeRequest& request)
{
    auto response = std::make_unique<BrimbleMessages::IFBChangeResponse>();
    auto [record, gain] = GenerateIFBModel(request.GetIFB());
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr) {
        _log.GetLogStream().warning() << "  Error: ClientConfig not created." << std::endl;
        response->SetResult(BrimbleAPI::ResourceChangeResult(0));
        return response;
    }
    const uint16_t index = record->GetFunctionIndex();
    // The index is checked in here too, and GetIFB below relies on that.
    if (ValidateRequest(index, *record, gain)) {
        response->SetResult(BrimbleAPI::ResourceChangeResult(1));
        Model::IFB* ifb = config->GetIFB(index);
        auto action = std::make_shared<IFBChangeAction>(*ifb, *record);
        GetActionTracker().Execute(action);

        GainProperty shown = NoGain();
        // Read after the IFB action has been executed, so that a request that moves the output and
        // sets a gain addresses the new port. Moving from port 5 to port 9 with a gain edits the
        // gain of port 9.
        const uint16_t outputPort = ifb->GetOutputPortIndex();
        // A request that names an output port is answered with that port's present gain even if it
        // carries no gain itself, since the IFB's gain changes with its port.
        if (request.GetIFB().GetOutputPort().IsSet()) {
            shown = outputPort != kNoPort && outputPort < config->GetPortCount()
                        ? static_cast<Gain>(config->GetPort(outputPort)->GetOutputGain())
                        : Gain::NotAvailable;
        }
        // The gain is edited on whichever port the IFB now has, also when the request did not name
        // one. Without an output port there is nothing to edit and the gain is not executed.
        if (outputPort != kNoPort && outputPort < config->GetPortCount() && gain.IsSet()) {
            GetActionTracker().Execute(std::make_shared<PortChangeAction>(*config->GetPort(outputPort), gain));
            shown = gain.GetValue();
        }
        // The item is built from the action's changed parameters, not from the request. It must be
        // set before PopulateChangeCounts, which reads it to decide what to count.
        response->SetIFB(*GenerateBrimbleIFB(index, action->GetChangedParameters(), &shown));
    } else {
        response->SetResult(BrimbleAPI::ResourceChangeResult(2));
    }
    PopulateChangeCounts(index, *response);
    return response;
}

// Also runs for a refused request, where the response holds no IFB from this edit. The index is
// therefore checked again before the IFB is looked up.
void BrimbleClientIFBInterface::PopulateChangeCounts(uint16_t index, BrimbleMessages::IFBChangeResponse& response)
{
    std::vector<PreviewChangeItem> items;
    Model::IntercomConfiguration* config = GetConfig();
    if (config != nullptr)
        config->GenerateChangeList(items);
    auto& statistics = response.GetChangeStatistics();
    int portChanges = 0;
    int gainChanges = 0;
    if (config != nullptr && index < GetCount(*config)) {
        const IFBItem& item = response.GetIFB();
        if (item.GetInputPort().IsSet() || item.GetOutputPort().IsSet() || item.GetListenPort().IsSet()
            || item.GetDimLevel().IsSet() || item.GetRemoteTally().IsSet() || item.GetOutputGain().IsSet())
            statistics.FindOrCreateResourceCounter(BrimbleAPI::ResourceType(2), index);
        const uint16_t port = config->GetIFB(index)->GetOutputPortIndex();
        if (port != kNoPort) {
            for (const auto& entry : items) {
                // Items of different kinds can share a number, so a matching index alone does not
                // prove that the entry concerns the port; the function type or change type below
                // decides. One entry can raise both counts.
                if (entry.GetItemIndex() != port)
                    continue;
                if (entry.GetEffectiveFunctionType() == FunctionType::Port)
                    ++portChanges;
                if (entry.GetType() == PreviewChangeItem::ChangeType::PortOther)
                    ++gainChanges;
            }
            if (item.GetOutputGain().IsSet())
                statistics.FindOrCreateResourceCounter(BrimbleAPI::ResourceType(0), port);
        }
    }
    response.SetPendingOutputPortChangeCount(portChanges);
    response.SetPendingOutputPortGainChangeCount(gainChanges);
    BrimbleChangeStatisticsGenerator::Populate(statistics, items);
}

// The read, apply and clear steps are the shared ones; the edit is the IFB's own.
template std::unique_ptr<BrimbleMessages::IFBResponse> BrimbleClientListInterface<IFBArea>::ProcessRequest(
    const BrimbleMessages::IFBRequest&);
// Members are instantiated one by one, unlike for the special list, which instantiates the whole
// class. This file gives IFBArea no ToRecord or ValidateContent, because the IFB edit is handled
// by its own ProcessRequest.
template uint16_t BrimbleClientListInterface<IFBArea>::GetCount(Model::IntercomConfiguration&);
template std::unique_ptr<IFBModel> BrimbleClientListInterface<IFBArea>::WaitForRecord(Model::IntercomConfiguration&,
                                                                                     uint16_t, Deadline);
template bool BrimbleClientListInterface<IFBArea>::ProcessApplyChangesRequest(BrimbleMessages::Data::ChangeStatistics&,
                                                                              const BrimbleMessages::ChangeRequest&);
template void BrimbleClientListInterface<IFBArea>::ProcessClearChangesRequest(BrimbleMessages::Data::ChangeStatistics&,
                                                                              const BrimbleMessages::ChangeRequest&);

} // namespace OrvelBridge
