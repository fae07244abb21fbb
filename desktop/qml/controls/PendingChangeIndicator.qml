import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

Rectangle {
    id: root
    property int changes: 0
    property string toolTipString: qsTr("The number of your changes in this session.") + "\n" + qsTr("Press ") + "\u201c" + qsTr("Send All") + "\u201d" + qsTr(" to send all changes to the Intercom.")
    signal clicked()
    width: 24; height: 21; color: "transparent"
    state: changes > 0 ? "On" : ""
    Text { id: label; anchors.centerIn: parent; text: String(root.changes); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.lessImportant }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: { root.forceActiveFocus(); root.clicked() } }
    HoverToolTip { shown: area.containsMouse; headline: qsTr("Pending changes"); contentText: root.toolTipString }
    states: [ State { name: "On"; PropertyChanges { target: label; color: Style.pendingChangesColor } } ]
}
