import QtQuick
import App.Style 1.0
import "../controls"

// Colours and assignment information of the IFB's port blocks.
Rectangle {
    id: root
    property bool colorsShown: true
    property bool assignmentInfoShown: true
    implicitHeight: 30
    color: Style.resourceEditor.background
    Row {
        id: row
        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 8
        ToolbarButton {
            id: show
            contentText: qsTr("Show")
            onClicked: menu.opened ? menu.close() : menu.open()
            ZorvanToolTip { visible: show.containsMouse && !menu.opened; contentText: qsTr("Show/Hide editor elements") }
            MenuPopup {
                id: menu
                y: show.height
                ContextMenuItem { text: qsTr("Show All"); onTriggered: { root.colorsShown = true; root.assignmentInfoShown = true } }
            }
        }
        KPEShowHideButton {
            objectName: "toggle_colorsShown"
            text: qsTr("Colors")
            status: root.colorsShown
            visible: x + width + row.x <= root.width
            onClicked: root.colorsShown = !root.colorsShown
        }
        KPEShowHideButton {
            objectName: "toggle_assignmentInfoShown"
            text: qsTr("Info")
            status: root.assignmentInfoShown
            visible: x + width + row.x <= root.width
            onClicked: root.assignmentInfoShown = !root.assignmentInfoShown
        }
    }
}
