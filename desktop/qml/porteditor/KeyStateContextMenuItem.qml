import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

// A 24 px menu item that turns a key on or off, with a small state mark.
MenuItem {
    id: root
    property color textColor: Style.textColor.normal
    property string shortcutText: ""
    property string image: ""
    property color stateColor: "transparent"
    property bool parentHovered: false
    // Lit under the pointer and where the arrow keys put the menu's current
    // entry alike, so that a keyboard user sees where the keys act.
    readonly property bool lit: (hovered || highlighted) && enabled

    implicitHeight: 24
    height: 24
    font: Fonts.control
    contentItem: Item {
        implicitWidth: label.implicitWidth + shortcut.implicitWidth + 60
        Rectangle {
            id: mark
            width: 10; height: 10; radius: 5
            anchors.verticalCenter: parent.verticalCenter
            color: root.stateColor
            border.width: 1; border.color: Style.defaultControlColor
        }
        Text {
            id: label
            anchors { left: mark.right; leftMargin: 8; verticalCenter: parent.verticalCenter }
            text: root.text
            textFormat: Text.PlainText
            font: root.font
            color: !root.enabled ? Style.textColor.disabled : (root.lit ? Style.textColor.hovered : root.textColor)
        }
        Text {
            id: shortcut
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            text: root.shortcutText
            textFormat: Text.PlainText
            font: root.font
            color: Style.textColor.lessImportant
        }
    }
    background: Rectangle { color: root.lit ? Style.selectionColor : "transparent" }
    // Never a submenu nor checkable: the style's arrow and check images are
    // not made.
    arrow: null
    indicator: null
}
