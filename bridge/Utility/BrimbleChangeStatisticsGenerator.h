#pragma once

#include "Utility/PreviewChangeItem.h"
#include "messages/data/ChangeStatistics.h"

#include <utility>
#include <vector>

namespace OrvelBridge {

// Counts the pending edits of a connection's client configuration, given as
// its change preview items, into the statistics every change response carries.
class BrimbleChangeStatisticsGenerator {
public:
    using Items = std::vector<PreviewChangeItem>;
    using Statistics = BrimbleMessages::Data::ChangeStatistics;
    using Address = BrimbleMessages::Data::ResourceAddress;

    // Global counts, then per resource and per type for every counter of
    // matrix 0 already in the statistics; other matrices' counters stay.
    static void Populate(Statistics& statistics, const Items& items);
    static void PopulateGlobalChangeCounts(Statistics& statistics, const Items& items);
    // Counts the items of the addressed resource into its counter (created
    // when missing); types without per-resource counts are skipped.
    static void PopulateResourceChangeCounts(Statistics& statistics, const Items& items, const Address& address);
    // Appends a per-type counter of the names editor's items unless one of the
    // type (input alphas count as ports) is already there.
    static void PopulateResourceTypeChangeCounts(Statistics& statistics, const Items& items, const Address& address);
    // (all items, items of change type Function).
    static std::pair<int, int> GetGlobalChangeCounts(const Items& items);
};

} // namespace OrvelBridge
