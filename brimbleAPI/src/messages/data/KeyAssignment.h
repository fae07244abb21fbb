#pragma once

#include "../Enumerations.h"
#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// One key level assigned to one resource.
class KeyAssignment {
public:
    KeyAssignment() = default;
    KeyAssignment(int levelIndex, int matrixIndex, BrimbleAPI::ResourceType resourceType, int resourceIndex)
        : levelIndex_(levelIndex), matrixIndex_(matrixIndex), resourceType_(resourceType), resourceIndex_(resourceIndex)
    {
    }
    ORVEL_RECORD_IO_DECL(KeyAssignment)

    ORVEL_VALUE_ACCESSORS(int, LevelIndex, levelIndex_)
    ORVEL_VALUE_ACCESSORS(int, MatrixIndex, matrixIndex_)
    ORVEL_VALUE_ACCESSORS(BrimbleAPI::ResourceType, ResourceType, resourceType_)
    ORVEL_VALUE_ACCESSORS(int, ResourceIndex, resourceIndex_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    int levelIndex_ = -1;
    int matrixIndex_ = -1;
    BrimbleAPI::ResourceType resourceType_ = BrimbleAPI::ResourceType::Invalid;
    int resourceIndex_ = -1;
};

} // namespace Data
} // namespace BrimbleMessages
