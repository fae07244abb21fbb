import QtQuick
import App.Colors 1.0
import App.Style 1.0

// A small menu button of three bars.
Rectangle {
    id: root
    property color barColor: Style.textColor.normal
    readonly property bool hovered: area.containsMouse
    signal click()
    width: 26
    height: 19
    radius: 3
    state: area.pressed ? "On" : (hovered ? "Mouseover" : "Default")
    states: [
        State { name: "Default"; PropertyChanges { target: root; color: "transparent" } },
        State { name: "Mouseover"; PropertyChanges { target: root; color: Style.hoverColor; barColor: Colors.white } },
        State { name: "On"; PropertyChanges { target: root; color: Style.enabledColor; barColor: Colors.white } }
    ]
    Column {
        anchors.centerIn: parent
        spacing: 3
        Repeater { model: 3; Rectangle { width: 14; height: 2; color: root.barColor } }
    }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: root.click() }
}
