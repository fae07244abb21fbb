#pragma once

#include "KeyAssignment.h"

namespace BrimbleMessages {
namespace Data {

// One relay slot of a special list with the resource assigned to it. The level
// index of the assignment is not carried: it reads back as -1.
class SpecialMemberRelay {
public:
    // Index -1, default assignment: the starting point of a read.
    SpecialMemberRelay() = default;
    SpecialMemberRelay(int index, const KeyAssignment& relayAssignment)
        : index_(index), relayAssignment_(relayAssignment)
    {
    }
    ORVEL_RECORD_IO_DECL(SpecialMemberRelay)

    int GetIndex() const { return index_; }
    const KeyAssignment& GetRelayAssignment() const { return relayAssignment_; }

private:
    int index_ = -1;
    KeyAssignment relayAssignment_;
};

} // namespace Data
} // namespace BrimbleMessages
