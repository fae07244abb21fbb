import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

Rectangle {
    id: root
    signal clicked()
    width: 20; height: 20
    state: area.containsMouse && !area.pressed ? "Mouseover" : (area.pressed ? "OnClick" : "Default")
    // Drawn in the title's colour on the light title bar, white on the
    // hover and press backgrounds.
    Text { anchors.centerIn: parent; text: "\u00d7"; color: root.state === "Default" ? Style.textColor.dialogTitle : Colors.white; font: Fonts.medium; textFormat: Text.PlainText }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: root.clicked() }
    states: [
        State { name: "OnClick"; PropertyChanges { target: root; color: "#254f6e"; radius: 2 } },
        State { name: "Mouseover"; PropertyChanges { target: root; color: Colors.grey_text_3; radius: 4 } },
        State { name: "Default"; PropertyChanges { target: root; color: "transparent"; radius: 4 } }
    ]
}
