#include "ChangeStatistics.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void ChangeStatistics::VisitFields(Self& self, Visit&& visit)
{
    visit("resourceTypeChanges", self.resourceTypeChangeCounts_);
    visit("nameEditorChangeCount", self.pendingNamesEditorChangeCount_);
    visit("resourceChanges", self.resourceChangeCounts_);
    visit("pendingChangeCount", self.pendingChangeCount_);
}

ORVEL_RECORD_IO(ChangeStatistics)

const ResourceChangeCounter* ChangeStatistics::FindResourceCounter(BrimbleAPI::ResourceType resourceType,
                                                                   int resourceIndex) const
{
    for (const ResourceChangeCounter& counter : resourceChangeCounts_) {
        const ResourceAddress& address = counter.GetResourceAddress();
        if (address.GetResourceType() == resourceType && address.GetResourceIndex() == resourceIndex)
            return &counter;
    }
    return nullptr;
}

ResourceChangeCounter& ChangeStatistics::FindOrCreateResourceCounter(BrimbleAPI::ResourceType resourceType,
                                                                    int resourceIndex)
{
    if (const ResourceChangeCounter* found = FindResourceCounter(resourceType, resourceIndex))
        return const_cast<ResourceChangeCounter&>(*found);
    return resourceChangeCounts_.emplace_back(resourceType, resourceIndex, 0);
}

} // namespace Data
} // namespace BrimbleMessages
