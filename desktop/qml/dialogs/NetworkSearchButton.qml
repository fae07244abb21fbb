import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// Opens the network search for intercoms.
Rectangle {
    id: root
    signal clicked()
    height: 24
    width: row.implicitWidth + 20
    radius: 4
    activeFocusOnTab: true
    color: area.containsMouse ? Colors.mouseOver : Style.defaultControlColor
    border.width: activeFocus ? 1 : 0
    border.color: Style.selectionColor
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        // A magnifier drawn with two shapes, so the button needs no picture.
        Item {
            width: 12; height: 12
            anchors.verticalCenter: parent.verticalCenter
            Rectangle { width: 9; height: 9; radius: 4.5; color: "transparent"; border.width: 1.5; border.color: label.color }
            Rectangle { x: 7.5; y: 8; width: 5; height: 1.5; rotation: 45; color: label.color }
        }
        Text { id: label; text: qsTr("Available Intercoms"); textFormat: Text.PlainText; font: Fonts.control
            color: area.containsMouse ? Colors.gray01 : Colors.grey_text_2 }
    }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: root.clicked() }
}
