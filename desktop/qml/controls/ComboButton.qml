import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../scripts/buttonKeys.js" as ButtonKeys

// Two joined halves: the action on the left, a menu chevron (or "+") on the right.
// Focused, Return, Enter and Space act as the left half, Alt+Down (which opens
// a drop-down) as the right one.
Item {
    id: root
    property string text: qsTr("Button")
    property color leftColor: Style.defaultControlColor
    property color rightColor: Style.defaultControlColor
    property color contentMouseOverColor: Colors.white
    property bool selected: false
    property string leftToolTipText: ""
    property string rightToolTipText: ""
    property bool rightDisabled: false
    signal leftClicked()
    signal rightClicked()

    height: 24
    width: left.width + 1 + right.width
    activeFocusOnTab: true
    Keys.onPressed: function (event) {
        if (ButtonKeys.presses(event))
            root.leftClicked()
        else if (event.key === Qt.Key_Down && (event.modifiers & Qt.AltModifier) && !root.rightDisabled)
            root.rightClicked()
        else
            return
        event.accepted = true
    }

    Rectangle {
        id: left
        width: label.implicitWidth + 20; height: parent.height; radius: 4
        color: leftArea.pressed ? Style.enabledColor : (leftArea.containsMouse ? Style.hoverColor : (root.selected ? Style.listSelectionColor : root.leftColor))
        Text {
            id: label; anchors.centerIn: parent; text: root.text; textFormat: Text.PlainText; font: Fonts.control
            // The selected button's text reads on its colour.
            color: root.state === "Add" ? root.contentMouseOverColor : (root.selected ? Style.textColor.highlighted : Style.textColor.normal)
        }
        MouseArea { id: leftArea; anchors.fill: parent; hoverEnabled: true; onClicked: { root.forceActiveFocus(); root.leftClicked() } }
        ZorvanToolTip { visible: leftArea.containsMouse && root.leftToolTipText !== ""; contentText: root.leftToolTipText }
    }
    Rectangle { x: left.width; width: 1; height: parent.height; color: Colors.light_black_111 }
    Rectangle {
        id: right
        x: left.width + 1
        width: root.state === "Add" ? 24 : 20; height: parent.height; radius: 4
        color: rightArea.pressed ? Style.enabledColor : (rightArea.containsMouse ? Style.hoverColor : (root.rightDisabled ? Style.disabledControlColor : root.rightColor))
        Text {
            anchors.centerIn: parent; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal
            text: root.state === "Add" ? "+" : "\u203a"; rotation: root.state === "Add" ? 0 : 90
        }
        MouseArea {
            id: rightArea; anchors.fill: parent; hoverEnabled: true
            onClicked: { if (root.rightDisabled) return; root.forceActiveFocus(); root.rightClicked() }
        }
        ZorvanToolTip { visible: rightArea.containsMouse && root.rightToolTipText !== ""; contentText: root.rightToolTipText }
    }
    states: [ State { name: "Add" } ]
    FocusMark { shown: root.activeFocus }
}
