import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"
import "../scripts/buttonKeys.js" as ButtonKeys

// A plain entry of the workspaces menu: optional icon, text, check mark. A
// Tab stop while enabled, chosen by Return, Enter and Space.
Rectangle {
    id: root
    property string text: ""
    property string icon: ""
    property bool checked: false
    readonly property bool hovered: area.containsMouse
    signal clicked()
    width: parent ? parent.width : 266
    height: 28
    color: !enabled ? "transparent" : (area.containsMouse ? Style.hoverColor : "transparent")
    opacity: enabled ? 1.0 : 0.4
    activeFocusOnTab: true
    Keys.onPressed: function (event) {
        if (ButtonKeys.presses(event)) {
            root.clicked()
            event.accepted = true
        }
    }
    FocusMark { anchors.margins: 1; shown: root.activeFocus }
    Text {
        id: mark
        anchors { left: parent.left; leftMargin: 6; verticalCenter: parent.verticalCenter }
        width: 14
        text: root.checked ? "\u2713" : (root.icon !== "" ? root.icon : "")
        textFormat: Text.PlainText
        color: Style.textColor.normal
    }
    Text {
        anchors { left: mark.right; leftMargin: 6; right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
        text: root.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: Fonts.defaultFont
        color: Style.textColor.normal
    }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: if (root.enabled) root.clicked() }
}
