import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"
import "../scripts/buttonKeys.js" as ButtonKeys

// A labelled value of the header's status strip; one that opens something
// when clicked (`clickable`) is a Tab stop that Return, Enter and Space press.
Item {
    id: root
    property string label: ""
    property string value: ""
    property string toolTipText: ""
    property bool upperCase: true
    property bool clickable: false
    readonly property bool hovered: area.containsMouse
    signal clicked()
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    implicitWidth: Math.max(labelText.implicitWidth, valueText.implicitWidth) + 8
    implicitHeight: 32
    activeFocusOnTab: clickable
    Keys.onPressed: function (event) {
        if (root.clickable && ButtonKeys.presses(event)) {
            root.clicked()
            event.accepted = true
        }
    }
    FocusMark { shown: root.activeFocus }
    Column {
        anchors.verticalCenter: parent.verticalCenter
        Text { id: labelText; text: root.label; textFormat: Text.PlainText; font: Fonts.extraSmall; color: Style.textColor.lessImportant }
        Text {
            id: valueText
            text: root.upperCase ? root.value.toUpperCase() : root.value
            textFormat: Text.PlainText
            font: Fonts.defaultBold
            color: Style.textColor.normal
        }
    }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: root.clicked() }
    HoverToolTip { shown: area.containsMouse && root.toolTipText !== ""; contentText: root.toolTipText }
}
