/*
 * Builds the handler lists that dispatch walks: registration drops the cached lists and appends to
 * the common one, and the next dispatch of a type filters that again by cast.
 */
#include "velmoclient/ActionDispatcher.h"

namespace velmoclient {

ActionHandlerBase::~ActionHandlerBase() = default;

ActionDispatcher::ActionDispatcher(QObject* parent)
    : QObject(parent)
{
}

ActionDispatcher::~ActionDispatcher() = default;

void ActionDispatcher::registerHandler(ActionHandlerBase* handler)
{
    if (!handler)
        throw std::bad_alloc();
    cache_.clear();
    handlers_.push_back(handler);
}

ActionDispatcher::HandlerList ActionDispatcher::handlersOf(const std::type_info& type, Matcher matches) const
{
    const std::type_index key(type);
    const auto cached = cache_.find(key);
    if (cached != cache_.end())
        return cached->second;
    auto found = std::make_shared<HandlerRefs>();
    for (const ActionHandlerBase* handler : handlers_) {
        // The address after the cast is kept, as it can differ from the base pointer's; dispatch
        // casts it back from void.
        if (const void* typed = matches(handler))
            found->push_back(typed);
    }
    if (found->empty())
        return nullptr;
    HandlerList list = std::move(found);
    cache_.emplace(key, list);
    return list;
}

} // namespace velmoclient
