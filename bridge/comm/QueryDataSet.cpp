#include "QueryDataSet.h"

#include <map>
#include <ostream>

namespace OrvelComm {

namespace {

struct ViewRow {
    const char* text;
    bool indexed;
};

// Built once, on first use; function-local statics are initialised safely
// against concurrent first use.
const std::map<QueryDataSet::View, ViewRow>& ViewTable()
{
    static const std::map<QueryDataSet::View, ViewRow> table{
#define ORVEL_QUERY_VIEW(value, name, text, indexed) {QueryDataSet::View::name, {text, indexed}},
#include "QueryViews.def"
#undef ORVEL_QUERY_VIEW
    };
    return table;
}

QueryDataSet::TimePoint ToMicroseconds(std::chrono::system_clock::time_point time)
{
    return std::chrono::time_point_cast<std::chrono::microseconds>(time);
}

} // namespace

QueryDataSet::QueryDataSet(View view, uint16_t functionIndex)
    : QueryDataSet(view, functionIndex, std::chrono::system_clock::now())
{
}

QueryDataSet::QueryDataSet(View view, uint16_t functionIndex, TimePoint start)
    : view_(view), functionIndex_(functionIndex), start_(start)
{
}

QueryDataSet::QueryDataSet(View view, uint16_t functionIndex, std::chrono::system_clock::time_point start)
    : QueryDataSet(view, functionIndex, ToMicroseconds(start))
{
}

bool QueryDataSet::HasFunctionIndex(View view)
{
    const auto& table = ViewTable();
    const auto row = table.find(view);
    return row != table.end() && row->second.indexed;
}

std::string QueryDataSet::ToString() const
{
    std::string text = OrvelComm::ToString(view_);
    if (HasFunctionIndex(view_)) {
        text += "[" + std::to_string(functionIndex_) + "]";
    }
    if (count_ > 0) {
        text += "(" + std::to_string(count_) + ")";
    }
    return text;
}

std::string ToString(QueryDataSet::View view)
{
    const auto& table = ViewTable();
    const auto row = table.find(view);
    return row == table.end() ? "Undefined" : row->second.text;
}

std::ostream& operator<<(std::ostream& os, QueryDataSet::View view)
{
    return os << ToString(view);
}

} // namespace OrvelComm
