.pragma library

// Leaving a group of items (the key grid, the device view) by Tab or
// Backtab: the focus goes to the first item of the window's Tab order
// outside the group, so that the keyboard reaches the rest of the window.

function holds(group, item) {
    for (let up = item; up !== null; up = up.parent) {
        if (up === group)
            return true
    }
    return false
}

// The first item of the window's Tab order outside the group, null when
// there is none.
function outside(group, forward) {
    let item = group
    // A bound on the walk: a chain that comes back into the group ends it.
    for (let i = 0; i < 1000; ++i) {
        item = item.nextItemInFocusChain(forward)
        if (item === null || item === group || !holds(group, item))
            break
    }
    if (item === null || item === group || holds(group, item))
        return null
    return item
}

// True when an item outside the group took the focus.
function leave(group, forward) {
    const item = outside(group, forward)
    if (item === null)
        return false
    item.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    return true
}

// Tab or Backtab reaching an editor from an item that is no Tab stop (the
// editor itself, just focused by its F key): Qt would go on from the
// window's first Tab stop, out of the editor. It goes on from that item
// instead, as from a Tab stop. True when the key was taken.
function onwards(event, from) {
    const moving = event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab
    if (!moving || (event.modifiers & (Qt.ControlModifier | Qt.AltModifier)) || from === null)
        return false
    const forward = event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier)
    const next = from.nextItemInFocusChain(forward)
    if (next !== null && next !== from)
        next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    event.accepted = true
    return true
}
