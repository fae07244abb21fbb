#pragma once

#include "../Enumerations.h"
#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// The three numbers that identify a resource.
class ResourceAddress {
public:
    // Matrix -1, type Invalid, index -1: the starting point of a read.
    ResourceAddress() = default;
    ResourceAddress(int matrixIndex, BrimbleAPI::ResourceType resourceType, int resourceIndex)
        : matrixIndex_(matrixIndex), resourceType_(resourceType), resourceIndex_(resourceIndex)
    {
    }
    ResourceAddress(BrimbleAPI::ResourceType resourceType, int resourceIndex)
        : ResourceAddress(0, resourceType, resourceIndex)
    {
    }
    ORVEL_RECORD_IO_DECL(ResourceAddress)

    ORVEL_VALUE_ACCESSORS(int, MatrixIndex, matrixIndex_)
    ORVEL_VALUE_ACCESSORS(BrimbleAPI::ResourceType, ResourceType, resourceType_)
    ORVEL_VALUE_ACCESSORS(int, ResourceIndex, resourceIndex_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    int matrixIndex_ = -1;
    BrimbleAPI::ResourceType resourceType_ = BrimbleAPI::ResourceType::Invalid;
    int resourceIndex_ = -1;
};

inline bool operator==(const ResourceAddress& a, const ResourceAddress& b)
{
    return a.GetMatrixIndex() == b.GetMatrixIndex() && a.GetResourceType() == b.GetResourceType()
        && a.GetResourceIndex() == b.GetResourceIndex();
}
inline bool operator!=(const ResourceAddress& a, const ResourceAddress& b) { return !(a == b); }

} // namespace Data
} // namespace BrimbleMessages
