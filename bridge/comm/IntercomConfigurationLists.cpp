// Configuration copy: party lines, IFBs, special lists, IFB special lists and
// assignment groups. Nothing is kept; each answer becomes records raised at
// once.

#include "ConfigurationUpdates.h"
#include "IntercomConfiguration.h"
#include "messages/Messages.h"
#include "messages/Messages2.h"

namespace OrvelComm {

using namespace ConfigurationUpdates;
using namespace Kelto::Model;

namespace {

// List records carry their own index too, though subscribers take it from
// the event's first argument.
template <class Record>
struct Indexed : Record {
    explicit Indexed(uint16_t index) { this->SetFunctionIndex(index); }
};

template <class Event>
struct ListRaise {
    Event& event;
    template <class Record>
    void operator()(uint16_t index, Record& record) const
    {
        event(index, &record);
    }
};
template <class Event>
ListRaise(Event&) -> ListRaise<Event>;

FunctionAddressModel AddressOf(const Kelto::Message::FunctionAddress& address)
{
    return FunctionAddressModel(address.GetMatrixIndex(), address.GetFunctionType(), address.GetFunctionIndex());
}

} // namespace

// Range answers: one record per index of the range.
#define ORVEL_LIST_RANGE_UPDATE(Class, Record, event, statement)                                          \
    void IntercomConfiguration::Update(const Kelto::Message::Class& answer)                             \
    {                                                                                                   \
        RaiseRange<Indexed<Record>>(                                                                    \
            #Class, answer.GetRangeStart(), answer.GetRangeCount(),                                     \
            [&](Record& record, uint16_t index) { statement; }, ListRaise{event});                      \
    }

ORVEL_LIST_RANGE_UPDATE(IFBRequestExtended, IFBModel, _eventGetIFBDataReceived,
                        record.GetInputPortIndex() = answer.GetIFB(index).GetInputPort();
                        record.GetOutputPortIndex() = answer.GetIFB(index).GetOutputPort())
ORVEL_LIST_RANGE_UPDATE(IFBListenSourceRequest, IFBModel, _eventGetIFBDataReceived,
                        record.GetListenSourceIndex() = answer.GetListenSource(index))
ORVEL_LIST_RANGE_UPDATE(IFBDIMRequest, IFBModel, _eventGetIFBDataReceived, record.GetDIMLevel() = answer.GetDIM(index))
ORVEL_LIST_RANGE_UPDATE(IFBTrunkTallyRequest, IFBModel, _eventGetIFBDataReceived,
                        record.GetRemoteTally() = answer.GetTrunkTally(index))
ORVEL_LIST_RANGE_UPDATE(IFBSpecialListTrunkTallyRequest, IFBSpecialListModel, _eventGetIFBSpecialListDataReceived,
                        record.GetRemoteTally() = answer.GetTrunkTally(index))
ORVEL_LIST_RANGE_UPDATE(IFBSpecialListListenSourceRequest, IFBSpecialListModel, _eventGetIFBSpecialListDataReceived,
                        record.GetListenSourcePortIndex() = answer.GetListenSource(index))

#undef ORVEL_LIST_RANGE_UPDATE

// Table answers: one record per entry, ascending.
#define ORVEL_LIST_TABLE_UPDATE(Class, Record, event, table, statement)                                    \
    void IntercomConfiguration::Update(const Kelto::Message::Class& answer)                              \
    {                                                                                                    \
        RaiseTable<Indexed<Record>>(answer.table(), [](Record& record, bool value) { statement; },       \
                                    ListRaise{event});                                                   \
    }

ORVEL_LIST_TABLE_UPDATE(PartyLineLocalTallyRequest, PartyLineModel, _eventGetPartyLineDataReceived, GetLocalTallies,
                        record.GetLocalTally() = value)
ORVEL_LIST_TABLE_UPDATE(PartyLineTrunkTallyRequest, PartyLineModel, _eventGetPartyLineDataReceived, GetTrunkTallies,
                        record.GetTrunkTally() = value)
ORVEL_LIST_TABLE_UPDATE(AssignmentGroupSelfRequest, AssignmentGroupModel, _eventGetAssignmentGroupDataReceived,
                        GetMembersOnlyScrollEnable, record.memberOnlyScrollEnable = value)

#undef ORVEL_LIST_TABLE_UPDATE

// Answers about one list: exactly one record, also when it carries nothing.
void IntercomConfiguration::Update(const Kelto::Message::PartyLineRequestExtended& answer)
{
    const uint16_t index = answer.GetFunctionIndex();
    Indexed<PartyLineModel> record(index);
    ForEachInRange(answer.GetRangeStart(), answer.GetRangeCount(), [&](uint16_t port) {
        TryFill("PartyLineRequestExtended", port, [&] {
            const auto code = answer.GetPortParticipation(port);
            auto& entry = record.GetPortEntry(port);
            entry.IsTalker() = code.IsTalker();
            entry.IsListener() = code.IsListener();
            entry.IsMember() = code.IsMember();
        });
    });
    _eventGetPartyLineDataReceived(index, &record);
}

void IntercomConfiguration::Update(const Kelto::Message::PartyLineKeyRequestExtended& answer)
{
    const uint16_t index = answer.GetFunctionIndex();
    Indexed<PartyLineModel> record(index);
    for (const auto& [port, state] : answer.GetPartyLineTalkKeyStates()) {
        record.GetPortEntry(port).IsTalkerActive() = state;
    }
    for (const auto& [port, state] : answer.GetPartyLineListenKeyStates()) {
        record.GetPortEntry(port).IsListenerActive() = state;
    }
    _eventGetPartyLineDataReceived(index, &record);
}

void IntercomConfiguration::Update(const Kelto::Message::SpecialListRequestExtended& answer)
{
    const uint16_t index = answer.GetFunctionIndex();
    Indexed<SpecialListModel> record(index);
    record.GetPortParticipationList() = answer.GetPortParticipationList();
    _eventGetSpecialListDataReceived(index, &record);
}

void IntercomConfiguration::Update(const Kelto::Message::SpecialListGeneralFunctionRequestExtended& answer)
{
    const uint16_t index = answer.GetFunctionIndex();
    Indexed<SpecialListModel> record(index);
    for (const auto& [slot, address] : answer.GetGenericFunctionList()) {
        record.GetGenericFunctions()[slot] = AddressOf(address);
    }
    _eventGetSpecialListDataReceived(index, &record);
}

void IntercomConfiguration::Update(const Kelto::Message::IFBSpecialListRequest& answer)
{
    const uint16_t index = answer.GetFunctionIndex();
    Indexed<IFBSpecialListModel> record(index);
    record.GetIFBParticipationList() = answer.GetIFBParticipationList();
    _eventGetIFBSpecialListDataReceived(index, &record);
}

void IntercomConfiguration::Update(const Kelto::Message::AssignmentGroupRequest& answer)
{
    const uint16_t index = answer.GetFunctionIndex();
    Indexed<AssignmentGroupModel> record(index);
    std::vector<AssignmentGroupMember> members;
    for (const auto& member : answer.GetMembers()) {
        members.emplace_back(member.GetMatrixIndex(), member.GetFunctionType(), member.GetFunctionIndex());
    }
    record.members = members;
    _eventGetAssignmentGroupDataReceived(index, &record);
}

} // namespace OrvelComm
