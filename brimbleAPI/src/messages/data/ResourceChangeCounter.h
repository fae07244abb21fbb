#pragma once

#include "ResourceAddress.h"

namespace BrimbleMessages {
namespace Data {

// Pending changes of one resource.
class ResourceChangeCounter {
public:
    // Address (-1, Invalid, -1) and count 0: the starting point of a read.
    ResourceChangeCounter() = default;
    // Matrix index 0.
    ResourceChangeCounter(BrimbleAPI::ResourceType resourceType, int resourceIndex, int pendingChangeCount)
        : resourceAddress_(resourceType, resourceIndex), pendingChangeCount_(pendingChangeCount)
    {
    }
    ORVEL_RECORD_IO_DECL(ResourceChangeCounter)

    ResourceAddress& GetResourceAddress() { return resourceAddress_; }
    const ResourceAddress& GetResourceAddress() const { return resourceAddress_; }
    void SetResource(const ResourceAddress& address) { resourceAddress_ = address; }
    ORVEL_VALUE_ACCESSORS(int, PendingChangeCount, pendingChangeCount_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    ResourceAddress resourceAddress_;
    int pendingChangeCount_ = 0;
};

inline bool operator==(const ResourceChangeCounter& a, const ResourceChangeCounter& b)
{
    return a.GetResourceAddress() == b.GetResourceAddress() && a.GetPendingChangeCount() == b.GetPendingChangeCount();
}
inline bool operator!=(const ResourceChangeCounter& a, const ResourceChangeCounter& b) { return !(a == b); }

} // namespace Data
} // namespace BrimbleMessages
