import QtQuick
import QtQuick.Controls
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// A save or merge under way at the bridge; Cancel asks the bridge to stop.
ZorvanDialog {
    id: root
    objectName: "retrieveIntercomProgressDialog"
    property string contentText: ""
    property string filePath: ""
    signal canceled()
    dialogWidth: 380
    dialogHeight: 80
    hideCloseButton: true
    Component.onCompleted: open()
    innerContent: Column {
        anchors { fill: parent; margins: 12 }
        spacing: 6
        Text { text: root.contentText; font: Fonts.defaultFont; color: Style.textColor.normal }
        Text { objectName: "progressPath"; width: 350; text: root.filePath; elide: Text.ElideMiddle; font: Fonts.control; color: Style.textColor.description }
        ZorvanIndeterminateProgressBar { width: 350 }
    }
    toolbar: ActionButton {
        objectName: "cancelButton"
        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        width: 80; height: 26; text: qsTr("Cancel")
        onClicked: root.canceled()
    }
}
