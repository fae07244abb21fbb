#pragma once

// The patterns shared by the configuration copy's answer updates: one record
// per item of a 16-bit range or of a keyed table, filled by the caller and
// raised at once. Values come from the matrix: an item the answer does not
// carry is skipped with a log line, never read past.

#include "core/Logger.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace OrvelComm::ConfigurationUpdates {

// Runs fill; false (logged) when the answer lacks the item it reads.
template <class Fill>
bool TryFill(const char* answer, uint32_t item, Fill fill)
{
    try {
        fill();
        return true;
    } catch (const std::out_of_range&) {
        Logger::Log(Logger::Warning, std::string(answer) + ": no value for item " + std::to_string(item) + "; skipped");
        return false;
    }
}

// Items start .. while below (start + count) modulo 65536; nothing when the
// end wraps to or below the start.
template <class Visit>
void ForEachInRange(uint16_t start, uint16_t count, Visit visit)
{
    const auto end = static_cast<uint16_t>(start + count);
    for (uint32_t item = start; item < end; ++item) {
        visit(static_cast<uint16_t>(item));
    }
}

// One record of type Record per item of the range: fill(record, item), then
// raise(item, record), then after(item, record).
template <class Record, class Fill, class Raise, class After>
void RaiseRange(const char* answer, uint16_t start, uint16_t count, Fill fill, Raise raise, After after)
{
    ForEachInRange(start, count, [&](uint16_t item) {
        Record record(item);
        if (TryFill(answer, item, [&] { fill(record, item); })) {
            raise(item, record);
            after(item, record);
        }
    });
}

template <class Record, class Fill, class Raise>
void RaiseRange(const char* answer, uint16_t start, uint16_t count, Fill fill, Raise raise)
{
    RaiseRange<Record>(answer, start, count, fill, raise, [](uint16_t, const Record&) {});
}

// One record per table entry, in ascending key order.
template <class Record, class Table, class Fill, class Raise>
void RaiseTable(const Table& table, Fill fill, Raise raise)
{
    for (const auto& [item, value] : table) {
        Record record(item);
        fill(record, value);
        raise(item, record);
    }
}

} // namespace OrvelComm::ConfigurationUpdates
