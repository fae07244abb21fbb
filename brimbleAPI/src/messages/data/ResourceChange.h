#pragma once

#include "Resource.h"

#include <utility>

namespace BrimbleMessages {
namespace Data {

// The outcome of one requested resource change.
class ResourceChange {
public:
    using Result = std::pair<BrimbleAPI::ResourceParameter, BrimbleAPI::ResourceParameterWarning>;

    ResourceChange() = default;
    explicit ResourceChange(const Resource& resource) : resource_(resource) {}
    ORVEL_RECORD_IO_DECL(ResourceChange)

    Resource& GetResource() { return resource_; }
    const Resource& GetResource() const { return resource_; }
    void SetResource(const Resource& value) { resource_ = value; }
    ORVEL_PROPERTY_ACCESSORS(int, PendingChangeCount, pendingChangeCount_)
    // One entry per parameter that drew a warning or a failure, in bridge order.
    std::vector<Result>& GetResults() { return results_; }
    const std::vector<Result>& GetResults() const { return results_; }

private:
    Resource resource_;
    BrimbleProperty<int> pendingChangeCount_{0};
    std::vector<Result> results_;
};

} // namespace Data
} // namespace BrimbleMessages
