import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"
import "../scripts/buttonKeys.js" as ButtonKeys

// A saved workspace in the menu: start-up radio button, name with the change
// mark, check mark while loaded, trash can while hovered or while the entry
// has the keyboard. A Tab stop loaded by Return, Enter and Space; Tab goes on
// to its radio button and trash can.
Rectangle {
    id: root
    property string fileName: ""
    property bool changed: false
    property bool loaded: false
    property bool isStartup: false
    property bool deletable: true
    readonly property bool hovered: area.containsMouse || trash.hovered || radio.hovered
    signal selected()
    signal startupToggled()
    signal deleteRequested()
    width: parent ? parent.width : 266
    height: 28
    color: hovered ? Style.hoverColor : "transparent"
    activeFocusOnTab: true
    Keys.onPressed: function (event) {
        if (ButtonKeys.presses(event)) {
            root.selected()
            event.accepted = true
        }
    }
    FocusMark { anchors.margins: 1; shown: root.activeFocus }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: root.selected() }
    ZorvanRadioButton {
        id: radio
        objectName: "workspaceStartupRadio"
        anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
        checked: root.isStartup
        parentHovered: area.containsMouse
        onClicked: root.startupToggled()
    }
    Text {
        anchors { left: parent.left; leftMargin: 60; right: trash.left; rightMargin: 4; verticalCenter: parent.verticalCenter }
        text: (root.loaded ? "\u2713 " : "") + root.fileName + (root.changed ? " *" : "")
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: Fonts.defaultFont
        color: Style.textColor.normal
    }
    HeaderButton {
        id: trash
        anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
        visible: (root.hovered || root.activeFocus || radio.activeFocus || activeFocus) && root.deletable
        text: "\u2715"
        onClicked: root.deleteRequested()
    }
}
