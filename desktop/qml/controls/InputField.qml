import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

// A text field with copy, paste and clear in its context menu; Escape drops
// the focus and lets the owner restore oldText.
TextField {
    id: root
    property bool invalid: false
    property bool isContextMenuVisible: contextMenu.visible
    property bool changed: false
    property int radius: 5
    property color backgroundColor: Colors.black
    property string oldText: ""
    property bool cancelling: false
    readonly property bool isMacPlatform: !!window.isMac
    signal pasteEvent()
    signal clearEvent()
    function popupContextMenu() { contextMenu.popup() }
    function shortcut(key) { return isMacPlatform ? "\u2318" + key : qsTr("Ctrl+") + key }

    font: Fonts.large
    horizontalAlignment: TextInput.AlignHCenter
    color: invalid ? Colors.warning_dark : (activeFocus ? Colors.yellow : Colors.grey_text_2)
    // A field that takes no input looks it: dimmed, as disabled buttons are.
    opacity: enabled ? 1 : 0.45
    selectByMouse: true
    onActiveFocusChanged: {
        if (activeFocus) { oldText = text; cancelling = false; selectAll() } else { deselect() }
    }
    Keys.onEscapePressed: { cancelling = true; focus = false }
    background: Rectangle {
        radius: root.radius; color: root.backgroundColor
        border.width: (root.activeFocus || root.invalid) ? 1 : 0
        border.color: root.invalid ? Colors.warning_dark : Style.selectionColor
        ChangeIndicator { objectName: "changeMark"; visible: root.changed; size: ChangeIndicator.Size.Small; x: parent.width - width / 2; y: -height / 2 }
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: root.popupContextMenu()
    }
    MenuPopup {
        id: contextMenu
        ContextMenuItem {
            objectName: "copyItem"
            text: qsTr("Copy"); shortcutText: root.shortcut("C"); enabled: root.text.length > 0
            onTriggered: {
                if (root.selectedText.length === 0) root.selectAll()
                root.copy()
                root.deselect()
            }
        }
        ContextMenuItem {
            objectName: "pasteItem"
            text: qsTr("Paste"); shortcutText: root.shortcut("V"); enabled: root.canPaste
            onTriggered: { root.paste(); root.pasteEvent() }
        }
        ContextMenuItem {
            objectName: "clearItem"
            text: qsTr("Clear"); shortcutText: qsTr("Esc"); textColor: Style.textColor.warning
            onTriggered: { root.clear(); root.clearEvent(); root.forceActiveFocus() }
        }
    }
}
