#include "Handlers/BrimbleClientSpecialListInterface.h"

#include "Handlers/BrimbleClientListInterfaceImpl.h"
#include "comm/ListChanges.h"

#include <ostream>

namespace OrvelBridge {

using SpecialListItem = BrimbleMessages::Data::SpecialMember;
using Kelto::Model::SpecialListModel;
using IntercomDefinitions::FunctionType;

const bool SpecialListArea::ANSWER_WHEN_EMPTY = true;
const bool SpecialListArea::STOP_AT_FIRST_FAILURE = false;
FunctionType SpecialListArea::Type() { return FunctionType::SpecialList; }
OrvelComm::QueryDataSet::View SpecialListArea::View() { return OrvelComm::QueryDataSet::View::SpecialList; }
int SpecialListArea::WaitSeconds() { return Model::SpecialListRecord::WAIT_SECONDS; }
const char* SpecialListArea::EntityName() { return Model::SpecialListRecord::NAME; }
const char* SpecialListArea::OutOfRangePrefix() { return "  Error: SpecialList request (Index="; }
void SpecialListArea::WriteNotPopulated(std::ostream& stream, uint16_t)
{
    stream << "  Error: Special List data not yet populated...";
}
Model::SpecialList* SpecialListArea::Get(Model::IntercomConfiguration& config, uint16_t index)
{
    return config.GetSpecialList(index);
}
std::unique_ptr<BrimbleMessages::SpecialListResponse> SpecialListArea::MakeReadResponse(const ReadRequest& request)
{
    auto response = std::make_unique<BrimbleMessages::SpecialListResponse>();
    response->SetResponseId(request.GetRequestId());
    return response;
}
void SpecialListArea::Append(ReadResponse& response, const Item& item)
{
    response.GetSpecialListMembers().push_back(item);
}
bool SpecialListArea::IsEmpty(const ReadResponse& response) { return response.GetSpecialListMembers().empty(); }
std::unique_ptr<SpecialListItem> SpecialListArea::ReadItem(Handler& handler, Model::IntercomConfiguration& config,
                                                           uint16_t index, Handler::Deadline deadline)
{
    auto record = handler.WaitForRecord(config, index, deadline);
    return record ? ToItem(index, record.get()) : nullptr;
}
std::unique_ptr<SpecialListItem> SpecialListArea::ToItem(uint16_t index, const Record* record)
{
    return BrimbleClientSpecialListInterface::GenerateBrimbleSpecialList(index, record);
}
std::pair<uint16_t, std::unique_ptr<SpecialListModel>> SpecialListArea::ToRecord(const ChangeRequest& request)
{
    return BrimbleClientSpecialListInterface::GenerateSpecialListModel(request.GetSpecialListMember());
}
void SpecialListArea::SetItem(ChangeResponse& response, const Item& item) { response.SetSpecialListMember(item); }

// Ports below the port count; generic functions on matrix 0, either the SPCL
// function 0 or a relay below the relay count, in one of the four slots that
// matrices and files hold (another slot would be dropped on the way).
bool SpecialListArea::ValidateContent(Model::IntercomConfiguration& config, const Record& record)
{
    constexpr uint16_t kRelaySlots = 4;
    const uint16_t ports = config.GetPortCount();
    for (const auto& entry : record.GetPortParticipationList())
        if (entry.first >= ports)
            return false;
    const uint16_t relays = ListDetail::FunctionListCount(config, FunctionType::Relay);
    for (const auto& entry : record.GetGenericFunctions()) {
        if (entry.first >= kRelaySlots)
            return false;
        const auto& function = entry.second;
        if (function.GetMatrixIndex() != 0)
            return false;
        const bool spcl = function.GetFunctionType() == FunctionType::SPCL && function.GetFunctionIndex() == 0;
        const bool relay = function.GetFunctionType() == FunctionType::Relay && function.GetFunctionIndex() < relays;
        if (!spcl && !relay)
            return false;
    }
    return true;
}

std::unique_ptr<SpecialListItem> BrimbleClientSpecialListInterface::GenerateBrimbleSpecialList(
    uint16_t index, const SpecialListModel* record)
{
    auto item = std::make_unique<SpecialListItem>(index);
    if (record == nullptr)
        return item;
    std::vector<BrimbleMessages::Data::PortMember> ports;
    for (const auto& [port, member] : record->GetPortParticipationList()) {
        BrimbleMessages::Data::PortMember entry(port);
        entry.SetIsMember(member);
        ports.push_back(entry);
    }
    std::vector<BrimbleMessages::Data::SpecialMemberRelay> relays;
    for (const auto& [slot, function] : record->GetGenericFunctions()) {
        relays.emplace_back(slot, BrimbleMessages::Data::KeyAssignment(
                                      -1, function.GetMatrixIndex(),
                                      static_cast<BrimbleAPI::ResourceType>(function.GetFunctionType()),
                                      function.GetFunctionIndex()));
    }
    item->SetPortMembers(ports);
    item->SetRelays(relays);
    return item;
}

std::pair<uint16_t, std::unique_ptr<SpecialListModel>> BrimbleClientSpecialListInterface::GenerateSpecialListModel(
    const SpecialListItem& item)
{
    const auto index = static_cast<uint16_t>(item.GetIndex());
    auto record = std::make_unique<SpecialListModel>(index);
    for (const auto& member : item.GetPortMembers())
        record->GetPortParticipationList()[static_cast<uint16_t>(member.GetIndex())] = member.GetIsMember();
    for (const auto& relay : item.GetRelays()) {
        const auto& assignment = relay.GetRelayAssignment();
        record->GetGenericFunctions()[static_cast<uint16_t>(relay.GetIndex())] = Kelto::Model::FunctionAddressModel(
            static_cast<uint8_t>(assignment.GetMatrixIndex()),
            static_cast<FunctionType>(static_cast<uint8_t>(assignment.GetResourceType())),
            static_cast<uint16_t>(assignment.GetResourceIndex()));
    }
    return {index, std::move(record)};
}

template class BrimbleClientListInterface<SpecialListArea>;

} // namespace OrvelBridge
