#pragma once

#include "EnabledBoolState.h"
#include "PartyLineMember.h"

namespace BrimbleMessages {
namespace Data {

// One party line: its permanent and currently active members and its tallies.
class PartyLine {
public:
    PartyLine() = default;
    explicit PartyLine(int index) : index_(index) {}
    ORVEL_RECORD_IO_DECL(PartyLine)

    int GetIndex() const { return index_; }
    ORVEL_LIST_ACCESSORS(PartyLineMember, PartyLineMemberList, memberList_)
    ORVEL_LIST_ACCESSORS(PartyLineMember, TransientPartyLineMemberList, transientMemberList_)
    ORVEL_PROPERTY_ACCESSORS(EnabledBoolState, LocalTally, localTally_)
    ORVEL_PROPERTY_ACCESSORS(EnabledBoolState, TrunkTally, trunkTally_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    int index_ = 0;
    std::vector<PartyLineMember> memberList_;
    std::vector<PartyLineMember> transientMemberList_;
    BrimbleProperty<EnabledBoolState> localTally_;
    BrimbleProperty<EnabledBoolState> trunkTally_;
};

} // namespace Data
} // namespace BrimbleMessages
