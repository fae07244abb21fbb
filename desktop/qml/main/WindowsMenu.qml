import QtQuick
import QtQuick.Window
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

// The title strip of a frameless main window: logo and name, drag to move,
// double tap to maximise or restore, and minimise, maximise and close.
Rectangle {
    id: root
    objectName: "windowsMenu"
    property var mainWindow: null
    height: 22
    color: Style.appBarColor

    Row {
        anchors { left: parent.left; leftMargin: 6; verticalCenter: parent.verticalCenter }
        spacing: 6
        Rectangle { width: 12; height: 12; radius: 2; color: Style.brandColor; anchors.verticalCenter: parent.verticalCenter }
        Text { text: qsTr("QUILL Intercom Management Suite"); textFormat: Text.PlainText; font: Fonts.extraSmall; color: Style.textColor.normal }
    }
    DragHandler {
        target: null
        onActiveChanged: if (active && root.mainWindow) root.mainWindow.startSystemMove()
    }
    TapHandler {
        onDoubleTapped: if (root.mainWindow) root.mainWindow.toggleMaximized()
    }
    Row {
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        Repeater {
            model: ["min", "max", "close"]
            Rectangle {
                required property string modelData
                width: 36; height: root.height
                color: area.containsMouse ? (modelData === "close" ? Colors.red : Style.hoverColor) : "transparent"
                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    color: Style.textColor.normal
                    text: parent.modelData === "min" ? "\u2013"
                        : parent.modelData === "close" ? "\u2715"
                        : (root.mainWindow && root.mainWindow.visibility === Window.Maximized ? "\u2750" : "\u25A1")
                }
                MouseArea {
                    id: area
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        if (!root.mainWindow)
                            return
                        if (parent.modelData === "min") root.mainWindow.showMinimized()
                        else if (parent.modelData === "max") root.mainWindow.toggleMaximized()
                        else root.mainWindow.close()
                    }
                }
            }
        }
    }
}
