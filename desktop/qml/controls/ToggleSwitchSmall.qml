import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

// A small switch; a click only reports, the owner changes toggleState.
Rectangle {
    id: root
    property bool toggleState: false
    property bool parentHovered: false
    signal clicked()
    function toggle() { toggleState = !toggleState }
    width: 20; height: 12; radius: 6
    color: "transparent"; border.width: 1
    readonly property bool hovered: area.containsMouse || parentHovered
    state: hovered ? (toggleState ? "Hover_Selected_True" : "Hover_Selected_False") : (toggleState ? "Default_Selected_True" : "Default_Selected_False")
    Rectangle { id: knob; width: 8; height: 8; radius: 4; anchors.verticalCenter: parent.verticalCenter
        x: root.width / 2 - width / 2 + (root.toggleState ? 4 : -4) }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: root.clicked() }
    states: [
        State { name: "Hover_Selected_True"
            PropertyChanges { target: root; color: Style.enabledColor; border.color: Style.enabledColor }
            PropertyChanges { target: knob; color: Colors.white } },
        State { name: "Hover_Selected_False"
            PropertyChanges { target: root; border.color: Colors.white }
            PropertyChanges { target: knob; color: Colors.white } },
        State { name: "Default_Selected_True"
            PropertyChanges { target: root; border.color: Style.enabledColor }
            PropertyChanges { target: knob; color: Style.enabledColor } },
        State { name: "Default_Selected_False"
            PropertyChanges { target: root; border.color: Style.defaultControlColor }
            PropertyChanges { target: knob; color: Style.defaultControlColor } }
    ]
}
