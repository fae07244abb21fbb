#pragma once

#include "IAction.h"

#include <memory>
#include <vector>

namespace OrvelBridge {

// Undo and redo history of one connection. Used only on the bridge worker.
class ActionTracker {
public:
    // Runs the action; a done action goes on the undo stack and empties redo,
    // an action that reports not done leaves the history as it was.
    void Execute(const std::shared_ptr<IAction>& action);
    // Reverts the newest done action; returns whether more undo steps remain.
    bool Undo();
    // Runs the newest undone action again; returns whether more redo steps remain.
    bool Redo();
    void Reset();

    bool CanUndo() const { return !_undo.empty(); }
    bool CanRedo() const { return !_redo.empty(); }

private:
    std::vector<std::shared_ptr<IAction>> _undo;
    std::vector<std::shared_ptr<IAction>> _redo;
};

} // namespace OrvelBridge
