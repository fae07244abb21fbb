import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

Item {
    id: root
    property string text: qsTr("Labels")
    property bool containsMouse: area.containsMouse
    property bool status: false
    property bool showCheckmark: true
    signal clicked()
    activeFocusOnTab: true
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    Keys.onSpacePressed: root.clicked()
    height: 17
    width: 14 + label.implicitWidth
    state: !enabled ? "Disabled" : (area.containsMouse ? (status ? "On_Mouseover" : "Off_Mouseover") : (status ? "On" : "Off"))
    Text { id: mark; width: 10; anchors.verticalCenter: parent.verticalCenter; font: Fonts.control; textFormat: Text.PlainText; text: "+"; color: Style.textColor.lessImportant }
    Text { id: label; x: 14; anchors.verticalCenter: parent.verticalCenter; text: root.text; textFormat: Text.PlainText; font: Fonts.controlUppercase; color: Style.textColor.normal }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; enabled: root.enabled; onClicked: root.clicked() }
    ZorvanToolTip { visible: area.containsMouse; contentText: qsTr("Show/Hide editor elements") }
    states: [
        State { name: "On"; PropertyChanges { target: mark; text: root.showCheckmark ? "\u2713" : ""; color: Colors.green } },
        State { name: "Off"; PropertyChanges { target: label; color: Style.textColor.lessImportant } },
        State { name: "Disabled"
            PropertyChanges { target: mark; color: Style.textColor.disabled }
            PropertyChanges { target: label; color: Style.textColor.disabled } },
        State { name: "On_Mouseover"
            PropertyChanges { target: mark; text: "\u2713"; color: Colors.white }
            PropertyChanges { target: label; color: Style.hoverColor } },
        State { name: "Off_Mouseover"
            PropertyChanges { target: mark; color: Colors.white }
            PropertyChanges { target: label; color: Style.hoverColor } }
    ]
    FocusMark { shown: root.activeFocus }
}
