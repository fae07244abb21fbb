import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

Rectangle {
    id: root
    signal clicked()
    width: 82; height: 18; radius: 4
    color: Style.defaultControlColor
    state: area.pressed ? "Click" : (area.containsMouse ? "Mouseover" : "Default")
    Row {
        anchors.centerIn: parent
        spacing: 4
        Text { id: icon; text: "\u2315"; color: Style.textColor.normal; font: Fonts.control; textFormat: Text.PlainText }
        Text { id: label; text: qsTr("Advanced"); color: Style.textColor.normal; font: Fonts.control; textFormat: Text.PlainText }
    }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: root.clicked() }
    states: [
        State { name: "Default" },
        State { name: "Mouseover"; PropertyChanges { target: root; color: Style.hoverColor } },
        State { name: "Click"; PropertyChanges { target: root; color: Style.enabledColor } },
        State { name: "Disabled_n_a"
            PropertyChanges { target: root; color: Style.dialogs.titleBarBackground }
            PropertyChanges { target: icon; color: Colors.gray02 } }
    ]
}
