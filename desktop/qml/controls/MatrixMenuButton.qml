import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

Item {
    id: root
    property string text: ""
    signal clicked()
    height: 24
    width: Math.max(90, 6 + icon.implicitWidth + 6 + label.implicitWidth + 4 + chevron.implicitWidth + 6)
    state: area.containsMouse ? "Mouseover" : "Default"
    Rectangle { id: bg; anchors.fill: parent; radius: 24; color: Style.defaultControlColor }
    Row {
        x: 6; anchors.verticalCenter: parent.verticalCenter; spacing: 4
        Text { id: icon; text: "\u25a6"; color: Style.textColor.normal; font: Fonts.control; textFormat: Text.PlainText }
        Text { id: label; text: root.text; textFormat: Text.PlainText; color: Style.textColor.normal; font: Fonts.control; leftPadding: 2 }
        Text { id: chevron; text: "\u25be"; color: Style.textColor.normal; font: Fonts.control; textFormat: Text.PlainText }
    }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: root.clicked() }
    states: [
        State { name: "Default" },
        State { name: "Mouseover"; PropertyChanges { target: bg; color: Style.selectionColor } },
        State { name: "On"; PropertyChanges { target: bg; color: Style.enabledColor } }
    ]
}
