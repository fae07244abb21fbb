#pragma once

// The poll table: for each pair of a view and a poll parameter, the period
// and offset (whole seconds since the subscription began) at which that data
// is asked again. One static table for the whole bridge, filled once on first
// use and read-only afterwards.

#include "QueryDataSet.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace OrvelComm {

namespace QueryParameter {
enum class Parameter : uint32_t {
#define ORVEL_POLL_PARAMETER(value, name) name = value,
#include "PollParameters.def"
#undef ORVEL_POLL_PARAMETER
};
} // namespace QueryParameter

class QueryParameterSchedule {
public:
    // Every minute on the minute: the schedule of a pair without a row.
    QueryParameterSchedule() = default;
    // A period of 0 is taken as 1 (due every second) rather than dividing by 0.
    QueryParameterSchedule(uint32_t period, uint32_t offset) : period_(period == 0 ? 1 : period), offset_(offset) {}

    uint32_t GetPeriod() const { return period_; }
    uint32_t GetOffset() const { return offset_; }
    // seconds modulo period equals offset; a negative count matches only offset 0.
    bool IsScheduled(int64_t seconds) const
    {
        return seconds % static_cast<int64_t>(period_) == static_cast<int64_t>(offset_);
    }

private:
    uint32_t period_ = 60;
    uint32_t offset_ = 0;
};

class ParameterScheduler {
public:
    using Key = std::pair<QueryDataSet::View, QueryParameter::Parameter>;
    using Table = std::map<Key, QueryParameterSchedule>;

    // The pair's row; nothing when the pair has none (warned once per pair).
    static std::optional<QueryParameterSchedule> GetParameterSchedule(QueryDataSet::View view,
                                                                      QueryParameter::Parameter parameter);
    // True at second 0 for every pair; otherwise by the pair's row, or by the
    // default schedule for a pair without one.
    static bool IsScheduled(QueryDataSet::View view, QueryParameter::Parameter parameter, int64_t seconds);
    // The same for a view whose read-out at second 0 reads what it shows (a
    // port as it is selected): that read-out is the pair's read of its first
    // period, so the pair is next due a whole period after its offset, not
    // at its offset within the first period.
    static bool IsScheduledAfterReadOut(QueryDataSet::View view, QueryParameter::Parameter parameter,
                                        int64_t seconds);
    // Fills the table if it is still empty; safe against concurrent first use.
    static void ConstructTable();
    static const Table& GetTable();
};

} // namespace OrvelComm
