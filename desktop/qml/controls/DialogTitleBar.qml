import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

Rectangle {
    id: root
    property bool hideCloseButton: false
    property string title: ""
    // Dragged, it moves the window it is drawn in (a dialog's own window).
    property bool movesWindow: false
    signal closeRequested()
    height: 28
    color: Colors.grey_text_2
    radius: 8
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: parent.radius; color: parent.color }
    MouseArea {
        anchors.fill: parent
        enabled: root.movesWindow
        onPressed: root.Window.window.startSystemMove()
    }
    Text { x: 12; anchors.verticalCenter: parent.verticalCenter; text: root.title; textFormat: Text.PlainText; font: Fonts.title; color: Style.textColor.dialogTitle }
    CloseDialogButton { visible: !root.hideCloseButton; anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
        onClicked: root.closeRequested() }
}
