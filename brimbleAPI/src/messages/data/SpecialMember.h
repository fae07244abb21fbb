#pragma once

#include "PortMember.h"
#include "SpecialMemberRelay.h"

namespace BrimbleMessages {
namespace Data {

// One special list: its port memberships and its relay slots.
class SpecialMember {
public:
    SpecialMember() = default;
    explicit SpecialMember(int index) : index_(index) {}
    ORVEL_RECORD_IO_DECL(SpecialMember)

    int GetIndex() const { return index_; }
    ORVEL_LIST_ACCESSORS(PortMember, PortMembers, portMembers_)
    ORVEL_LIST_ACCESSORS(SpecialMemberRelay, Relays, relays_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    int index_ = -1;
    std::vector<PortMember> portMembers_;
    std::vector<SpecialMemberRelay> relays_;
};

} // namespace Data
} // namespace BrimbleMessages
