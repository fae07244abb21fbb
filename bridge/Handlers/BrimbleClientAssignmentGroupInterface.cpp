#include "Handlers/BrimbleClientAssignmentGroupInterface.h"

#include "Handlers/BrimbleClientListInterfaceImpl.h"
#include "comm/ListChanges.h"

#include <ostream>

namespace OrvelBridge {

using AssignmentGroupItem = BrimbleMessages::Data::AssignmentGroup;
using Kelto::Model::AssignmentGroupModel;
using IntercomDefinitions::FunctionType;

// An empty list is answered too: a client waits for every read's answer.
const bool AssignmentGroupArea::ANSWER_WHEN_EMPTY = true;
const bool AssignmentGroupArea::STOP_AT_FIRST_FAILURE = false;
FunctionType AssignmentGroupArea::Type() { return FunctionType::AssignmentGroup; }
OrvelComm::QueryDataSet::View AssignmentGroupArea::View() { return OrvelComm::QueryDataSet::View::AssignmentGroup; }
int AssignmentGroupArea::WaitSeconds() { return Model::AssignmentGroupRecord::WAIT_SECONDS; }
const char* AssignmentGroupArea::EntityName() { return Model::AssignmentGroupRecord::NAME; }
const char* AssignmentGroupArea::OutOfRangePrefix() { return "  Error: AssignmentGroup request (Index="; }
void AssignmentGroupArea::WriteNotPopulated(std::ostream& stream, uint16_t)
{
    stream << "  Error: Assignment Group data not yet populated...";
}
Model::AssignmentGroup* AssignmentGroupArea::Get(Model::IntercomConfiguration& config, uint16_t index)
{
    return config.GetAssignmentGroup(index);
}
std::unique_ptr<BrimbleMessages::AssignmentGroupResponse> AssignmentGroupArea::MakeReadResponse(
    const ReadRequest& request)
{
    return std::make_unique<BrimbleMessages::AssignmentGroupResponse>(request.GetRequestId());
}
void AssignmentGroupArea::Append(ReadResponse& response, const Item& item)
{
    response.GetAssignmentGroup().push_back(item);
}
bool AssignmentGroupArea::IsEmpty(const ReadResponse& response) { return response.GetAssignmentGroup().empty(); }
std::unique_ptr<AssignmentGroupItem> AssignmentGroupArea::ReadItem(Handler& handler,
                                                                   Model::IntercomConfiguration& config,
                                                                   uint16_t index, Handler::Deadline deadline)
{
    auto record = handler.WaitForRecord(config, index, deadline);
    return record ? ToItem(index, record.get()) : nullptr;
}
std::unique_ptr<AssignmentGroupItem> AssignmentGroupArea::ToItem(uint16_t index, const Record* record)
{
    return BrimbleClientAssignmentGroupInterface::GenerateBrimbleAssignmentGroup(index, record);
}
std::pair<uint16_t, std::unique_ptr<AssignmentGroupModel>> AssignmentGroupArea::ToRecord(const ChangeRequest& request)
{
    return BrimbleClientAssignmentGroupInterface::GenerateAssignmentGroupModel(request.GetAssignmentGroup());
}
void AssignmentGroupArea::SetItem(ChangeResponse& response, const Item& item) { response.SetAssignmentGroup(item); }
bool AssignmentGroupArea::ValidateContent(Model::IntercomConfiguration& config, const Record& record)
{
    if (!record.members.IsSet())
        return true;
    for (const auto& member : record.members.GetValue())
        if (!BrimbleClientAssignmentGroupInterface::ValidateMember(config, member))
            return false;
    return true;
}

// A type that can be a member; on matrix 0 also an index below the count of
// that type's list, where matrix 0 has one.
bool BrimbleClientAssignmentGroupInterface::ValidateMember(Model::IntercomConfiguration& config,
                                                           const Kelto::Model::FunctionAddressModel& member)
{
    if (!Model::AssignmentGroup::ValidateAssignmentGroupMemberFunctionType(member))
        return false;
    if (member.GetMatrixIndex() != 0)
        return true;
    Model::BridgeMatrix* matrix = config.GetMatrix(0);
    Model::FunctionList* list = matrix != nullptr ? matrix->GetFunctionList(member.GetFunctionType()) : nullptr;
    return list == nullptr || member.GetFunctionIndex() < list->GetCount();
}

bool BrimbleClientAssignmentGroupInterface::ValidateIndex(uint16_t index)
{
    Model::IntercomConfiguration* config = GetConfig();
    return config != nullptr && index < GetCount(*config);
}

std::unique_ptr<AssignmentGroupItem> BrimbleClientAssignmentGroupInterface::GetAssignmentGroup(uint16_t index)
{
    Model::IntercomConfiguration* config = GetConfig();
    if (config == nullptr)
        return nullptr;
    const Deadline deadline = config->GetLock()->DeadlineAfter(AssignmentGroupArea::WaitSeconds());
    return AssignmentGroupArea::ReadItem(*this, *config, index, deadline);
}

std::unique_ptr<AssignmentGroupItem> BrimbleClientAssignmentGroupInterface::GenerateBrimbleAssignmentGroup(
    uint16_t index, const AssignmentGroupModel* record)
{
    auto item = std::make_unique<AssignmentGroupItem>(index);
    if (record == nullptr)
        return item;
    if (record->members.IsSet()) {
        std::vector<BrimbleMessages::Data::AssignmentGroupMember> members;
        for (const auto& member : record->members.GetValue())
            members.emplace_back(member.GetMatrixIndex(),
                                 static_cast<BrimbleAPI::ResourceType>(member.GetFunctionType()),
                                 member.GetFunctionIndex(),
                                 member.change == Kelto::Model::AssignmentGroupMember::ChangeOperation::Delete);
        item->SetMemberList(members);
    }
    if (record->memberOnlyScrollEnable.IsSet())
        item->SetMemberOnlyScrollEnabled(record->memberOnlyScrollEnable.GetValue());
    return item;
}

std::pair<uint16_t, std::unique_ptr<AssignmentGroupModel>>
BrimbleClientAssignmentGroupInterface::GenerateAssignmentGroupModel(const AssignmentGroupItem& item)
{
    const auto index = static_cast<uint16_t>(item.GetIndex());
    auto record = std::make_unique<AssignmentGroupModel>(index);
    if (!item.GetMemberList().empty()) {
        std::vector<Kelto::Model::AssignmentGroupMember> members;
        for (const auto& member : item.GetMemberList()) {
            Kelto::Model::AssignmentGroupMember entry(
                static_cast<uint8_t>(member.GetMatrixIndex()),
                static_cast<FunctionType>(static_cast<uint8_t>(member.GetResourceType())),
                static_cast<uint16_t>(member.GetResourceIndex()));
            entry.change = member.GetDelete() ? Kelto::Model::AssignmentGroupMember::ChangeOperation::Delete
                                              : Kelto::Model::AssignmentGroupMember::ChangeOperation::Add;
            members.push_back(entry);
        }
        record->members = members;
    }
    if (item.IsMemberOnlyScrollEnabled().IsSet())
        record->memberOnlyScrollEnable = item.IsMemberOnlyScrollEnabled().GetValue();
    return {index, std::move(record)};
}

template class BrimbleClientListInterface<AssignmentGroupArea>;

} // namespace OrvelBridge
