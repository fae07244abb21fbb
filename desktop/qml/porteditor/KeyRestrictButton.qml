import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// The lock of a key side: closed while the keypanel user may not change it.
FocusScope {
    id: root
    property bool status: false
    property bool changed: false
    property bool selected: false
    property string toolTipHeadline: ""
    property string toolTipText: ""
    readonly property bool hovered: area.containsMouse
    signal clicked()

    width: 26
    height: 24
    Rectangle {
        anchors.fill: parent
        radius: 3
        color: root.hovered ? Style.hoverColor : "transparent"
        border.width: root.selected ? 1 : 0
        border.color: Style.selectionBorderColor
    }
    LockGlyph {
        anchors.centerIn: parent
        closed: root.status
        color: root.hovered ? Colors.white : (root.status ? Style.goodStatusColor : Style.defaultControlColor)
    }
    // Made only while the lock is changed: a grid has two for every key.
    Loader {
        anchors { right: parent.right; top: parent.top }
        active: root.changed
        sourceComponent: ChangeIndicator { size: ChangeIndicator.Size.Small }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: { root.forceActiveFocus(Qt.MouseFocusReason); root.clicked() }
    }
    HoverToolTip {
        shown: root.hovered && root.toolTipHeadline !== ""
        headline: root.toolTipHeadline
        contentText: root.toolTipText
    }
}
