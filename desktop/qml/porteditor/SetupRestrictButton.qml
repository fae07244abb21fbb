import QtQuick
import App.Colors 1.0
import App.Style 1.0
import "../controls"

// The framed lock of the setup page manager: restricts the keypanel user's
// page changes.
FocusScope {
    id: root
    property bool status: false
    property bool changed: false
    property bool selected: false
    readonly property bool hovered: area.containsMouse
    signal clicked()

    width: 26
    height: 24
    activeFocusOnTab: true
    Keys.onSpacePressed: clicked()

    Rectangle {
        anchors.fill: parent
        radius: 3
        color: root.hovered ? Style.hoverColor : "transparent"
        border.width: root.selected || root.activeFocus ? 2 : 1
        border.color: root.selected || root.activeFocus ? Style.selectionBorderColor : (root.status ? Style.enabledColor : Style.defaultControlColor)
    }
    LockGlyph {
        anchors.centerIn: parent
        closed: root.status
        color: root.hovered ? Colors.white : (root.status ? Style.goodStatusColor : Style.defaultControlColor)
    }
    ChangeIndicator {
        visible: root.changed
        size: ChangeIndicator.Size.Small
        anchors { right: parent.right; top: parent.top; margins: -3 }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: { root.forceActiveFocus(Qt.MouseFocusReason); root.clicked() }
    }
}
