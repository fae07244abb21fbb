#pragma once

#include "../Enumerations.h"
#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// One resource of an assignment group; "delete" marks its removal.
class AssignmentGroupMember {
public:
    AssignmentGroupMember() = default;
    AssignmentGroupMember(int matrixIndex, BrimbleAPI::ResourceType resourceType, int resourceIndex, bool isDelete)
        : matrixIndex_(matrixIndex), resourceType_(resourceType), resourceIndex_(resourceIndex), delete_(isDelete)
    {
    }
    ORVEL_RECORD_IO_DECL(AssignmentGroupMember)

    ORVEL_VALUE_ACCESSORS(int, MatrixIndex, matrixIndex_)
    ORVEL_VALUE_ACCESSORS(BrimbleAPI::ResourceType, ResourceType, resourceType_)
    ORVEL_VALUE_ACCESSORS(int, ResourceIndex, resourceIndex_)
    ORVEL_VALUE_ACCESSORS(bool, Delete, delete_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    int matrixIndex_ = -1;
    BrimbleAPI::ResourceType resourceType_ = BrimbleAPI::ResourceType::Invalid;
    int resourceIndex_ = -1;
    bool delete_ = false;
};

} // namespace Data
} // namespace BrimbleMessages
