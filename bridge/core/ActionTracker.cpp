#include "ActionTracker.h"

namespace OrvelBridge {

void ActionTracker::Execute(const std::shared_ptr<IAction>& action)
{
    if (!action || !action->Execute(false))
        return;
    _undo.push_back(action);
    _redo.clear();
}

bool ActionTracker::Undo()
{
    if (!_undo.empty()) {
        std::shared_ptr<IAction> action = _undo.back();
        action->Revert(true);
        _redo.push_back(action);
        _undo.pop_back();
    }
    return !_undo.empty();
}

bool ActionTracker::Redo()
{
    if (!_redo.empty()) {
        std::shared_ptr<IAction> action = _redo.back();
        action->Execute(true);
        _undo.push_back(action);
        _redo.pop_back();
    }
    return !_redo.empty();
}

void ActionTracker::Reset()
{
    _undo.clear();
    _redo.clear();
}

} // namespace OrvelBridge
