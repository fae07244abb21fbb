import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// One switchable option: check box, on/off picture and text.
FocusScope {
    id: root
    required property string imageSourceOn
    required property string imageSourceOff
    // The row shows the model's state; a click asks for the other state and
    // the model's answer changes the row.
    property bool changed: false
    property bool checked: false
    property alias text: label.text
    property bool isFocused: false
    property bool isCallPriority: false
    signal toggled(bool toggleState)

    implicitHeight: 28
    implicitWidth: content.implicitWidth + 8
    height: 28
    activeFocusOnTab: true
    onActiveFocusChanged: isFocused = activeFocus

    Keys.onSpacePressed: root.toggled(!root.checked)

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: root.isFocused && !root.isCallPriority ? 1 : 0
        border.color: Style.hoverColor
    }
    // The row with the keyboard is marked, the priority row too (its frame
    // draws no border of its own).
    FocusMark { shown: root.isFocused }
    Row {
        id: content
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        PECheckBox {
            id: checkBox
            objectName: "toggleCheckBox"
            width: 18
            text: ""
            checked: root.checked
            changed: root.changed
            focusPolicy: Qt.NoFocus
            background: Item {}
            anchors.verticalCenter: parent.verticalCenter
            onClicked: root.toggled(!root.checked)
        }
        Item { width: 6; height: 1 }
        PEImage {
            width: 22
            height: 22
            source: root.checked ? root.imageSourceOn : root.imageSourceOff
            anchors.verticalCenter: parent.verticalCenter
        }
        Item { width: 8; height: 1 }
        Text {
            id: label
            textFormat: Text.PlainText
            color: Style.textColor.normal
            font: Fonts.defaultFont
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
