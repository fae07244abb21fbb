/*
 * Turns edited party lines, IFBs, IFB special lists, special lists and assignment groups into set
 * messages, each paired with a read request for the same data. A change takes over its model map
 * when constructed, and BuildMessages then runs one builder per kind of setting. Sets go to
 * _messages and reads to _postApplyUpdateMessages, so the reads can show the state the sets left
 * behind. Port and IFB memberships go through BuildMembership one list at a time, settings with
 * one value per list go through BuildRangedSet keyed by list index, and generic functions and
 * group members are filled in by hand. Builders select on whether their own field is set or their
 * list has entries, so a partial edit sends just what it carries.
 */
#include "ListChanges.h"

#include "ChangeWindows.h"
#include "messages/AssignmentGroupMessages.h"
#include "messages/IFBMessages.h"
#include "messages/KeyAssignmentRecords.h"
#include "messages/PartyLineMessages.h"
#include "messages/SpecialListMessages.h"
#include "model/records/ListModels.h"

namespace OrvelComm {

using namespace Kelto::Message;
using namespace Kelto::Model;

namespace {

// Models held as unique pointers, seen as references; a null entry is skipped.
template <class Model>
std::map<uint16_t, const Model*> View(const std::map<uint16_t, std::unique_ptr<Model>>& models)
{
    // The view borrows raw pointers while the change keeps ownership through its map, so a view
    // must not outlive that map or be held across an edit of it.
    std::map<uint16_t, const Model*> view;
    for (const auto& [index, model] : models) {
        if (model) {
            // The selectors and loops that use the view dereference without a check and rely on
            // null entries being dropped here.
            view.emplace(index, model.get());
        }
    }
    return view;
}

// One list's membership map as one set message (and its read request) with
// the list index, over the range from the first to the last entry.
template <class Set, class Read, class Map, class Selected, class Add>
void BuildMembership(uint16_t list, const Map& entries, MessageList& messages, MessageList& postApply,
                     Selected selected, Add add)
{
    // The entry map supplies the keys, selected decides which entries are written, the factory
    // makes the message pair and add writes one entry into the set. The factory ignores its own
    // arguments because just the list index has to be stamped on the messages here.
    BuildWindows(
        entries, 0xFFFF, messages, postApply, selected,
        [list](uint16_t, const auto&) {
            auto set = std::make_unique<Set>();
            set->SetFunctionIndex(list);
            auto read = std::make_unique<Read>();
            // The read must name the same list as the set, or the read-back would refresh a
            // different one.
            read->SetFunctionIndex(list);
            return std::make_pair(std::move(set), std::move(read));
        },
        add);
}

// Takes generic functions and assignment group members alike. Just matrix, type and index carry
// over, so a member's change operation is lost here and the caller has to act on it first.
FunctionAddress Address(const FunctionAddressModel& model)
{
    return FunctionAddress(model.GetMatrixIndex(), model.GetFunctionType(), model.GetFunctionIndex());
}

} // namespace

// ---- party lines ------------------------------------------------------------------

PartyLineChange::PartyLineChange(Models&& models) : ListChange(std::move(models)) {}
// Defaulted here, where the model records are included, because deleting models through unique
// pointers needs their complete types.
PartyLineChange::~PartyLineChange() = default;

void PartyLineChange::BuildMessages()
{
    BuildMembershipChanges();
    BuildLocalTallyChanges();
    BuildRemoteTallyChanges();
}

// Works line by line because a membership message carries a single list index. The tally builders
// hand over the whole map instead, since their entries are keyed by line index.
void PartyLineChange::BuildMembershipChanges()
{
    for (const auto& [index, model] : View(_models)) {
        BuildPartyLineMembershipChanges(index, *model);
    }
}

// A port's code needs both flags, or a removal; the bridge model fills an
// edit's other flags from the shown ones before it hands the change over.
void PartyLineChange::BuildPartyLineMembershipChanges(uint16_t index, const PartyLineModel& model)
{
    // An unset member flag is not a removal; the flag has to be set and false. An entry that never
    // mentions membership is therefore judged by its talker and listener flags alone.
    const auto removed = [](const PartyLinePortEntryModel& entry) {
        return entry.IsMember().IsSet() && !entry.IsMember().GetValue();
    };
    BuildMembership<PartyLineSetExtended, PartyLineRequestExtended>(
        index, model.GetPortEntries(), _messages, _postApplyUpdateMessages,
        [removed](const PartyLinePortEntryModel& entry) {
            // An entry with talker set but listener unset is left out, since the code written
            // below covers both sides at once and the missing half would have to be invented.
            return removed(entry) || (entry.IsTalker().IsSet() && entry.IsListener().IsSet());
        },
        [removed](PartyLineSetExtended& set, uint16_t port, const PartyLinePortEntryModel& entry) {
            // A removal wins over the other flags: member false with talker true still ends as
            // NotMember. The short circuit also keeps GetValue away from flags that a removal may
            // have left unset.
            const bool talker = !removed(entry) && entry.IsTalker().GetValue();
            const bool listener = !removed(entry) && entry.IsListener().GetValue();
            // The starting value serves removals and also entries whose two flags are both false.
            // Talker false with listener true, for instance, moves on to ListenerOnly.
            uint8_t code = PortPartyLineParticipation::NotMember;
            if (talker && listener) {
                code = PortPartyLineParticipation::TalkerAndListener;
            } else if (talker) {
                code = PortPartyLineParticipation::TalkerOnly;
            } else if (listener) {
                code = PortPartyLineParticipation::ListenerOnly;
            }
            set.SetParticipation(port, PortPartyLineParticipation(code));
        });
}

void PartyLineChange::BuildLocalTallyChanges()
{
    // The selector admits just the lines whose tally is set, which is what lets the writer call
    // GetValue without testing again. The other builders over BuildRangedSet follow the same
    // pairing, so a change to one lambda needs a matching change to the other.
    BuildRangedSet<PartyLineLocalTallySet, PartyLineLocalTallyRequest>(
        View(_models), _messages, _postApplyUpdateMessages,
        [](const PartyLineModel* model) { return model->GetLocalTally().IsSet(); },
        [](PartyLineLocalTallySet& set, uint16_t index, const PartyLineModel* model) {
            set.SetTallyEnabled(index, model->GetLocalTally().GetValue());
        });
}

void PartyLineChange::BuildRemoteTallyChanges()
{
    // Selected apart from the local tally, so a line with one of the two tallies set is written
    // for that one and not for the other.
    BuildRangedSet<PartyLineTrunkTallySet, PartyLineTrunkTallyRequest>(
        View(_models), _messages, _postApplyUpdateMessages,
        [](const PartyLineModel* model) { return model->GetTrunkTally().IsSet(); },
        [](PartyLineTrunkTallySet& set, uint16_t index, const PartyLineModel* model) {
            set.SetTallyEnabled(index, model->GetTrunkTally().GetValue());
        });
}

// ---- IFBs -------------------------------------------------------------------------

IFBChange::IFBChange(Models&& models) : ListChange(std::move(models)) {}
IFBChange::~IFBChange() = default;

// The four builders select independently. An IFB that carries just a DIM level is picked by the
// DIM builder and passed over by the other three.
void IFBChange::BuildMessages()
{
    BuildInputOutputChanges();
    BuildListenSourceChanges();
    BuildDIMGainChanges();
    BuildRemoteTallyChanges();
}

// Input and output travel in one entry, so both must be set. An edit that sets the input port
// alone selects nothing here.
void IFBChange::BuildInputOutputChanges()
{
    BuildRangedSet<IFBSetExtended, IFBRequestExtended>(
        View(_models), _messages, _postApplyUpdateMessages,
        [](const IFBModel* model) { return model->GetInputPortIndex().IsSet() && model->GetOutputPortIndex().IsSet(); },
        [](IFBSetExtended& set, uint16_t index, const IFBModel* model) {
            // The middle argument is the constant 0xFFFF for each IFB written; nothing from the
            // model reaches it.
            set.SetEntry(index, IFBEntry(model->GetInputPortIndex().GetValue(), 0xFFFF,
                                         model->GetOutputPortIndex().GetValue()));
        });
}

void IFBChange::BuildListenSourceChanges()
{
    // The listen source has its own message, so it can change without the input and output pair
    // being set.
    BuildRangedSet<IFBListenSourceSet, IFBListenSourceRequest>(
        View(_models), _messages, _postApplyUpdateMessages,
        [](const IFBModel* model) { return model->GetListenSourceIndex().IsSet(); },
        [](IFBListenSourceSet& set, uint16_t index, const IFBModel* model) {
            set.SetListenSourcePortIndex(index, model->GetListenSourceIndex().GetValue());
        });
}

void IFBChange::BuildDIMGainChanges()
{
    BuildRangedSet<IFBDIMSet, IFBDIMRequest>(
        View(_models), _messages, _postApplyUpdateMessages,
        [](const IFBModel* model) { return model->GetDIMLevel().IsSet(); },
        [](IFBDIMSet& set, uint16_t index, const IFBModel* model) {
            set.SetGain(index, model->GetDIMLevel().GetValue());
        });
}

void IFBChange::BuildRemoteTallyChanges()
{
    BuildRangedSet<IFBTrunkTallySet, IFBTrunkTallyRequest>(
        View(_models), _messages, _postApplyUpdateMessages,
        [](const IFBModel* model) { return model->GetRemoteTally().IsSet(); },
        [](IFBTrunkTallySet& set, uint16_t index, const IFBModel* model) {
            set.SetTallyEnabled(index, model->GetRemoteTally().GetValue());
        });
}

// ---- IFB special lists --------------------------------------------------------------

IFBSpecialListChange::IFBSpecialListChange(Models&& models) : ListChange(std::move(models)) {}
IFBSpecialListChange::~IFBSpecialListChange() = default;

void IFBSpecialListChange::BuildMessages()
{
    BuildMembershipChanges();
    BuildRemoteTallyChanges();
    BuildListenSourceChanges();
}

void IFBSpecialListChange::BuildMembershipChanges()
{
    for (const auto& [index, model] : View(_models)) {
        // Entries are plain booleans with no unset state, so the selector accepts them all and
        // false is written as an explicit non-member. With {4: true, 9: false}, IFB 4 is set as a
        // member and IFB 9 as a non-member.
        BuildMembership<IFBSpecialListSet, IFBSpecialListRequest>(
            index, model->GetIFBParticipationList(), _messages, _postApplyUpdateMessages, [](bool) { return true; },
            [](IFBSpecialListSet& set, uint16_t ifb, bool member) { set.SetParticipation(ifb, member); });
    }
}

void IFBSpecialListChange::BuildRemoteTallyChanges()
{
    BuildRangedSet<IFBSpecialListTrunkTallySet, IFBSpecialListTrunkTallyRequest>(
        View(_models), _messages, _postApplyUpdateMessages,
        [](const IFBSpecialListModel* model) { return model->GetRemoteTally().IsSet(); },
        [](IFBSpecialListTrunkTallySet& set, uint16_t index, const IFBSpecialListModel* model) {
            set.SetTallyEnabled(index, model->GetRemoteTally().GetValue());
        });
}

void IFBSpecialListChange::BuildListenSourceChanges()
{
    BuildRangedSet<IFBSpecialListListenSourceSet, IFBSpecialListListenSourceRequest>(
        View(_models), _messages, _postApplyUpdateMessages,
        [](const IFBSpecialListModel* model) { return model->GetListenSourcePortIndex().IsSet(); },
        [](IFBSpecialListListenSourceSet& set, uint16_t index, const IFBSpecialListModel* model) {
            set.SetListenSourcePortIndex(index, model->GetListenSourcePortIndex().GetValue());
        });
}

// ---- special lists ------------------------------------------------------------------

SpecialListChange::SpecialListChange(Models&& models) : ListChange(std::move(models)) {}
SpecialListChange::~SpecialListChange() = default;

void SpecialListChange::BuildMessages()
{
    BuildMembershipChanges();
    BuildGenericFunctionChanges();
}

void SpecialListChange::BuildMembershipChanges()
{
    for (const auto& [index, model] : View(_models)) {
        BuildSpecialListMembershipChanges(index, *model);
    }
}

// Follows the IFB special list scheme with ports as keys: a port mapped to false is written as a
// removal, not skipped.
void SpecialListChange::BuildSpecialListMembershipChanges(uint16_t index, const SpecialListModel& model)
{
    BuildMembership<SpecialListSetExtended, SpecialListRequestExtended>(
        index, model.GetPortParticipationList(), _messages, _postApplyUpdateMessages, [](bool) { return true; },
        [](SpecialListSetExtended& set, uint16_t port, bool member) { set.SetParticipation(port, member); });
}

void SpecialListChange::BuildGenericFunctionChanges()
{
    for (const auto& [index, model] : View(_models)) {
        const auto& functions = model->GetGenericFunctions();
        // Without this test a list that has no function edits would still queue a set with no
        // functions and a read.
        if (functions.empty()) {
            continue;
        }
        auto set = std::make_unique<SpecialListGeneralFunctionSetExtended>();
        set->SetFunctionIndex(index);
        for (const auto& [slot, function] : functions) {
            // The map key is the slot number, so gaps are kept: functions at keys 0 and 3 are
            // written to slots 0 and 3, not packed into 0 and 1.
            set->SetGenericFunction(slot, Address(function));
        }
        auto read = std::make_unique<SpecialListGeneralFunctionRequestExtended>();
        read->SetFunctionIndex(index);
        // Both messages must be complete before this point, as moving them into the queues leaves
        // the local pointers null.
        _messages.push_back(std::move(set));
        _postApplyUpdateMessages.push_back(std::move(read));
    }
}

// ---- assignment groups ----------------------------------------------------------------

AssignmentGroupChange::AssignmentGroupChange(Models&& models) : ListChange(std::move(models)) {}
AssignmentGroupChange::~AssignmentGroupChange() = default;

void AssignmentGroupChange::BuildMessages()
{
    BuildMembershipChanges();
    BuildMemberOnlyScrollChanges();
}

void AssignmentGroupChange::BuildMembershipChanges()
{
    for (const auto& [index, model] : View(_models)) {
        BuildAssignmentGroupMembershipChange(index, *model);
    }
}

void AssignmentGroupChange::BuildAssignmentGroupMembershipChange(uint16_t index, const AssignmentGroupModel& model)
{
    // Read without an IsSet test; whether the list is empty alone decides if the group gets a
    // membership message.
    const auto& members = model.members.GetReference();
    if (members.empty()) {
        return;
    }
    auto set = std::make_unique<AssignmentGroupSet>();
    set->SetFunctionIndex(index);
    for (const auto& member : members) {
        // The list holds edits, not the full membership. Any operation other than Add is sent as a
        // removal, so a new enumerator would remove members unless it is handled here. Two Adds
        // and one other entry give one set with two additions and one removal, in list order, and
        // a single read.
        if (member.change != AssignmentGroupMember::ChangeOperation::Add) {
            set->RemoveMember(Address(member));
        } else {
            set->AddMember(Address(member));
        }
    }
    auto read = std::make_unique<AssignmentGroupRequest>();
    read->SetFunctionIndex(index);
    _messages.push_back(std::move(set));
    _postApplyUpdateMessages.push_back(std::move(read));
}

void AssignmentGroupChange::BuildMemberOnlyScrollChanges()
{
    // Selected on the scroll flag alone, so a group with no member edits can still have this
    // setting written.
    BuildRangedSet<AssignmentGroupSelfSet, AssignmentGroupSelfRequest>(
        View(_models), _messages, _postApplyUpdateMessages,
        [](const AssignmentGroupModel* model) { return model->memberOnlyScrollEnable.IsSet(); },
        [](AssignmentGroupSelfSet& set, uint16_t index, const AssignmentGroupModel* model) {
            set.SetMembersOnlyScrollEnabled(index, model->memberOnlyScrollEnable.GetValue());
        });
}

} // namespace OrvelComm
