import QtQuick
import QtQuick.Window
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

Window {
    id: mainWindow
    objectName: "mainWindow"
    visible: true
    width: Style.windowWidth
    height: Style.windowHeight
    minimumWidth: Style.minimumWindowWidth
    minimumHeight: Style.minimumWindowHeight
    title: qsTr("Zorvan")
    color: Colors.background

    Rectangle {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Style.headerHeight
        color: Colors.surface

        Text {
            anchors { left: parent.left; leftMargin: Style.margin; verticalCenter: parent.verticalCenter }
            text: qsTr("Zorvan")
            color: Colors.text
            font: Fonts.title
        }
    }
}
