.pragma library

// The dialogs that are open, in the order they opened. A dialog that closes
// (or is unloaded while open, as the documents hosted by a flag are) leaves
// the keyboard with nothing to hold it; the dialog that is now on top takes
// it back, so that Return and Escape still reach it.

var shown = []

function opened(dialog) {
    closed(dialog)
    shown.push(dialog)
}

function closed(dialog) {
    const at = shown.indexOf(dialog)
    if (at < 0)
        return
    shown.splice(at, 1)
    Qt.callLater(handBack)
}

function handBack() {
    if (shown.length === 0)
        return
    const top = shown[shown.length - 1]
    if (top.visible && !top.holdsKeyboard())
        top.takeKeyboard()
}
