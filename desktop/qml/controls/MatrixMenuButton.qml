import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../scripts/buttonKeys.js" as ButtonKeys

// The matrix filter's button; a click (or Return, Enter, Space) opens its menu.
Item {
    id: root
    property string text: ""
    signal clicked()
    height: 24
    activeFocusOnTab: true
    Keys.onPressed: function (event) {
        if (ButtonKeys.presses(event)) {
            root.clicked()
            event.accepted = true
        }
    }
    FocusMark { shown: root.activeFocus }
    width: Math.max(90, 6 + icon.implicitWidth + 6 + label.implicitWidth + 4 + chevron.implicitWidth + 6)
    state: area.containsMouse ? "Mouseover" : "Default"
    Rectangle { id: bg; anchors.fill: parent; radius: 24; color: Style.defaultControlColor }
    Row {
        x: 6; anchors.verticalCenter: parent.verticalCenter; spacing: 4
        Text { id: icon; text: "\u25a6"; color: Style.textColor.normal; font: Fonts.control; textFormat: Text.PlainText }
        Text { id: label; text: root.text; textFormat: Text.PlainText; color: Style.textColor.normal; font: Fonts.control; leftPadding: 2 }
        Text { id: chevron; text: "\u25be"; color: Style.textColor.normal; font: Fonts.control; textFormat: Text.PlainText }
    }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: { root.forceActiveFocus(); root.clicked() } }
    states: [
        State { name: "Default" },
        State { name: "Mouseover"; PropertyChanges { target: bg; color: Style.selectionColor } },
        State { name: "On"; PropertyChanges { target: bg; color: Style.enabledColor } }
    ]
}
