#pragma once

#include "Model/Cells.h"
#include "Model/ConfigurationEntity.h"
#include "Model/IntercomConfigurationEvents.h"
#include "Model/ListRecords.h"
#include "Model/PreviewLines.h"
#include "Utility/PreviewChangeItem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace OrvelBridge {
namespace Model {

// Writes the "data retrieval timed out" line of an entity whose wait failed.
void LogDataRetrievalTimedOut(const std::string& entity, uint16_t index);

// One entry of a list (party line, IFB, special list, IFB special list,
// assignment group). The live entry holds the received values; a derived
// entry holds one connection's pending edits, each a cell that hides the live
// cell of the same key. Every edit touches only the cells its record names,
// so edits of other entries, and of other cells of this entry, stay.
//
// A targeted copy remembers only the cells a record touches (present or
// absent); Update(copy) puts exactly those back, which is how an undo
// reverts one edit without reverting later edits of other cells.
template <typename Entity, typename Traits>
class ListEntry : public IDerivedConfiguration<Entity>, public IWaitableConfigurationEntity {
public:
    using Record = typename Traits::Record;
    using Events = std::shared_ptr<IntercomConfigurationEvents>;

    ListEntry(const ModelContext& context, Events events, uint16_t index, const Entity* source = nullptr)
        : IDerivedConfiguration<Entity>(source),
          IWaitableConfigurationEntity(context, source),
          events_(std::move(events)),
          index_(index)
    {
    }

    uint16_t GetIndex() const { return index_; }

    // A copy holding the current own cells that the record touches.
    std::unique_ptr<Entity> CreateTargetedConfigCopy(const Record& record) const
    {
        ModelLockGuard hold(GetLock());
        auto copy = std::make_unique<Entity>(static_cast<const Entity&>(*this));
        copy->touched_.clear();
        const Cells cells = Traits::ToCells(record);
        for (const auto& [key, value] : cells) {
            (void)value;
            copy->touched_.insert(key);
        }
        copy->own_ = CellOps::Pick(own_, cells);
        copy->targeted_ = true;
        return copy;
    }

    // Applies the record's set values. A value equal to the current one
    // counts only with force. Returns what changed (none when nothing did);
    // with notify, a change raises the entry's changed event.
    std::unique_ptr<Record> ApplyChange(const Record& record, bool notify, bool force)
    {
        Cells changed;
        {
            ModelLockGuard hold(GetLock());
            for (const auto& [key, value] : Traits::ToCells(record)) {
                const int64_t* current = Find(key);
                if (!force && current != nullptr && *current == value) {
                    continue;
                }
                changed.emplace(key, value);
            }
            CellOps::Assign(own_, changed);
        }
        if (changed.empty()) {
            return nullptr;
        }
        auto result = std::make_unique<Record>(Traits::FromCells(index_, changed, false));
        if (notify) {
            Raise(*result);
        }
        return result;
    }

    // Restores from a copy (targeted: only its touched cells); raises the
    // changed event and returns true when anything changed.
    bool Update(const Entity& copy)
    {
        Cells changed;
        {
            ModelLockGuard hold(GetLock());
            const Cells before = own_;
            if (copy.targeted_) {
                for (const CellKey& key : copy.touched_) {
                    auto it = copy.own_.find(key);
                    if (it != copy.own_.end()) {
                        own_[key] = it->second;
                    } else {
                        own_.erase(key);
                    }
                }
            } else {
                own_ = copy.own_;
            }
            static const Cells none;
            changed = CellOps::OverlayChanges(this->IsDerived() ? Source().own_ : none, before, own_);
        }
        if (changed.empty()) {
            return false;
        }
        Record record = Traits::FromCells(index_, changed, false);
        Raise(record);
        return true;
    }

    // Live side: takes over received values, marks the data ready and raises
    // the changed event when anything changed.
    bool Update(const Record& received)
    {
        Cells changed;
        {
            ModelLockGuard hold(GetLock());
            const Cells before = own_;
            const Cells incoming = Traits::ToCells(received);
            const std::set<uint8_t> replaced = Traits::ReplacedOnReceive();
            std::set<uint8_t> present;
            for (const auto& [key, value] : incoming) {
                (void)value;
                if (replaced.count(key.group) != 0) {
                    present.insert(key.group);
                }
            }
            CellOps::EraseGroups(own_, present);
            CellOps::Assign(own_, incoming);
            changed = ChangedBetween(before, own_);
            SetDataReady();
        }
        if (changed.empty()) {
            return false;
        }
        Record record = Traits::FromCells(index_, changed, false);
        Raise(record);
        return true;
    }

    // Drops the pending edits, restoring the live values; with notify the
    // changed event carries the restored values. True when anything was pending.
    bool ClearChangeFlags(bool notify)
    {
        Cells restored;
        {
            ModelLockGuard hold(GetLock());
            if (!this->IsDerived() || own_.empty()) {
                return false;
            }
            restored = CellOps::Pick(Source().own_, own_);
            own_.clear();
        }
        if (notify) {
            Record record = Traits::FromCells(index_, restored, false);
            Raise(record);
        }
        return true;
    }

    // Waits for the entry's data, then its complete record; none on time-out
    // or cancellation (a time-out is logged).
    std::unique_ptr<Record> GenerateModel() const
    {
        if (!WaitForDataReady(Traits::WAIT_SECONDS)) {
            if (!IsCancelled()) {
                LogDataRetrievalTimedOut(Traits::NAME, index_);
            }
            return nullptr;
        }
        ModelLockGuard hold(GetLock());
        return std::make_unique<Record>(Traits::FromCells(index_, View(), true));
    }

    // The pending edits that differ from the live values; none when none.
    std::unique_ptr<Record> GenerateModelChanges() const
    {
        ModelLockGuard hold(GetLock());
        const Cells changes = PendingChanges();
        if (changes.empty()) {
            return nullptr;
        }
        return std::make_unique<Record>(Traits::FromCells(index_, changes, false));
    }

    bool HasChanges() const
    {
        ModelLockGuard hold(GetLock());
        return !PendingChanges().empty();
    }

    // One preview line per pending edit that differs from the live value.
    void GenerateChangeList(std::vector<PreviewChangeItem>& items) const
    {
        ModelLockGuard hold(GetLock());
        static const Cells none;
        const Cells& live = this->IsDerived() ? Source().own_ : none;
        for (const auto& [key, value] : PendingChanges()) {
            auto it = live.find(key);
            const std::string oldText = it != live.end() ? Traits::ValueText(key, it->second) : std::string();
            items.emplace_back(Traits::CHANGE_TYPE, static_cast<int>(index_),
                               PreviewLines::Format(Traits::CHANGE_TYPE, index_, Traits::CellName(key), oldText,
                                                    Traits::ValueText(key, value)));
        }
    }

protected:
    // The effective cells: the live cells under this entry's pending edits.
    Cells View() const { return this->IsDerived() ? CellOps::Overlay(Source().own_, own_) : own_; }
    const Cells& Own() const { return own_; }
    // The value shown for a cell (own, else live); null when there is none.
    const int64_t* Find(const CellKey& key) const
    {
        return CellOps::Shown(own_, this->IsDerived() ? &Source().own_ : nullptr, key);
    }

    virtual void Raise(Record& record) = 0;
    const Events& GetEvents() const { return events_; }

private:
    const ListEntry& Source() const { return *this->GetSource(); }

    Cells PendingChanges() const
    {
        return this->IsDerived() ? CellOps::Differences(own_, Source().own_) : Cells();
    }

    static Cells ChangedBetween(const Cells& before, const Cells& after)
    {
        Cells changed = CellOps::Differences(after, before);
        // A cell that disappeared reports nothing: the record has no way to
        // say "unset", and the next full read shows the live value.
        return changed;
    }

    Events events_;
    uint16_t index_;
    Cells own_;
    std::set<CellKey> touched_;
    bool targeted_ = false;
};

} // namespace Model
} // namespace OrvelBridge
