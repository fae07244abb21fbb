import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"

// A configuration the bridge sent that could not be written to its file.
ZorvanDialog {
    id: root
    objectName: "fileSaveErrorDialog"
    opensByItself: true
    title: qsTr("SAVE FILE ERROR")
    dialogWidth: 420
    dialogHeight: 80
    RFileModeModelProxy { id: fileMode; entityAlias: "fileModeModel" }
    // Closing emits the popup's closed(), which the header answers.
    function onClose() { close() }
    onEscapePressed: onClose()
    onReturnEnterPressed: onClose()
    Component.onCompleted: open()
    innerContent: Column {
        anchors { fill: parent; margins: 12 }
        spacing: 6
        Text {
            text: qsTr("The file could not be saved:")
            font: Fonts.defaultFont; color: Style.textColor.error
        }
        Text { objectName: "pathText"; width: 390; text: fileMode.fileModeFilePath; textFormat: Text.PlainText
               elide: Text.ElideMiddle; font: Fonts.control; color: Style.textColor.description }
        Text { objectName: "errorText"; width: 390; text: fileMode.fileSaveError; textFormat: Text.PlainText
               wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight; font: Fonts.control; color: Style.textColor.normal }
    }
    toolbar: ActionButton {
        objectName: "closeButton"
        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        width: 80; height: 26; text: qsTr("Close")
        onClicked: root.onClose()
    }
}
