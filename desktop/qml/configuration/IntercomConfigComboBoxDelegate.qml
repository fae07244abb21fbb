import QtQuick
import QtQuick.Controls
import App.Fonts 1.0
import App.Style 1.0

// One item of the configuration dialogs' choice lists; a dot marks the
// list's current item.
ItemDelegate {
    id: root
    property bool isCurrent: false
    height: 24
    highlighted: hovered
    contentItem: Row {
        spacing: 6
        Rectangle {
            width: 6; height: 6; radius: 3
            anchors.verticalCenter: parent.verticalCenter
            color: Style.textColor.normal
            opacity: root.isCurrent ? 1 : 0
        }
        Text {
            textFormat: Text.PlainText
            text: root.text
            font: Fonts.control
            color: root.pressed ? Style.textColor.hovered : Style.textColor.normal
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    background: Rectangle { color: root.pressed ? Style.hoverBorderColor : (root.highlighted ? Style.hoverColor : "transparent") }
}
