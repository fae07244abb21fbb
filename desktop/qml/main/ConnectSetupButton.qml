import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"
import "../scripts/buttonKeys.js" as ButtonKeys

// The settings button beside the connect button.
Rectangle {
    id: root
    objectName: "connectSetupButton"
    signal clicked()
    implicitWidth: 28
    implicitHeight: 28
    radius: 14
    color: area.pressed ? Style.enabledColor : (area.containsMouse ? Style.hoverColor : "transparent")
    activeFocusOnTab: true
    Keys.onPressed: function (event) {
        if (ButtonKeys.presses(event)) {
            root.clicked()
            event.accepted = true
        }
    }
    FocusMark { shown: root.activeFocus; radius: root.radius + 2 }
    Text {
        anchors.centerIn: parent
        text: "\u2699"
        textFormat: Text.PlainText
        font.pixelSize: 18
        color: Style.textColor.normal
    }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: root.clicked() }
    HoverToolTip { shown: area.containsMouse; contentText: qsTr("Edit settings") }
}
