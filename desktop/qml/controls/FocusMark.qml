import QtQuick
import App.Style 1.0

// The mark of the item that has the keyboard focus: a frame just outside
// it, drawn over it. The item says when (`shown`): while it has the focus.
Rectangle {
    property bool shown: false
    anchors.fill: parent
    anchors.margins: -2
    visible: shown
    z: 100
    color: "transparent"
    border.width: 2
    border.color: Style.focusedColor
    radius: 4
}
