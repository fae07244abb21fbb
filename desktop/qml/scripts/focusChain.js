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
