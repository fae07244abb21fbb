#pragma once

#include "Model/ConfigurationEntity.h"
#include "Model/IntercomConfigurationEvents.h"
#include "Utility/PreviewChangeItem.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace OrvelBridge {
namespace Model {

// The entries of one list kind of a configuration root, by index, created on
// first use; a derived map's entries sit over the live map's entries of the
// same index. Entry addresses stay valid while the map lives.
template <typename Entity>
class ListMap {
public:
    using Events = std::shared_ptr<IntercomConfigurationEvents>;

    ListMap(const ModelContext& context, Events events, ListMap* source = nullptr)
        : context_(context), events_(std::move(events)), source_(source)
    {
    }
    ListMap(const ListMap&) = delete;
    ListMap& operator=(const ListMap&) = delete;

    Entity& Get(uint16_t index)
    {
        ModelLockGuard hold(context_.lock.get());
        auto it = entries_.find(index);
        if (it == entries_.end()) {
            const Entity* live = source_ != nullptr ? &source_->Get(index) : nullptr;
            it = entries_.emplace(index, std::make_unique<Entity>(context_, events_, index, live)).first;
        }
        return *it->second;
    }

    // Preview lines of every entry's pending edits, in index order.
    void GenerateChangeList(std::vector<PreviewChangeItem>& items) const
    {
        ModelLockGuard hold(context_.lock.get());
        for (const auto& [index, entry] : entries_) {
            (void)index;
            entry->GenerateChangeList(items);
        }
    }

    // Live side: every entry waits for fresh data again.
    void ResetDataReady() const
    {
        ModelLockGuard hold(context_.lock.get());
        for (const auto& [index, entry] : entries_) {
            (void)index;
            entry->ResetDataReady();
        }
    }

private:
    ModelContext context_;
    Events events_;
    ListMap* source_;
    std::map<uint16_t, std::unique_ptr<Entity>> entries_;
};

} // namespace Model
} // namespace OrvelBridge
