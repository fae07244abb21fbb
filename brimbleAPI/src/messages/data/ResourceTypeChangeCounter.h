#pragma once

#include "../Enumerations.h"
#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// Pending changes of one resource type.
class ResourceTypeChangeCounter {
public:
    // Type Invalid and count 0: the starting point of a read.
    ResourceTypeChangeCounter() = default;
    ResourceTypeChangeCounter(BrimbleAPI::ResourceType resourceType, int pendingChangeCount)
        : resourceType_(resourceType), pendingChangeCount_(pendingChangeCount)
    {
    }
    ORVEL_RECORD_IO_DECL(ResourceTypeChangeCounter)

    BrimbleAPI::ResourceType GetResourceType() const { return resourceType_; }
    ORVEL_VALUE_ACCESSORS(int, PendingChangeCount, pendingChangeCount_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    BrimbleAPI::ResourceType resourceType_ = BrimbleAPI::ResourceType::Invalid;
    int pendingChangeCount_ = 0;
};

inline bool operator==(const ResourceTypeChangeCounter& a, const ResourceTypeChangeCounter& b)
{
    return a.GetResourceType() == b.GetResourceType() && a.GetPendingChangeCount() == b.GetPendingChangeCount();
}
inline bool operator!=(const ResourceTypeChangeCounter& a, const ResourceTypeChangeCounter& b) { return !(a == b); }

} // namespace Data
} // namespace BrimbleMessages
