#pragma once

#include "AssignmentGroupMember.h"

namespace BrimbleMessages {
namespace Data {

// One assignment group: its resources and its member-only scroll option.
class AssignmentGroup {
public:
    AssignmentGroup() = default;
    explicit AssignmentGroup(int index) : index_(index) {}
    ORVEL_RECORD_IO_DECL(AssignmentGroup)

    ORVEL_VALUE_ACCESSORS(int, Index, index_)
    ORVEL_LIST_ACCESSORS(AssignmentGroupMember, MemberList, memberList_)
    BrimbleProperty<bool> IsMemberOnlyScrollEnabled() const { return memberOnlyScrollEnabled_; }
    void SetMemberOnlyScrollEnabled(bool value) { memberOnlyScrollEnabled_ = value; }

private:
    ORVEL_RECORD_FIELDS_DECL;

    int index_ = -1;
    std::vector<AssignmentGroupMember> memberList_;
    BrimbleProperty<bool> memberOnlyScrollEnabled_{false};
};

} // namespace Data
} // namespace BrimbleMessages
