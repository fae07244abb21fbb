#include "model/records/ListModels.h"

#include <algorithm>

namespace Kelto {
namespace Model {

void PartyLinePortEntryModel::Update(const PartyLinePortEntryModel& other)
{
    member_.Set(other.member_);
    talker_.Set(other.talker_);
    listener_.Set(other.listener_);
    talkerActive_.Set(other.talkerActive_);
    listenerActive_.Set(other.listenerActive_);
}

bool PartyLinePortEntryModel::IsAnyParameterSet() const
{
    return member_.IsSet() || talker_.IsSet() || listener_.IsSet() || talkerActive_.IsSet() ||
           listenerActive_.IsSet();
}

void PartyLineModel::Update(const PartyLineModel& other)
{
    for (const auto& [port, entry] : other.portEntries_) {
        portEntries_.at(port).Update(entry);
    }
    localTally_.Set(other.localTally_);
    trunkTally_.Set(other.trunkTally_);
}

bool PartyLineModel::IsAnyParameterSet() const
{
    return localTally_.IsSet() || trunkTally_.IsSet() ||
           std::any_of(portEntries_.begin(), portEntries_.end(),
                       [](const auto& entry) { return entry.second.IsAnyParameterSet(); });
}

void IFBModel::Update(const IFBModel& other)
{
    inputPortIndex_.Set(other.inputPortIndex_);
    outputPortIndex_.Set(other.outputPortIndex_);
    listenSourceIndex_.Set(other.listenSourceIndex_);
    dimLevel_.Set(other.dimLevel_);
    remoteTally_.Set(other.remoteTally_);
}

bool IFBModel::IsAnyParameterSet() const
{
    return inputPortIndex_.IsSet() || outputPortIndex_.IsSet() || listenSourceIndex_.IsSet() || dimLevel_.IsSet() ||
           remoteTally_.IsSet();
}

void IFBSpecialListModel::Update(const IFBSpecialListModel& other)
{
    for (const auto& [ifb, member] : other.ifbParticipation_) {
        ifbParticipation_.at(ifb) = member;
    }
    remoteTally_.Set(other.remoteTally_);
    listenSourcePortIndex_.Set(other.listenSourcePortIndex_);
}

bool IFBSpecialListModel::IsAnyParameterSet() const
{
    return !ifbParticipation_.empty() || remoteTally_.IsSet() || listenSourcePortIndex_.IsSet();
}

void SpecialListModel::Update(const SpecialListModel& other)
{
    for (const auto& [port, member] : other.portParticipation_) {
        portParticipation_.at(port) = member;
    }
    for (const auto& [slot, address] : other.genericFunctions_) {
        genericFunctions_.at(slot) = address;
    }
}

void AssignmentGroupModel::Update(const AssignmentGroupModel& other)
{
    std::vector<AssignmentGroupMember>& own = members.GetReference();
    for (const AssignmentGroupMember& change : other.members.GetReference()) {
        auto match = std::find_if(own.begin(), own.end(), [&](const AssignmentGroupMember& member) {
            return static_cast<const FunctionAddressModel&>(member) == static_cast<const FunctionAddressModel&>(change);
        });
        if (change.change == AssignmentGroupMember::ChangeOperation::Add && match == own.end()) {
            own.push_back(change);
        } else if (change.change == AssignmentGroupMember::ChangeOperation::Delete && match != own.end()) {
            own.erase(match);
        }
    }
    memberOnlyScrollEnable.Set(other.memberOnlyScrollEnable);
}

ORVEL_MODEL_EQUALITY_DEFINITION(PartyLinePortEntryModel)
ORVEL_MODEL_EQUALITY_DEFINITION(PartyLineModel)
ORVEL_MODEL_EQUALITY_DEFINITION(IFBModel)
ORVEL_MODEL_EQUALITY_DEFINITION(IFBSpecialListModel)
ORVEL_MODEL_EQUALITY_DEFINITION(SpecialListModel)
ORVEL_MODEL_EQUALITY_DEFINITION(AssignmentGroupModel)

} // namespace Model
} // namespace Kelto
