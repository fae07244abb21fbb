import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../scripts/buttonKeys.js" as ButtonKeys

// The round cross that clears a search or the filters; a Tab stop while it
// shows, pressed by Return, Enter and Space.
Item {
    id: root
    property int imagePadding: 5
    property int buttonSize: 24
    signal clicked()
    width: buttonSize; height: buttonSize
    activeFocusOnTab: true
    Keys.onPressed: function (event) {
        if (ButtonKeys.presses(event)) {
            root.clicked()
            event.accepted = true
        }
    }
    FocusMark { shown: root.activeFocus }
    state: area.pressed ? "On" : (area.containsMouse ? "Mouseover" : "Default")
    Rectangle { id: bg; anchors.fill: parent; radius: 14; color: Style.warningColor }
    Text { anchors.centerIn: parent; text: "\u00d7"; color: Colors.white; font: Fonts.medium; textFormat: Text.PlainText }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onPressed: root.forceActiveFocus(); onClicked: root.clicked() }
    states: [
        State { name: "Default" },
        State { name: "On"; PropertyChanges { target: bg; color: Style.enabledColor } },
        State { name: "Mouseover"; PropertyChanges { target: bg; color: Style.hoverColor } }
    ]
}
