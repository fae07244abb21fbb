import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"

// A merge source the bridge could not use, or that could not be read.
ZorvanDialog {
    id: root
    defaultButton: cancelButton
    opensByItself: true
    objectName: "fileIncompatibilityErrorDialog"
    property string filePath: ""
    title: qsTr("FILE ERROR")
    dialogWidth: 380
    dialogHeight: 70
    RFileModeModelProxy { id: fileMode; entityAlias: "fileModeModel" }
    // Closing emits the popup's closed(), which the header answers.
    function onClose() { close() }
    onEscapePressed: onClose()
    Component.onCompleted: open()
    innerContent: Column {
        anchors { fill: parent; margins: 12 }
        spacing: 6
        Text {
            objectName: "errorText"
            text: fileMode.mergeSourceUnreadable ? qsTr("File could not be read.") : qsTr("File not compatible.")
            font: Fonts.defaultFont; color: Style.textColor.normal
        }
        Text { width: 350; textFormat: Text.PlainText; text: root.filePath; elide: Text.ElideMiddle; font: Fonts.control; color: Style.textColor.description }
    }
    toolbar: ActionButton {
        id: cancelButton; objectName: "cancelButton"
        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        width: 80; height: 26; text: qsTr("Cancel")
        onClicked: root.onClose()
    }
}
