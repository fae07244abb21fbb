import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

// An address with a back arrow that returns to the connect dialog.
Row {
    id: root
    property string address: ""
    signal clicked()
    spacing: 8
    Rectangle {
        objectName: "backArrow"
        width: 22; height: 22; radius: 4
        color: area.containsMouse ? Colors.mouseOver : Style.defaultControlColor
        Text { anchors.centerIn: parent; text: "\u2190"; textFormat: Text.PlainText; font: Fonts.control; color: Colors.gray01 }
        MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: root.clicked() }
    }
    Text { objectName: "address"; anchors.verticalCenter: parent.verticalCenter; text: root.address; textFormat: Text.PlainText
        font: Fonts.mediumBold; color: Style.textColor.highlighted }
}
