import QtQuick
import App.Colors 1.0
import App.Style 1.0

// A left or right arrow of the screen selection.
Rectangle {
    id: root
    property bool pointsLeft: true
    readonly property bool hovered: area.containsMouse
    signal clicked()
    width: 28
    height: 28
    radius: 4
    color: area.pressed ? Style.enabledColor : (hovered ? Style.hoverColor : Style.panelView.panelBackground)
    Text { anchors.centerIn: parent; text: root.pointsLeft ? "\u25c0" : "\u25b6"; color: root.hovered ? Colors.white : Style.textColor.normal }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: root.clicked() }
}
