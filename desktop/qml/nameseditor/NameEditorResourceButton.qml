import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"
import "../scripts/buttonKeys.js" as ButtonKeys

// One resource type of the names editor's header, with a dot while the type has pending changes.
// Return, Enter and Space choose it as a click does.
Rectangle {
    id: root
    property string text: ""
    property bool selected: false
    property bool isChanged: false
    property string toolTipText: ""
    signal clicked()
    implicitWidth: Math.max(44, label.implicitWidth + 18)
    implicitHeight: 28
    radius: 4
    activeFocusOnTab: true
    color: selected ? Style.listSelectionColor : (area.containsMouse ? Style.hoverColor : Style.defaultControlColor)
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
        color: root.selected ? Style.textColor.highlighted : Style.textColor.normal
        font: Fonts.controlBold
    }
    ChangeIndicator { objectName: "changeDot"; anchors.right: parent.right; anchors.top: parent.top; anchors.margins: 3; visible: root.isChanged }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: root.clicked() }
    ZorvanToolTip { visible: area.containsMouse && root.toolTipText !== ""; contentText: root.toolTipText }
}
