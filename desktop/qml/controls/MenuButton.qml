import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

Item {
    id: root
    signal clicked()
    activeFocusOnTab: true
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    Keys.onSpacePressed: root.clicked()
    width: 24; height: 24
    state: area.pressed ? "On" : (area.containsMouse ? "Mouseover" : "Default")
    Rectangle { id: bg; anchors.fill: parent; radius: 3; color: Colors.bgWindows }
    Text { anchors.centerIn: parent; text: "\u2261"; color: Style.textColor.normal; font: Fonts.large; textFormat: Text.PlainText }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: root.clicked() }
    states: [
        State { name: "Mouseover"; PropertyChanges { target: bg; color: Style.hoverColor } },
        State { name: "Default" },
        State { name: "On"; PropertyChanges { target: bg; color: Style.enabledColor } }
    ]
    FocusMark { shown: root.activeFocus }
}
