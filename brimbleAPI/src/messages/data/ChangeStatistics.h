#pragma once

#include "ResourceChangeCounter.h"
#include "ResourceTypeChangeCounter.h"

namespace BrimbleMessages {
namespace Data {

// Counts of pending changes: in total, in the names editor, per type, per resource.
class ChangeStatistics {
public:
    ChangeStatistics() = default;
    ORVEL_RECORD_IO_DECL(ChangeStatistics)

    std::vector<ResourceTypeChangeCounter>& GetResourceTypeChangeCounts() { return resourceTypeChangeCounts_; }
    const std::vector<ResourceTypeChangeCounter>& GetResourceTypeChangeCounts() const { return resourceTypeChangeCounts_; }
    std::vector<ResourceChangeCounter>& GetResourceChangeCounts() { return resourceChangeCounts_; }
    const std::vector<ResourceChangeCounter>& GetResourceChangeCounts() const { return resourceChangeCounts_; }
    ORVEL_VALUE_ACCESSORS(int, PendingNamesEditorChangeCount, pendingNamesEditorChangeCount_)
    ORVEL_VALUE_ACCESSORS(int, PendingChangeCount, pendingChangeCount_)

    // The first counter with this type and index (the matrix index is not
    // compared), or nullptr.
    const ResourceChangeCounter* FindResourceCounter(BrimbleAPI::ResourceType resourceType, int resourceIndex) const;
    // The first matching counter; appends one (matrix 0, count 0) when there is
    // none. The reference is valid until the list next grows.
    ResourceChangeCounter& FindOrCreateResourceCounter(BrimbleAPI::ResourceType resourceType, int resourceIndex);

private:
    ORVEL_RECORD_FIELDS_DECL;

    std::vector<ResourceTypeChangeCounter> resourceTypeChangeCounts_;
    int pendingNamesEditorChangeCount_ = 0;
    std::vector<ResourceChangeCounter> resourceChangeCounts_;
    int pendingChangeCount_ = 0;
};

} // namespace Data
} // namespace BrimbleMessages
