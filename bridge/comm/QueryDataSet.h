#pragma once

// One subscription of the polling scheduler, or one one-off query: a view
// (which kind of matrix data) and a function index (which port or list; 0
// where the view has none; 65535 for all ports or all lists), with the time
// the first subscriber asked and the number of subscribers. Equality is by
// view and index only.

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace OrvelComm {

class QueryDataSet {
public:
    enum class View : uint32_t {
#define ORVEL_QUERY_VIEW(value, name, text, indexed) name = value,
#include "QueryViews.def"
#undef ORVEL_QUERY_VIEW
    };

    using TimePoint = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

    // The index that means all ports or all lists.
    static constexpr uint16_t kAll = 65535;

    // Starts now (wall clock).
    QueryDataSet(View view, uint16_t functionIndex);
    QueryDataSet(View view, uint16_t functionIndex, TimePoint start);
    QueryDataSet(View view, uint16_t functionIndex, std::chrono::system_clock::time_point start);

    bool operator==(const QueryDataSet& other) const
    {
        return view_ == other.view_ && functionIndex_ == other.functionIndex_;
    }
    bool operator!=(const QueryDataSet& other) const { return !(*this == other); }

    View GetView() const { return view_; }
    uint16_t GetFunctionIndex() const { return functionIndex_; }
    TimePoint GetSubscriptionStartTime() const { return start_; }
    int32_t GetSubscriptionCount() const { return count_; }
    void AddSubscriber() { ++count_; }
    void RemoveSubscriber() { --count_; }
    // The elapsed second whose requests were built last: a second is asked
    // once, however often the worker evaluates it.
    bool WasPolledAt(int64_t second) const { return polled_ && *polled_ == second; }
    void SetPolledAt(int64_t second) { polled_ = second; }

    // "Port[12](2)": the view's name, the index for the views that have one,
    // the count when above 0.
    std::string ToString() const;

    // True for the views whose function index selects a port or a list.
    static bool HasFunctionIndex(View view);

private:
    View view_;
    uint16_t functionIndex_;
    TimePoint start_;
    int32_t count_ = 0;
    std::optional<int64_t> polled_;
};

// The view's printed name; "Undefined" for a value outside the table.
std::ostream& operator<<(std::ostream& os, QueryDataSet::View view);
std::string ToString(QueryDataSet::View view);

} // namespace OrvelComm
