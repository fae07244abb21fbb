#include "PollTable.h"

#include "core/Logger.h"

#include <mutex>
#include <set>

namespace OrvelComm {

namespace {

ParameterScheduler::Table& TableStorage()
{
    static ParameterScheduler::Table table;
    return table;
}

std::once_flag& TableOnce()
{
    static std::once_flag once;
    return once;
}

// A pair without a row is reported once, not at every evaluation of it: the
// default schedule is a fact about the table, not news at every tick.
bool FirstWarningFor(const ParameterScheduler::Key& key)
{
    static std::mutex mutex;
    static std::set<ParameterScheduler::Key> warned;
    std::lock_guard<std::mutex> lock(mutex);
    return warned.insert(key).second;
}

} // namespace

void ParameterScheduler::ConstructTable()
{
    std::call_once(TableOnce(), [] {
        auto& table = TableStorage();
        if (!table.empty()) {
            return;
        }
        using V = QueryDataSet::View;
        using P = QueryParameter::Parameter;
#define ORVEL_POLL_ROW(view, parameter, period, offset) \
    table.emplace(Key{V::view, P::parameter}, QueryParameterSchedule(period, offset));
#include "PollTable.def"
#undef ORVEL_POLL_ROW
    });
}

const ParameterScheduler::Table& ParameterScheduler::GetTable()
{
    ConstructTable();
    return TableStorage();
}

std::optional<QueryParameterSchedule> ParameterScheduler::GetParameterSchedule(QueryDataSet::View view,
                                                                               QueryParameter::Parameter parameter)
{
    const Table& table = GetTable();
    const auto row = table.find(Key{view, parameter});
    if (row != table.end()) {
        return row->second;
    }
    if (FirstWarningFor(Key{view, parameter})) {
        Logger::Log(Logger::Warning, "Warning: No poll period found for (View=" + ToString(view) + ", Parameter=" +
                                         std::to_string(static_cast<uint32_t>(parameter)) +
                                         "). Using default poll period");
    }
    return std::nullopt;
}

bool ParameterScheduler::IsScheduled(QueryDataSet::View view, QueryParameter::Parameter parameter, int64_t seconds)
{
    if (seconds == 0) {
        return true;
    }
    const auto schedule = GetParameterSchedule(view, parameter);
    return schedule ? schedule->IsScheduled(seconds) : QueryParameterSchedule().IsScheduled(seconds);
}

bool ParameterScheduler::IsScheduledAfterReadOut(QueryDataSet::View view, QueryParameter::Parameter parameter,
                                                 int64_t seconds)
{
    if (seconds == 0) {
        return true;
    }
    const QueryParameterSchedule schedule = GetParameterSchedule(view, parameter).value_or(QueryParameterSchedule());
    return schedule.IsScheduled(seconds) && seconds >= static_cast<int64_t>(schedule.GetPeriod());
}

} // namespace OrvelComm
