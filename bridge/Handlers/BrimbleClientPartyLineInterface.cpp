/*
 * Fits party lines into the shared list handler: PartyLineArea supplies the type, view, messages
 * and checks, and two conversions translate between the model's entries by port and the API's
 * member lists. A read turns the awaited record into an item; an edit turns the item into a
 * record, whose ports are then checked. Membership settings and current talk and listen activity
 * share one port entry in the model but go out as two lists, and only the settings are taken from
 * an edit.
 */
#include "Handlers/BrimbleClientPartyLineInterface.h"

#include "Handlers/BrimbleClientListInterfaceImpl.h"
#include "Handlers/BrimbleUtility.h"
#include "comm/ListChanges.h"

#include <ostream>

namespace OrvelBridge {

using PartyLineItem = BrimbleMessages::Data::PartyLine;
using Kelto::Model::PartyLineModel;

// A read that found no party line is still answered, with an empty list.
const bool PartyLineArea::ANSWER_WHEN_EMPTY = true;
// A party line that cannot be read does not end the whole-list read: if the second of three is
// missing, the response holds indexes 0 and 2.
const bool PartyLineArea::STOP_AT_FIRST_FAILURE = false;
IntercomDefinitions::FunctionType PartyLineArea::Type() { return IntercomDefinitions::FunctionType::PartyLine; }
OrvelComm::QueryDataSet::View PartyLineArea::View() { return OrvelComm::QueryDataSet::View::PartyLine; }
int PartyLineArea::WaitSeconds() { return Model::PartyLineRecord::WAIT_SECONDS; }
const char* PartyLineArea::EntityName() { return Model::PartyLineRecord::NAME; }
const char* PartyLineArea::OutOfRangePrefix() { return "  Error: PartyLine request (Index="; }
void PartyLineArea::WriteNotPopulated(std::ostream& stream, uint16_t)
{
    stream << "  Error: Party Line data not yet populated...";
}
Model::PartyLine* PartyLineArea::Get(Model::IntercomConfiguration& config, uint16_t index)
{
    return config.GetPartyLine(index);
}
// The response takes over the request's id, which ties the answer to its request.
std::unique_ptr<BrimbleMessages::PartyLineResponse> PartyLineArea::MakeReadResponse(const ReadRequest& request)
{
    auto response = std::make_unique<BrimbleMessages::PartyLineResponse>();
    response->SetResponseId(request.GetRequestId());
    return response;
}
void PartyLineArea::Append(ReadResponse& response, const Item& item) { response.GetPartyLines().push_back(item); }
bool PartyLineArea::IsEmpty(const ReadResponse& response) { return response.GetPartyLines().empty(); }
// The null test belongs here because ToItem accepts a null record and would return an item with
// nothing but its index, which would look like a party line without members.
std::unique_ptr<PartyLineItem> PartyLineArea::ReadItem(Handler& handler, Model::IntercomConfiguration& config,
                                                       uint16_t index, Handler::Deadline deadline)
{
    auto record = handler.WaitForRecord(config, index, deadline);
    return record ? ToItem(index, record.get()) : nullptr;
}
std::unique_ptr<PartyLineItem> PartyLineArea::ToItem(uint16_t index, const Record* record)
{
    return BrimbleClientPartyLineInterface::GenerateBrimblePartyLine(index, record);
}
std::pair<uint16_t, std::unique_ptr<PartyLineModel>> PartyLineArea::ToRecord(const ChangeRequest& request)
{
    return BrimbleClientPartyLineInterface::GeneratePartyLineModel(request.GetPartyLine());
}
void PartyLineArea::SetItem(ChangeResponse& response, const Item& item) { response.SetPartyLine(item); }
// One port outside the range refuses the whole edit. With 128 ports, 127 is accepted and 128 is
// not; a record without port entries, such as a change of a tally alone, passes.
bool PartyLineArea::ValidateContent(Model::IntercomConfiguration& config, const Record& record)
{
    const uint16_t ports = config.GetPortCount();
    for (const auto& entry : record.GetPortEntries())
        if (entry.first >= ports)
            return false;
    return true;
}

std::unique_ptr<PartyLineItem> BrimbleClientPartyLineInterface::GenerateBrimblePartyLine(uint16_t index,
                                                                                        const PartyLineModel* record)
{
    auto item = std::make_unique<PartyLineItem>(index);
    if (record == nullptr)
        return item;
    std::vector<BrimbleMessages::Data::PartyLineMember> members;
    std::vector<BrimbleMessages::Data::PartyLineMember> transient;
    for (const auto& [port, entry] : record->GetPortEntries()) {
        // Only flags that are set are copied, so an unknown flag stays unset and is not reported
        // as false. A port with none of the three set is left out of this list.
        if (entry.IsMember().IsSet() || entry.IsTalker().IsSet() || entry.IsListener().IsSet()) {
            BrimbleMessages::Data::PartyLineMember member(port);
            if (entry.IsMember().IsSet())
                member.SetIsMember(entry.IsMember().GetValue());
            if (entry.IsTalker().IsSet())
                member.SetIsTalker(entry.IsTalker().GetValue());
            if (entry.IsListener().IsSet())
                member.SetIsListener(entry.IsListener().GetValue());
            members.push_back(member);
        }
        // Activity is tested separately, so a port can be in both lists, in one or in none.
        // Entries here are marked as members whatever the setting says: port 5 with IsMember false
        // and IsTalkerActive true goes into the first list as a non-member and into this one as a
        // talking member.
        if (entry.IsTalkerActive().IsSet() || entry.IsListenerActive().IsSet()) {
            BrimbleMessages::Data::PartyLineMember member(port);
            member.SetIsMember(true);
            if (entry.IsTalkerActive().IsSet())
                member.SetIsTalker(entry.IsTalkerActive().GetValue());
            if (entry.IsListenerActive().IsSet())
                member.SetIsListener(entry.IsListenerActive().GetValue());
            transient.push_back(member);
        }
    }
    item->SetPartyLineMemberList(members);
    item->SetTransientPartyLineMemberList(transient);
    // An unset tally is left out of the item; a set one goes out with true as the first argument,
    // and only the second carries its value.
    if (record->GetLocalTally().IsSet())
        item->SetLocalTally(BrimbleMessages::Data::EnabledBoolState(true, record->GetLocalTally().GetValue()));
    if (record->GetTrunkTally().IsSet())
        item->SetTrunkTally(BrimbleMessages::Data::EnabledBoolState(true, record->GetTrunkTally().GetValue()));
    return item;
}

std::pair<uint16_t, std::unique_ptr<PartyLineModel>> BrimbleClientPartyLineInterface::GeneratePartyLineModel(
    const PartyLineItem& item)
{
    const auto index = static_cast<uint16_t>(item.GetIndex());
    auto record = std::make_unique<PartyLineModel>(index);
    // Each member replaces the whole entry of its port, so of two members for port 3, the first a
    // talker and the second a listener, only the second counts. The transient list of the item is
    // not read.
    for (const auto& member : item.GetPartyLineMemberList()) {
        Kelto::Model::PartyLinePortEntryModel entry;
        BrimbleUtility::Set(entry.IsMember(), member.GetIsMember());
        BrimbleUtility::Set(entry.IsTalker(), member.GetIsTalker());
        BrimbleUtility::Set(entry.IsListener(), member.GetIsListener());
        record->GetPortEntries()[static_cast<uint16_t>(member.GetIndex())] = entry;
    }
    BrimbleUtility::Set(record->GetLocalTally(), item.GetLocalTally());
    BrimbleUtility::Set(record->GetTrunkTally(), item.GetTrunkTally());
    return {index, std::move(record)};
}

// Creates the template's members for this area. Their definitions are included only by the list
// areas' source files, so without this line other users of the handler would not link.
template class BrimbleClientListInterface<PartyLineArea>;

} // namespace OrvelBridge
