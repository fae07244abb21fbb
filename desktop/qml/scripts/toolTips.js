.pragma library

// Tool tips one at a time, and never over a menu or popup: a tool tip that
// opens closes the one before it, and closes at once when a popup stands
// above what it explains; one that is open closes when such a popup opens.
// Open popups are the children of their window's overlay (Qt takes a popup
// out of it as it closes); a modal popup's dimmer stands just below it.

var current = null

function isToolTip(item) {
    const parts = item.children
    for (let i = 0; i < parts.length; ++i) {
        if (parts[i].objectName === "toolTipFrame")
            return true
    }
    return false
}

// The overlay child that holds the item (the popup it is drawn in), or null
// for an item of the window itself.
function holderIn(overlay, item) {
    for (let at = item; at; at = at.parent) {
        if (at.parent === overlay)
            return at
    }
    return null
}

function above(overlay, a, b) {
    if (a.z !== b.z)
        return a.z > b.z
    const order = overlay.children
    let ia = -1, ib = -1
    for (let i = 0; i < order.length; ++i) {
        if (order[i] === a) ia = i
        if (order[i] === b) ib = i
    }
    return ia > ib
}

function covered(tip, overlay) {
    if (!overlay || !tip.parent)
        return false
    const own = holderIn(overlay, tip.parent)
    const popups = overlay.children
    for (let i = 0; i < popups.length; ++i) {
        const popup = popups[i]
        if (popup === own || isToolTip(popup))
            continue
        if (!own || above(overlay, popup, own))
            return true
    }
    return false
}

function opened(tip, overlay) {
    if (current && current !== tip && current.visible)
        current.close()
    current = tip
    if (covered(tip, overlay))
        tip.close()
}

function closed(tip) {
    if (current === tip)
        current = null
}
