#pragma once

#include "MessageList.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace OrvelComm {

// Groups the selected items of an ordered map (16-bit index) into windows of
// at most `width` consecutive indexes: one set message and one read request
// per window, both over the range from the window's first to its last
// selected index. The end of a window is computed in 32 bits so that a window
// opened near 65535 never wraps round to cover low indexes.
//
// selected(item) picks the items; open(index, item) returns a new set message
// and its read request (a pair of unique pointers); add(set, index, item)
// adds one entry.
template <class Map, class Selected, class Open, class Add>
void BuildWindows(const Map& items, uint32_t width, MessageList& messages, MessageList& postApply,
                  Selected selected, Open open, Add add)
{
    decltype(open(uint16_t(), items.begin()->second).first.get()) set = nullptr;
    decltype(open(uint16_t(), items.begin()->second).second.get()) read = nullptr;
    uint16_t start = 0;
    uint32_t end = 0;
    for (const auto& [index, item] : items) {
        if (!selected(item)) {
            continue;
        }
        if (set == nullptr || index >= end) {
            auto opened = open(index, item);
            set = opened.first.get();
            read = opened.second.get();
            set->SetRange(index, 1);
            read->SetRange(index, 1);
            add(*set, index, item);
            start = index;
            end = static_cast<uint32_t>(index) + width;
            messages.push_back(std::move(opened.first));
            postApply.push_back(std::move(opened.second));
            continue;
        }
        add(*set, index, item);
        const auto count = static_cast<uint16_t>(index - start + 1);
        set->SetRangeCount(count);
        read->SetRangeCount(count);
    }
}

// One set message over the range from the first to the last selected item of
// an ordered map, and its read request over the same range; nothing when no
// item is selected. Items inside the range that are not selected get no
// entry. A span wider than a 16-bit count can say goes into a second message.
template <class Set, class Read, class Map, class Selected, class Add>
void BuildRangedSet(const Map& items, MessageList& messages, MessageList& postApply, Selected selected, Add add)
{
    BuildWindows(
        items, 0xFFFF, messages, postApply, selected,
        [](uint16_t, const auto&) { return std::make_pair(std::make_unique<Set>(), std::make_unique<Read>()); },
        add);
}

} // namespace OrvelComm
