import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../scripts/buttonKeys.js" as ButtonKeys

// A resource type filter switch; its owner sets the state. Return, Enter and
// Space switch it as a click does.
Item {
    id: root
    property string text: ""
    property alias hoverAreaOut: area
    signal clicked()
    width: label.implicitWidth + 30; height: 24
    activeFocusOnTab: true
    state: "Default"
    Rectangle { id: bg; anchors.fill: parent; radius: 4; color: Style.defaultControlColor }
    Keys.onPressed: function (event) {
        if (ButtonKeys.presses(event)) {
            root.clicked()
            event.accepted = true
        }
    }
    FocusMark { shown: root.activeFocus }
    Text { id: mark; x: 6; anchors.verticalCenter: parent.verticalCenter; text: ""; color: Colors.white; font: Fonts.control; textFormat: Text.PlainText }
    Text { id: label; x: 20; anchors.verticalCenter: parent.verticalCenter; text: root.text; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: { root.forceActiveFocus(); root.clicked() } }
    states: [
        State { name: "Default" },
        State { name: "Enabled"
            PropertyChanges { target: bg; color: Style.enabledColor }
            PropertyChanges { target: label; color: Style.textColor.highlighted }
            PropertyChanges { target: mark; text: "\u2713"; color: Colors.white } },
        State { name: "Hidden"
            PropertyChanges { target: bg; color: Colors.grey_text_5 }
            PropertyChanges { target: mark; text: "\u00d7"; color: Colors.red } },
        State { name: "MouseoverDefault"
            PropertyChanges { target: bg; color: Style.hoverColor }
            PropertyChanges { target: label; color: Style.textColor.hovered } },
        State { name: "MouseoverEnabled"
            PropertyChanges { target: bg; color: Style.hoverColor }
            PropertyChanges { target: label; color: Style.textColor.hovered }
            PropertyChanges { target: mark; text: "\u2713" } },
        State { name: "MouseoverHidden"
            PropertyChanges { target: bg; color: Style.hoverColor }
            PropertyChanges { target: label; color: Style.textColor.hovered }
            PropertyChanges { target: mark; text: "\u00d7"; color: Colors.white } }
    ]
}
