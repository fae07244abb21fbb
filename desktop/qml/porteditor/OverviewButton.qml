import QtQuick
import App.Colors 1.0
import App.Style 1.0
import "../controls"

// Shows or hides the setup page manager.
Rectangle {
    id: root
    property bool selected: false
    readonly property bool hovered: area.containsMouse
    readonly property bool isMacPlatform: !!window.isMac
    signal clicked()
    activeFocusOnTab: true
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    Keys.onSpacePressed: root.clicked()

    width: 30
    height: 26
    radius: 3
    state: selected ? "On" : (hovered ? "Hover" : "Default")
    states: [
        State { name: "Default" },
        State { name: "Hover"; PropertyChanges { target: root; color: Style.hoverColor } },
        State { name: "On"; PropertyChanges { target: root; color: Style.enabledColor } }
    ]
    color: "transparent"
    border.width: 1
    border.color: Style.defaultControlColor
    Grid {
        anchors.centerIn: parent
        columns: 2; spacing: 2
        Repeater { model: 4; Rectangle { width: 6; height: 5; color: root.selected || root.hovered ? Colors.white : Style.textColor.normal } }
    }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; enabled: root.enabled; onClicked: root.clicked() }
    ZorvanToolTip {
        visible: root.hovered
        headline: qsTr("Show/Hide the setup page manager view")
        contentText: root.isMacPlatform ? "\u2318P" : qsTr("CTRL + P")
    }
    FocusMark { shown: root.activeFocus }
}
