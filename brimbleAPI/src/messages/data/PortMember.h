#pragma once

#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// A port entry of a special list.
class PortMember {
public:
    // Index -1: the starting point of a read.
    PortMember() = default;
    explicit PortMember(int index) : index_(index) {}
    ORVEL_RECORD_IO_DECL(PortMember)

    int GetIndex() const { return index_; }
    ORVEL_VALUE_ACCESSORS(bool, IsMember, isMember_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    int index_ = -1;
    bool isMember_ = false;
};

} // namespace Data
} // namespace BrimbleMessages
