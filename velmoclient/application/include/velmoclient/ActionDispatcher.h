#pragma once

#include <QObject>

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
//
// A type's handler list is built in full, and cached, before the first of
// them is called: a handler that dispatches again (the same type or another)
// or registers a handler meanwhile never sees a half-built list. The running
// dispatch keeps the list it started with.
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
    // Each entry is the handler already cast to ActionHandler<T> of its type.
    using HandlerRefs = std::vector<const void*>;
    using HandlerList = std::shared_ptr<const HandlerRefs>;
    using Matcher = const void* (*)(const ActionHandlerBase*);

    template <typename T>
    static const void* asHandlerOf(const ActionHandlerBase* handler)
    {
        return dynamic_cast<const ActionHandler<T>*>(handler);
    }

    // The cached list of a type, or one built from all registered handlers
    // (cached unless empty); null when no handler takes the type.
    HandlerList handlersOf(const std::type_info& type, Matcher matches) const;

    std::vector<ActionHandlerBase*> handlers_;
    // Shared with running dispatches, so clearing the cache never pulls a
    // list away from under one.
    mutable std::unordered_map<std::type_index, HandlerList> cache_;
};

template <typename T>
void ActionDispatcher::dispatch(const T& action) const
{
    const HandlerList handlers = handlersOf(typeid(T), &asHandlerOf<T>);
    if (!handlers)
        return;
    for (const void* handler : *handlers)
        static_cast<const ActionHandler<T>*>(handler)->process(action);
}

} // namespace velmoclient
