#pragma once

namespace OrvelBridge {

// One undoable edit of a connection's client configuration.
class IAction {
public:
    virtual ~IAction() = default;
    // Performs the edit; `redo` is false the first time and true when the
    // tracker runs it again after an undo. Returns whether it counts as done.
    virtual bool Execute(bool redo) = 0;
    // Undoes the edit; returns whether anything changed.
    virtual bool Revert(bool undo) = 0;
};

} // namespace OrvelBridge
