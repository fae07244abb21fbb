.pragma library

// The keys that press a focused button of the client's own (a plain item
// with a mouse area): Return, Enter and Space, without Ctrl or Alt, which
// other commands take.
function presses(event) {
    if ((event.modifiers & (Qt.ControlModifier | Qt.AltModifier)) !== 0)
        return false
    return event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space
}
