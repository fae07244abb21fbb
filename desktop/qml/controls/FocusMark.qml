import QtQuick
import App.Style 1.0

// The mark of the item that has the keyboard focus: a light frame between
// two dark lines just outside it, drawn over it, so that it shows on every
// background. The item says when (`shown`): while it has the focus. A
// negative margin draws it outside the item, a positive one inside.
Item {
    property bool shown: false
    // Round controls round it off alike.
    property real radius: 4
    objectName: "focusMark"
    anchors.fill: parent
    anchors.margins: -2
    visible: shown
    z: 100
    Rectangle {
        anchors.fill: parent
        anchors.margins: -1
        color: "transparent"
        border.width: 4
        border.color: Style.focusHaloColor
        radius: parent.radius + 1
    }
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 2
        border.color: Style.focusFrameColor
        radius: parent.radius
    }
}
