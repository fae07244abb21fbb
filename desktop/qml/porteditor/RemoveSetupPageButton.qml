import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

// Frees a keypanel row of its page.
Rectangle {
    id: root
    readonly property bool hovered: area.containsMouse
    signal clicked()
    width: 210
    height: 34
    radius: 4
    state: area.pressed ? "On" : (hovered ? "Mouseover" : "Default")
    states: [
        State { name: "Default"; PropertyChanges { target: root; color: Style.panelView.removeSetupPageButton } },
        State { name: "Mouseover"; PropertyChanges { target: root; color: Style.hoverColor } },
        State { name: "On"; PropertyChanges { target: root; color: Style.enabledColor } }
    ]
    opacity: enabled ? 1 : 0.4
    Text { anchors.centerIn: parent; text: qsTr("Remove Setup Page"); font: Fonts.defaultBold; color: Style.textColor.highlighted }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: if (root.enabled) root.clicked() }
}
