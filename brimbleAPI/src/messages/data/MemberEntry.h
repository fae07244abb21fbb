#pragma once

#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// One entry of a member list: the entity's index and whether it is a member.
// IFBMember and PortMember are this record under their own names.
class MemberEntry {
public:
    // Index -1: the starting point of a read.
    MemberEntry() = default;
    explicit MemberEntry(int index) : index_(index) {}
    ORVEL_RECORD_IO_DECL(MemberEntry)

    int GetIndex() const { return index_; }
    ORVEL_VALUE_ACCESSORS(bool, IsMember, isMember_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    int index_ = -1;
    bool isMember_ = false;
};

} // namespace Data
} // namespace BrimbleMessages
