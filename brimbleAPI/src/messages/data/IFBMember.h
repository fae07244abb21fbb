#pragma once

#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// An IFB entry of an IFB special list.
class IFBMember {
public:
    // Index -1: the starting point of a read.
    IFBMember() = default;
    explicit IFBMember(int index) : index_(index) {}
    ORVEL_RECORD_IO_DECL(IFBMember)

    int GetIndex() const { return index_; }
    ORVEL_VALUE_ACCESSORS(bool, IsMember, isMember_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    int index_ = -1;
    bool isMember_ = false;
};

} // namespace Data
} // namespace BrimbleMessages
