#pragma once

#include "model/records/FlatMap.h"

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace OrvelBridge {
namespace Model {

// A record flattened to its set values: one cell per field, per map entry
// and per member. Lists and ports keep their live values and pending edits
// as cells, so that apply, compare, clear and undo work the same way for
// scalar fields and for memberships; an unset field is an absent cell. (A
// live port keeps its gains as byte tables instead; its pending gain edits
// are cells.)
struct CellKey {
    CellKey() = default;
    constexpr CellKey(uint8_t group_, uint32_t item_, uint8_t field_) : item(item_), group(group_), field(field_) {}

    // Laid out in 8 bytes: edits of many gains make many cells.
    uint32_t item = 0; // the map key (port, IFB, slot, member address); 0 for a field
    uint8_t group = 0; // the field, or the map the entry belongs to
    uint8_t field = 0; // the field within a map entry

    // Ordered by group, then item, then field.
    constexpr uint64_t Order() const
    {
        return (static_cast<uint64_t>(group) << 40) | (static_cast<uint64_t>(item) << 8) | field;
    }
    friend constexpr bool operator<(const CellKey& a, const CellKey& b) { return a.Order() < b.Order(); }
    friend constexpr bool operator==(const CellKey& a, const CellKey& b) { return a.Order() == b.Order(); }
    friend constexpr bool operator!=(const CellKey& a, const CellKey& b) { return !(a == b); }
};

// Cells in key order, held in one sorted vector with the interface of the
// std::map they once were. Cells written in key order are appended; whole
// sets are combined by the merges of CellOps, never by inserting one cell
// after another into the middle.
using Cells = Kelto::Model::FlatMap<CellKey, int64_t>;

namespace CellOps {

// A set of groups as a bit per group, tested in constant time per cell.
using GroupMask = std::bitset<256>;

inline GroupMask MaskOf(const std::set<uint8_t>& groups)
{
    GroupMask mask;
    for (uint8_t group : groups) {
        mask.set(group);
    }
    return mask;
}

// Writes every cell of overlay over cells (one merge, the result in order).
inline void Assign(Cells& cells, const Cells& overlay)
{
    if (overlay.empty()) {
        return;
    }
    if (cells.empty()) {
        cells = overlay;
        return;
    }
    Cells merged;
    merged.reserve(cells.size() + overlay.size());
    auto a = cells.begin();
    auto b = overlay.begin();
    while (a != cells.end() || b != overlay.end()) {
        if (b == overlay.end() || (a != cells.end() && a->first < b->first)) {
            merged.emplace(a->first, a->second);
            ++a;
        } else {
            if (a != cells.end() && a->first == b->first) {
                ++a;
            }
            merged.emplace(b->first, b->second);
            ++b;
        }
    }
    cells = std::move(merged);
}

// base with every cell of overlay written over it.
inline Cells Overlay(Cells base, const Cells& overlay)
{
    Assign(base, overlay);
    return base;
}

// The cells of own that are absent from live or hold another value.
inline Cells Differences(const Cells& own, const Cells& live)
{
    Cells out;
    auto l = live.begin();
    for (const auto& [key, value] : own) {
        while (l != live.end() && l->first < key) {
            ++l;
        }
        if (l == live.end() || l->first != key || l->second != value) {
            out.emplace(key, value);
        }
    }
    return out;
}

// The cells of the groups in the set.
inline Cells Filter(const Cells& cells, const std::set<uint8_t>& groups)
{
    const GroupMask mask = MaskOf(groups);
    Cells out;
    for (const auto& [key, value] : cells) {
        if (mask.test(key.group)) {
            out.emplace(key, value);
        }
    }
    return out;
}

inline void EraseGroups(Cells& cells, const std::set<uint8_t>& groups)
{
    const GroupMask mask = MaskOf(groups);
    cells.RemoveIf([&](const Cells::value_type& cell) { return mask.test(cell.first.group); });
}

// The value a cell shows: its own value, else the live one (a live root has
// no live cells under it); null when neither holds the cell.
inline const int64_t* Shown(const Cells& own, const Cells* live, const CellKey& key)
{
    auto it = own.find(key);
    if (it != own.end()) {
        return &it->second;
    }
    if (live != nullptr) {
        auto found = live->find(key);
        if (found != live->end()) {
            return &found->second;
        }
    }
    return nullptr;
}

// The cells of live whose keys are in keys (both in order: one merge).
inline Cells Pick(const Cells& live, const Cells& keys)
{
    Cells out;
    auto l = live.begin();
    for (const auto& cell : keys) {
        while (l != live.end() && l->first < cell.first) {
            ++l;
        }
        if (l != live.end() && l->first == cell.first) {
            out.emplace(l->first, l->second);
        }
    }
    return out;
}

// The cells of the live values overlaid by after that are absent from or
// differ in the live values overlaid by before. Only the keys of before and
// after can differ, so only those are visited, in key order; liveValue(key)
// gives the live value of a key (an std::optional<int64_t>).
template <typename LiveValue>
Cells OverlayChangesBy(LiveValue&& liveValue, const Cells& before, const Cells& after)
{
    Cells out;
    auto b = before.begin();
    auto a = after.begin();
    while (b != before.end() || a != after.end()) {
        const bool takeBefore = a == after.end() || (b != before.end() && !(a->first < b->first));
        const bool takeAfter = b == before.end() || (a != after.end() && !(b->first < a->first));
        const CellKey key = takeAfter ? a->first : b->first;
        const std::optional<int64_t> shown = takeAfter ? std::optional<int64_t>(a->second) : liveValue(key);
        const std::optional<int64_t> was = takeBefore ? std::optional<int64_t>(b->second) : liveValue(key);
        if (shown && (!was || *was != *shown)) {
            out.emplace(key, *shown);
        }
        if (takeBefore) {
            ++b;
        }
        if (takeAfter) {
            ++a;
        }
    }
    return out;
}

// The same with live cells, walked alongside.
inline Cells OverlayChanges(const Cells& live, const Cells& before, const Cells& after)
{
    auto l = live.begin();
    return OverlayChangesBy(
        [&](const CellKey& key) -> std::optional<int64_t> {
            while (l != live.end() && l->first < key) {
                ++l;
            }
            return l != live.end() && l->first == key ? std::optional<int64_t>(l->second) : std::nullopt;
        },
        before, after);
}

} // namespace CellOps
} // namespace Model
} // namespace OrvelBridge
