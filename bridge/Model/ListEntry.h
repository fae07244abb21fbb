#pragma once

#include "Model/Cells.h"
#include "Model/ConfigurationEntity.h"
#include "Model/IntercomConfigurationEvents.h"
#include "Model/ListRecords.h"
#include "Model/PreviewLines.h"
#include "Utility/PreviewChangeItem.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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
        const Cells cells = RequestedCells(record);
        for (const auto& [key, value] : cells) {
            (void)value;
            copy->touched_.insert(key);
        }
        copy->unmade_.reset();
        copy->own_ = CellOps::Pick(OwnCells(), cells);
        copy->targeted_ = true;
        return copy;
    }

    // Applies the record's set values. A value equal to the current one
    // counts only with force. Returns what changed, as the record kind
    // answers it (none when nothing did); with notify, a change raises the
    // entry's changed event.
    std::unique_ptr<Record> ApplyChange(const Record& record, bool notify, bool force)
    {
        Cells answered;
        {
            ModelLockGuard hold(GetLock());
            const Cells given = Traits::ToCells(record);
            Cells requested = given;
            Traits::Complete(requested, [this](const CellKey& key) { return ShownValue(key); });
            Cells changed;
            for (const auto& [key, value] : requested) {
                const std::optional<int64_t> current = ShownValue(key);
                if (!force && current && *current == value) {
                    continue;
                }
                changed.emplace(key, value);
            }
            if (changed.empty()) {
                return nullptr;
            }
            CellOps::Assign(OwnCells(), changed);
            const std::set<CellKey> implied = Traits::Implied(given, changed);
            for (const auto& [key, value] : changed) {
                (void)value;
                const std::optional<int64_t> over = LiveValue(key);
                MarkSeen(key, over.has_value());
                if (over) {
                    base_[key] = *over;
                } else {
                    base_.erase(key);
                }
                MarkImplied(key, implied.count(key) != 0);
            }
            // The edit was made over the live values its completion took as
            // they were (a member's other flags, an IFB's other port): a
            // later change of one of them replaces what the edit relied on.
            for (const auto& [key, value] : requested) {
                (void)value;
                if (changed.count(key) != 0 || OwnCells().count(key) != 0) {
                    continue;
                }
                if (const std::optional<int64_t> over = LiveValue(key)) {
                    base_[key] = *over;
                }
            }
            answered = Traits::Answered(changed, [this](const CellKey& key) { return ShownValue(key); });
        }
        auto result = std::make_unique<Record>(Traits::FromCells(index_, answered, false));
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
            const Cells before = OwnCells();
            if (copy.targeted_) {
                for (const CellKey& key : copy.touched_) {
                    auto it = copy.OwnCells().find(key);
                    if (it != copy.OwnCells().end()) {
                        OwnCells()[key] = it->second;
                    } else {
                        OwnCells().erase(key);
                    }
                    MarkSeen(key, copy.unseen_.count(key) == 0);
                    MarkImplied(key, copy.implied_.count(key) != 0);
                    auto base = copy.base_.find(key);
                    if (base != copy.base_.end()) {
                        base_[key] = base->second;
                    } else {
                        base_.erase(key);
                    }
                }
            } else {
                OwnCells() = copy.OwnCells();
                unseen_ = copy.unseen_;
                base_ = copy.base_;
                implied_ = copy.implied_;
            }
            static const Cells none;
            changed = CellOps::OverlayChanges(this->IsDerived() ? Source().OwnCells() : none, before, OwnCells());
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
            Cells incoming = Traits::ToCells(received);
            const bool wasRead = this->IsDataReady();
            SetDataReady();
            if (OwnCells().empty()) {
                // The first data: every cell is new, and a file's first read
                // has nobody to tell. Kept without room beyond its cells (the
                // lists of a large file make their cells to size).
                OwnCells() = std::move(incoming);
                OwnCells().shrink_to_fit();
                if (OwnCells().empty() || !Heard()) {
                    return !OwnCells().empty();
                }
                changed = wasRead ? ArrivedChanges(Cells(), OwnCells()) : OwnCells();
            } else {
                const Cells before = OwnCells();
                const std::set<uint8_t> replaced = Traits::ReplacedOnReceive();
                std::set<uint8_t> present;
                for (const auto& [key, value] : incoming) {
                    (void)value;
                    if (replaced.count(key.group) != 0) {
                        present.insert(key.group);
                    }
                }
                CellOps::EraseGroups(OwnCells(), present);
                CellOps::Assign(OwnCells(), incoming);
                changed = ArrivedChanges(before, OwnCells());
            }
        }
        if (changed.empty()) {
            return false;
        }
        if (!Heard()) {
            return true;
        }
        Record record = Traits::FromCells(index_, changed, false);
        Raise(record);
        return true;
    }

    // A file's first read, kept as its record: a large file's lists hold a
    // cell per port and flag, made only when the entry is first used, which
    // is not on the open's way. Any other first read, or one somebody hears,
    // is taken at once.
    void TakeFileRecord(const Record& received)
    {
        {
            ModelLockGuard hold(GetLock());
            if (!this->IsDerived() && !unmade_ && own_.empty() && !Heard()) {
                unmade_ = std::make_shared<const Record>(received);
                SetDataReady();
                return;
            }
        }
        Update(received);
    }

    // Drops the pending edits, restoring the live values; with notify the
    // changed event carries the restored values. True when anything was pending.
    bool ClearChangeFlags(bool notify)
    {
        Cells restored;
        {
            ModelLockGuard hold(GetLock());
            if (!this->IsDerived() || OwnCells().empty()) {
                return false;
            }
            restored = CellOps::Pick(Source().OwnCells(), OwnCells());
            OwnCells().clear();
            unseen_.clear();
            base_.clear();
            implied_.clear();
        }
        if (notify) {
            Record record = Traits::FromCells(index_, restored, false);
            Raise(record);
        }
        return true;
    }

    // The cells of a live change that replaced a live value this entry's
    // edits were made over: another writer's change, which drops them. An
    // edit made before its live value was known stays when that value first
    // arrives (from then on the value is known). A change told after an
    // edit already made over its value (the edit came between the change's
    // arrival and its telling) replaced nothing either, and a cell no edit
    // was made over replaces nothing of this entry's: dropping it would
    // drop the edits its completion names (a member's other flags).
    Record ReplacedOf(const Record& liveChange)
    {
        ModelLockGuard hold(GetLock());
        Cells replaced;
        for (const auto& [key, value] : Traits::ToCells(liveChange)) {
            if (unseen_.erase(key) != 0) {
                base_[key] = value;
                continue;
            }
            auto base = base_.find(key);
            if (base == base_.end()) {
                if (OwnCells().count(key) != 0) {
                    replaced.emplace(key, value);
                }
                continue;
            }
            if (base->second == value) {
                continue;
            }
            base_.erase(base);
            replaced.emplace(key, value);
        }
        return Traits::FromCells(index_, replaced, false);
    }

    // The cells of a live change as this connection sees them: a pending
    // edit of a cell the change names hides the live value, so the relayed
    // change does not undo that edit in the connection's view.
    Record ShownOf(const Record& liveChange) const
    {
        ModelLockGuard hold(GetLock());
        Cells shown;
        for (const auto& [key, value] : Traits::ToCells(liveChange)) {
            const std::optional<int64_t> current = ShownValue(key);
            shown.emplace(key, current ? *current : value);
        }
        return Traits::FromCells(index_, shown, false);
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

    // The pending edits that differ from the live values, with what their
    // sending needs of the entry's other values; none when none. complete
    // (when given) tells whether all of that was known.
    std::unique_ptr<Record> GenerateModelChanges(bool* complete = nullptr) const
    {
        ModelLockGuard hold(GetLock());
        Cells changes = PendingChanges();
        if (changes.empty()) {
            return nullptr;
        }
        const bool whole = Traits::Complete(changes, [this](const CellKey& key) { return ShownValue(key); });
        if (complete != nullptr) {
            *complete = whole;
        }
        return std::make_unique<Record>(Traits::FromCells(index_, changes, false));
    }

    // The pending edits as their change answers named them, without what
    // only their sending needs (a member's other flags, an IFB's other
    // port): what the connection shows marked. None when none.
    std::unique_ptr<Record> GenerateModelEdits() const
    {
        ModelLockGuard hold(GetLock());
        const Cells changes = PendingChanges();
        if (changes.empty()) {
            return nullptr;
        }
        const Cells answered = Traits::Answered(changes, [this](const CellKey& key) { return ShownValue(key); });
        return std::make_unique<Record>(Traits::FromCells(index_, answered, false));
    }

    bool HasChanges() const
    {
        ModelLockGuard hold(GetLock());
        return !PendingChanges().empty();
    }

    // One preview line per pending edit that differs from the live value;
    // what an edit only implied is sent with it but is no line of its own.
    void GenerateChangeList(std::vector<PreviewChangeItem>& items) const
    {
        ModelLockGuard hold(GetLock());
        static const Cells none;
        const Cells& live = this->IsDerived() ? Source().OwnCells() : none;
        for (const auto& [key, value] : PendingChanges()) {
            if (implied_.count(key) != 0) {
                continue;
            }
            auto it = live.find(key);
            const std::optional<int64_t> was = it != live.end() ? std::optional<int64_t>(it->second) : AbsentValue(key);
            const std::string oldText = was ? Traits::ValueText(key, *was) : std::string();
            items.emplace_back(Traits::CHANGE_TYPE, static_cast<int>(index_),
                               PreviewLines::Format(Traits::CHANGE_TYPE, index_, Traits::CellName(key), oldText,
                                                    Traits::ValueText(key, value)));
        }
    }

protected:
    // The effective cells: the live cells under this entry's pending edits.
    Cells View() const { return this->IsDerived() ? CellOps::Overlay(Source().OwnCells(), OwnCells()) : OwnCells(); }
    const Cells& Own() const { return OwnCells(); }
    // The value shown for a cell: own, else live, else what a read entry's
    // absent cell stands for; none when it is not known.
    std::optional<int64_t> ShownValue(const CellKey& key) const
    {
        if (const int64_t* value = CellOps::Shown(OwnCells(), LiveCells(), key)) {
            return *value;
        }
        return AbsentValue(key);
    }

    virtual void Raise(Record& record) = 0;
    const Events& GetEvents() const { return events_; }
    // Whether the changed event has a subscriber: no record is built for nobody.
    bool Heard() const { return events_ && ((*events_).*Traits::EVENT).HasSubscribers(); }

private:
    const ListEntry& Source() const { return *this->GetSource(); }

    Cells& OwnCells()
    {
        MakeCells();
        return own_;
    }
    const Cells& OwnCells() const
    {
        MakeCells();
        return own_;
    }
    void MakeCells() const
    {
        if (unmade_) {
            own_ = Traits::ToCells(*unmade_);
            own_.shrink_to_fit();
            unmade_.reset();
        }
    }

    // An edit's cells with what they imply of the entry's shown values.
    Cells RequestedCells(const Record& record) const
    {
        Cells cells = Traits::ToCells(record);
        Traits::Complete(cells, [this](const CellKey& key) { return ShownValue(key); });
        return cells;
    }
    const Cells* LiveCells() const { return this->IsDerived() ? &Source().OwnCells() : nullptr; }
    std::optional<int64_t> AbsentValue(const CellKey& key) const
    {
        return this->IsDataReady() ? Traits::AbsentValue(key) : std::nullopt;
    }
    // The live value of a cell (an absent cell of a read entry standing for
    // its absent value); none when it is not known.
    std::optional<int64_t> LiveValue(const CellKey& key) const
    {
        if (const Cells* live = LiveCells()) {
            auto it = live->find(key);
            if (it != live->end()) {
                return it->second;
            }
        }
        return AbsentValue(key);
    }
    void MarkImplied(const CellKey& key, bool implied)
    {
        if (implied) {
            implied_.insert(key);
        } else {
            implied_.erase(key);
        }
    }
    void MarkSeen(const CellKey& key, bool seen)
    {
        if (seen || !this->IsDerived()) {
            unseen_.erase(key);
        } else {
            unseen_.insert(key);
        }
    }

    // The own cells that differ from the live ones (an absent live cell
    // standing for its absent value).
    Cells PendingChanges() const
    {
        if (!this->IsDerived()) {
            return Cells();
        }
        Cells out;
        const Cells& live = Source().OwnCells();
        auto l = live.begin();
        for (const auto& [key, value] : OwnCells()) {
            while (l != live.end() && l->first < key) {
                ++l;
            }
            const std::optional<int64_t> was =
                l != live.end() && l->first == key ? std::optional<int64_t>(l->second) : AbsentValue(key);
            if (!was || *was != value) {
                out.emplace(key, value);
            }
        }
        return out;
    }

    static Cells ChangedBetween(const Cells& before, const Cells& after)
    {
        Cells changed = CellOps::Differences(after, before);
        // A cell that disappeared reports nothing: the record has no way to
        // say "unset", and the next full read shows the live value.
        return changed;
    }

    // The changes of a read entry: a cell that arrives holding the value its
    // absence already stood for changes nothing (and so drops no edit).
    static Cells ArrivedChanges(const Cells& before, const Cells& after)
    {
        Cells changed;
        for (const auto& [key, value] : ChangedBetween(before, after)) {
            const std::optional<int64_t> absent = Traits::AbsentValue(key);
            if (before.find(key) == before.end() && absent && *absent == value) {
                continue;
            }
            changed.emplace(key, value);
        }
        return changed;
    }

    Events events_;
    uint16_t index_;
    // The own cells; a file's first read waits as its record until they are
    // first used (see TakeFileRecord). Made under the model lock, as every
    // use of them is.
    mutable Cells own_;
    mutable std::shared_ptr<const Record> unmade_;
    std::set<CellKey> touched_;
    // Edited cells whose live value was not known when they were edited.
    std::set<CellKey> unseen_;
    // The live value each other edited cell was made over.
    std::map<CellKey, int64_t> base_;
    // Edited cells that only follow from the user's edits of other cells.
    std::set<CellKey> implied_;
    bool targeted_ = false;
};

} // namespace Model
} // namespace OrvelBridge
