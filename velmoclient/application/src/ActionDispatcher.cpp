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
    ++generation_;
    handlers_.push_back(handler);
}

} // namespace velmoclient
