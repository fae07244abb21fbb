#pragma once

#include "FrameMapping.h"
#include "IntercomFlags.h"
#include "IntercomOptions.h"
#include "IntercomResourceCounts.h"
#include "IntercomStatistics.h"
#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// Sizing and global settings of one intercom.
class IntercomConfiguration {
public:
    IntercomConfiguration() = default;
    ORVEL_RECORD_IO_DECL(IntercomConfiguration)

    FrameMapping& GetFrameMapping() { return frameMapping_; }
    const FrameMapping& GetFrameMapping() const { return frameMapping_; }
    void SetFrameMapping(const FrameMapping& value) { frameMapping_ = value; }

    IntercomResourceCounts& GetResourceCounts() { return resourceCounts_; }
    const IntercomResourceCounts& GetResourceCounts() const { return resourceCounts_; }
    void SetResourceCounts(const IntercomResourceCounts& value) { resourceCounts_ = value; }

    const BrimbleProperty<IntercomFlags>& GetFlags() const { return flags_; }
    void SetFlags(const IntercomFlags& value) { flags_ = value; }

    IntercomOptions& GetOptions() { return options_; }
    const IntercomOptions& GetOptions() const { return options_; }
    void SetOptions(const IntercomOptions& value) { options_ = value; }

    IntercomStatistics& GetStatistics() { return statistics_; }
    const IntercomStatistics& GetStatistics() const { return statistics_; }
    void SetStatistics(const IntercomStatistics& value) { statistics_ = value; }

private:
    ORVEL_RECORD_FIELDS_DECL;

    FrameMapping frameMapping_;
    IntercomResourceCounts resourceCounts_;
    BrimbleProperty<IntercomFlags> flags_;
    IntercomOptions options_;
    IntercomStatistics statistics_;
};

} // namespace Data
} // namespace BrimbleMessages
