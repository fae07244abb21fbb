#pragma once

#include <QObject>

#include <cstdint>
#include <memory>
#include <new>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace velmoclient {

// The type under which action handlers are registered and stored.
class ActionHandlerBase {
public:
    virtual ~ActionHandlerBase();
};

// A handler derives from one ActionHandler per action type it takes.
template <typename T>
class ActionHandler : public virtual ActionHandlerBase {
public:
    virtual void process(const T& action) const = 0;
};

// Hands each action, synchronously and in registration order, to every
// registered handler of its type. GUI thread only; owns no handler.
class ActionDispatcher : public QObject {
public:
    explicit ActionDispatcher(QObject* parent = nullptr);
    ~ActionDispatcher() override;

    // Refuses null with std::bad_alloc. Registering during a dispatch is
    // safe: the running dispatch goes on with the handlers it started with.
    void registerHandler(ActionHandlerBase* handler);

    // Exceptions from a handler reach the caller; later handlers are skipped.
    template <typename T>
    void dispatch(const T& action) const;

private:
    using HandlerRefs = std::vector<const void*>;

    std::vector<ActionHandlerBase*> handlers_;
    // Per action type the handlers that take it; an entry is shared with
    // running dispatches so that clearing the cache never pulls it away.
    mutable std::unordered_map<std::type_index, std::shared_ptr<const HandlerRefs>> cache_;
    std::uint64_t generation_ = 0;
};

template <typename T>
void ActionDispatcher::dispatch(const T& action) const
{
    const std::type_index key(typeid(T));
    const auto cached = cache_.find(key);
    if (cached != cache_.end()) {
        const std::shared_ptr<const HandlerRefs> refs = cached->second;
        for (const void* ref : *refs)
            static_cast<const ActionHandler<T>*>(ref)->process(action);
        return;
    }
    const std::uint64_t generation = generation_;
    const std::size_t count = handlers_.size();
    auto found = std::make_shared<HandlerRefs>();
    for (std::size_t i = 0; i < count; ++i) {
        const auto* handler = dynamic_cast<const ActionHandler<T>*>(handlers_[i]);
        if (!handler)
            continue;
        found->push_back(handler);
        handler->process(action);
    }
    // Kept only when the walk saw the current handler list to its end (no
    // handler threw and none was registered meanwhile).
    if (!found->empty() && generation == generation_)
        cache_[key] = std::move(found);
}

} // namespace velmoclient
