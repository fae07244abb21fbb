/*
 * Adapts IFB special lists to the shared list handler by converting between client items and model
 * records and by checking the content of an edit. For a read, ReadItem waits for the record and
 * ToItem turns it into the client's form. For an edit, ToRecord produces the index and record, and
 * ValidateContent checks the IFBs and the listen source against the configuration. Unlike the
 * plain IFB handler, it has no request processing of its own and needs no second entity such as a
 * port gain.
 */
#include "Handlers/BrimbleClientIFBSpecialListInterface.h"

#include "Handlers/BrimbleClientListInterfaceImpl.h"
#include "Handlers/BrimbleUtility.h"
#include "comm/ListChanges.h"

#include <ostream>

namespace OrvelBridge {

using IFBSpecialListItem = BrimbleMessages::Data::IFBSpecialMember;
using Kelto::Model::IFBSpecialListModel;
using IntercomDefinitions::FunctionType;

const bool IFBSpecialListArea::ANSWER_WHEN_EMPTY = true;
const bool IFBSpecialListArea::STOP_AT_FIRST_FAILURE = false;
FunctionType IFBSpecialListArea::Type() { return FunctionType::IFBSL; }
OrvelComm::QueryDataSet::View IFBSpecialListArea::View() { return OrvelComm::QueryDataSet::View::IFBSpecialList; }
int IFBSpecialListArea::WaitSeconds() { return Model::IFBSpecialListRecord::WAIT_SECONDS; }
const char* IFBSpecialListArea::EntityName() { return Model::IFBSpecialListRecord::NAME; }
const char* IFBSpecialListArea::OutOfRangePrefix() { return "  Error: IFBSpecialList request (Index="; }
// The index is left out of this message, unlike in the IFB's.
void IFBSpecialListArea::WriteNotPopulated(std::ostream& stream, uint16_t)
{
    stream << "  Error: IFBSL data not yet populated...";
}
Model::IFBSpecialList* IFBSpecialListArea::Get(Model::IntercomConfiguration& config, uint16_t index)
{
    return config.GetIFBSpecialList(index);
}
std::unique_ptr<BrimbleMessages::IFBSpecialListResponse> IFBSpecialListArea::MakeReadResponse(const ReadRequest& request)
{
    auto response = std::make_unique<BrimbleMessages::IFBSpecialListResponse>();
    response->SetResponseId(request.GetRequestId());
    return response;
}
void IFBSpecialListArea::Append(ReadResponse& response, const Item& item)
{
    response.GetIFBSpecialMembers().push_back(item);
}
bool IFBSpecialListArea::IsEmpty(const ReadResponse& response) { return response.GetIFBSpecialMembers().empty(); }
// The record alone is enough here, so the deadline covers a single wait. Null is passed on when no
// record arrives, so that an empty item is not taken for a list without members.
std::unique_ptr<IFBSpecialListItem> IFBSpecialListArea::ReadItem(Handler& handler, Model::IntercomConfiguration& config,
                                                                 uint16_t index, Handler::Deadline deadline)
{
    auto record = handler.WaitForRecord(config, index, deadline);
    return record ? ToItem(index, record.get()) : nullptr;
}
std::unique_ptr<IFBSpecialListItem> IFBSpecialListArea::ToItem(uint16_t index, const Record* record)
{
    return BrimbleClientIFBSpecialListInterface::GenerateBrimbleIFBSpecialList(index, record);
}
std::pair<uint16_t, std::unique_ptr<IFBSpecialListModel>> IFBSpecialListArea::ToRecord(const ChangeRequest& request)
{
    return BrimbleClientIFBSpecialListInterface::GenerateIFBSpecialListModel(request.GetIFBSpecialMember());
}
void IFBSpecialListArea::SetItem(ChangeResponse& response, const Item& item) { response.SetIFBSpecialMember(item); }

// IFBs below the IFB count; a listen source, when set and not "none", below
// the port count.
bool IFBSpecialListArea::ValidateContent(Model::IntercomConfiguration& config, const Record& record)
{
    const uint16_t ifbs = ListDetail::FunctionListCount(config, FunctionType::IFB);
    // The keys are checked whether or not the entry says "member": with 32 IFBs, key 32 is refused
    // even if its flag is false. An empty list passes.
    for (const auto& entry : record.GetIFBParticipationList())
        if (entry.first >= ifbs)
            return false;
    const auto& listen = record.GetListenSourcePortIndex();
    return !listen.IsSet() || listen.GetValue() == 0xFFFF || listen.GetValue() < config.GetPortCount();
}

// A null record gives an item that carries only its index; its member list, tally and listen
// source are not touched.
std::unique_ptr<IFBSpecialListItem> BrimbleClientIFBSpecialListInterface::GenerateBrimbleIFBSpecialList(
    uint16_t index, const IFBSpecialListModel* record)
{
    auto item = std::make_unique<IFBSpecialListItem>(index);
    if (record == nullptr)
        return item;
    std::vector<BrimbleMessages::Data::IFBMember> members;
    // Entries with a false flag are passed on too, so the client sees an explicit "not a member"
    // as well as the members.
    for (const auto& [ifb, member] : record->GetIFBParticipationList()) {
        BrimbleMessages::Data::IFBMember entry(ifb);
        entry.SetIsMember(member);
        members.push_back(entry);
    }
    item->SetIFBML(members);
    // Tally and listen source are copied only when set, which keeps an unset value apart from
    // false or 0.
    if (record->GetRemoteTally().IsSet())
        item->SetRemoteTally(BrimbleMessages::Data::EnabledBoolState(true, record->GetRemoteTally().GetValue()));
    if (record->GetListenSourcePortIndex().IsSet())
        item->SetListenSourceIndex(record->GetListenSourcePortIndex().GetValue());
    return item;
}

// The index is returned beside the record, so the caller has it without asking the record.
std::pair<uint16_t, std::unique_ptr<IFBSpecialListModel>>
BrimbleClientIFBSpecialListInterface::GenerateIFBSpecialListModel(const IFBSpecialListItem& item)
{
    const auto index = static_cast<uint16_t>(item.GetIndex());
    auto record = std::make_unique<IFBSpecialListModel>(index);
    // The list is keyed by IFB index, so a repeated index keeps its last flag: 3 as member
    // followed by 3 as non-member leaves 3 as non-member. IFBs the client does not mention get no
    // entry, which is not the same as an entry with a false flag.
    for (const auto& member : item.GetIFBML())
        record->GetIFBParticipationList()[static_cast<uint16_t>(member.GetIndex())] = member.GetIsMember();
    BrimbleUtility::Set(record->GetListenSourcePortIndex(), item.GetListenSourceIndex());
    BrimbleUtility::Set(record->GetRemoteTally(), item.GetRemoteTally());
    return {index, std::move(record)};
}

// The whole class is instantiated here, where the template's implementation header is included, so
// the area must define what the class's members use, ToRecord and ValidateContent among them.
template class BrimbleClientListInterface<IFBSpecialListArea>;

} // namespace OrvelBridge
