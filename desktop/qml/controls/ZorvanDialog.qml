import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Docking 1.0
import "../scripts/openDialogs.js" as OpenDialogs

// The frame of every dialog: title bar, inner content and tool bar; modal,
// closed only by its owner. Drawn in a window of its own, above the window it
// came from, at its own size; its title bar moves that window.
Popup {
    id: root
    readonly property DialogHost dialogHost: DialogHost { id: ownHost; dialog: root; color: root.contentRectColor; title: root.title }
    readonly property alias ownWindow: ownHost.window
    property alias innerContent: contentSlot.data
    property alias toolbar: toolbarSlot.data
    property color contentRectColor: Style.dialogs.contentArea
    property bool hideToolbar: false
    property bool hideCloseButton: false
    property int dialogWidth: 300
    property int dialogHeight: 120
    property string title: ""
    readonly property bool isMacPlatform: Qt.platform.os === "osx" || Qt.platform.os === "macos"
    // The buttons Return and Escape take when the keyboard is anywhere else
    // in the dialog (a focused button takes its own Return); the signals
    // come first, for dialogs that do more. A button that discards the
    // user's edits or reconfigures the intercom is never the default.
    property Item defaultButton: null
    property Item cancelButton: null
    // A dialog that opens by itself (an answer, a result, not the user's
    // gesture) comes up over whatever the user was typing: Return and Enter
    // do nothing in it until the user has turned to it, by moving the
    // keyboard onto one of its controls (a click or Tab).
    property bool opensByItself: false
    property bool turnedTo: !opensByItself
    signal returnEnterPressed()
    signal escapePressed()
    signal helpFilePressed()
    function onClose() { close() }
    function pressButton(button) {
        if (button && button.visible && button.enabled)
            button.clicked()
    }
    function acceptByKey() {
        if (!turnedTo)
            return
        returnEnterPressed()
        pressButton(defaultButton)
    }
    function holds(item) {
        for (let up = item; up !== null; up = up.parent) {
            if (up === content)
                return true
        }
        return false
    }
    readonly property Item focusedItem: content.Window.activeFocusItem
    property Item keyboardInside: null
    onFocusedItemChanged: {
        if (opened && focusedItem !== null && focusedItem !== content && holds(focusedItem)) {
            turnedTo = true
            keyboardInside = focusedItem
        }
    }
    function cancelByKey() {
        escapePressed()
        pressButton(cancelButton)
    }
    function holdsKeyboard() { return content.activeFocus }
    function takeKeyboard() { content.forceActiveFocus() }

    modal: true
    dim: true
    // A dialog over this one gives the keyboard back to it as it closes
    // (Qt returns it to the topmost popup that holds the focus, else to the
    // window), so that Escape and Return still reach this dialog.
    focus: true
    closePolicy: Popup.NoAutoClose
    // Its window has its size and lies centred over the window it came from.
    x: 0
    y: 0
    padding: 0
    width: dialogWidth
    height: column.implicitHeight
    onOpened: {
        OpenDialogs.opened(root)
        turnedTo = !opensByItself
        content.forceActiveFocus()
    }
    onClosed: {
        // A dialog opened again starts with the keyboard on itself, not on
        // the button it was left on (Return would take that button).
        if (keyboardInside !== null && holds(keyboardInside))
            keyboardInside.focus = false
        keyboardInside = null
        OpenDialogs.closed(root)
    }
    Component.onDestruction: OpenDialogs.closed(root)
    Overlay.modal: Rectangle { color: Style.dialogs.modalOverlay }
    // Square: it fills its window.
    background: Rectangle { color: root.contentRectColor; border.color: Style.dialogs.borderColor }

    contentItem: FocusScope {
        id: content
        implicitHeight: column.implicitHeight
        // A held Return that began in another window repeats into this one.
        Keys.onReturnPressed: function (event) { if (!event.isAutoRepeat) root.acceptByKey() }
        Keys.onEnterPressed: function (event) { if (!event.isAutoRepeat) root.acceptByKey() }
        Keys.onEscapePressed: root.cancelByKey()
        Keys.onPressed: function (event) {
            const help = root.isMacPlatform
                ? (event.key === Qt.Key_H && (event.modifiers & Qt.ControlModifier) && (event.modifiers & Qt.ShiftModifier))
                : event.key === Qt.Key_F1
            if (help) { root.helpFilePressed(); event.accepted = true }
        }
        Column {
            id: column
            width: root.width
            DialogTitleBar { width: parent.width; radius: 0; movesWindow: true; title: root.title; hideCloseButton: root.hideCloseButton
                onCloseRequested: root.onClose() }
            Item { id: contentSlot; width: parent.width; height: root.dialogHeight }
            Rectangle { id: toolbarSlot; width: parent.width; height: root.hideToolbar ? 0 : 40; visible: !root.hideToolbar
                color: Style.dialogs.toolbar }
        }
    }
}
