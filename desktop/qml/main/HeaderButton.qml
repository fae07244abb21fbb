import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"
import "../scripts/buttonKeys.js" as ButtonKeys

// A flat text button of the main header: lit while `lit`, a tool tip with an
// optional headline, dimmed while disabled. Tab reaches it; Return, Enter and
// Space press it.
Rectangle {
    id: root
    property string text: ""
    property bool lit: false
    property string toolTipText: ""
    property string toolTipHeadline: ""
    readonly property bool hovered: area.containsMouse
    signal clicked()

    implicitWidth: Math.max(label.implicitWidth + 16, 28)
    implicitHeight: 26
    radius: 3
    color: !enabled ? "transparent" : (area.pressed ? Style.enabledColor : (area.containsMouse ? Style.hoverColor : "transparent"))
    border.width: lit ? 1 : 0
    border.color: Style.enabledColor
    opacity: enabled ? 1.0 : 0.4
    activeFocusOnTab: true
    Keys.onPressed: function (event) {
        if (ButtonKeys.presses(event)) {
            root.clicked()
            event.accepted = true
        }
    }
    FocusMark { shown: root.activeFocus }

    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        font: Fonts.defaultBoldUppercase
        color: root.lit ? Colors.white : Style.textColor.normal
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: if (root.enabled) root.clicked()
    }
    HoverToolTip {
        shown: area.containsMouse && root.toolTipText !== ""
        headline: root.toolTipHeadline
        contentText: root.toolTipText
    }
}
