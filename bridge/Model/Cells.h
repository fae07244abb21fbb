#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace OrvelBridge {
namespace Model {

// A record flattened to its set values: one cell per field, per map entry
// and per member. Lists and ports keep their live values and pending edits
// as cells, so that apply, compare, clear and undo work the same way for
// scalar fields and for memberships; an unset field is an absent cell.
struct CellKey {
    uint8_t group = 0; // the field, or the map the entry belongs to
    uint32_t item = 0; // the map key (port, IFB, slot, member address); 0 for a field
    uint8_t field = 0; // the field within a map entry

    friend bool operator<(const CellKey& a, const CellKey& b)
    {
        return std::tie(a.group, a.item, a.field) < std::tie(b.group, b.item, b.field);
    }
    friend bool operator==(const CellKey& a, const CellKey& b)
    {
        return a.group == b.group && a.item == b.item && a.field == b.field;
    }
};

using Cells = std::map<CellKey, int64_t>;

namespace CellOps {

// base with every cell of overlay written over it.
inline Cells Overlay(Cells base, const Cells& overlay)
{
    for (const auto& [key, value] : overlay) {
        base[key] = value;
    }
    return base;
}

// The cells of own that are absent from live or hold another value.
inline Cells Differences(const Cells& own, const Cells& live)
{
    Cells out;
    for (const auto& [key, value] : own) {
        auto it = live.find(key);
        if (it == live.end() || it->second != value) {
            out.emplace(key, value);
        }
    }
    return out;
}

// The cells of the groups in mask.
inline Cells Filter(const Cells& cells, const std::set<uint8_t>& groups)
{
    Cells out;
    for (const auto& [key, value] : cells) {
        if (groups.count(key.group) != 0) {
            out.emplace(key, value);
        }
    }
    return out;
}

inline void EraseGroups(Cells& cells, const std::set<uint8_t>& groups)
{
    for (auto it = cells.begin(); it != cells.end();) {
        it = groups.count(it->first.group) != 0 ? cells.erase(it) : std::next(it);
    }
}

} // namespace CellOps
} // namespace Model
} // namespace OrvelBridge
