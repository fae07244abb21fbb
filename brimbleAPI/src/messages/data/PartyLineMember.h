#pragma once

#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// One port's entry in a party line: member, talker ("plt") and listener ("pll").
class PartyLineMember {
public:
    // Index -1: the starting point of a read.
    PartyLineMember() = default;
    explicit PartyLineMember(int index) : index_(index) {}
    ORVEL_RECORD_IO_DECL(PartyLineMember)

    int GetIndex() const { return index_; }
    ORVEL_PROPERTY_ACCESSORS(bool, IsTalker, isTalker_)
    ORVEL_PROPERTY_ACCESSORS(bool, IsListener, isListener_)
    ORVEL_PROPERTY_ACCESSORS(bool, IsMember, isMember_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    int index_ = -1;
    BrimbleProperty<bool> isTalker_{false};
    BrimbleProperty<bool> isListener_{false};
    BrimbleProperty<bool> isMember_{false};
};

} // namespace Data
} // namespace BrimbleMessages
