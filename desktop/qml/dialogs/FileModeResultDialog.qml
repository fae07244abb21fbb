import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// The result of opening a file: a short confirmation, or the error (also for
// a workbook to import that was refused).
ZorvanDialog {
    id: root
    defaultButton: closeButton
    opensByItself: true
    objectName: "fileModeResultDialog"
    RFileModeModelProxy { id: fileMode; entityAlias: "fileModeModel" }
    readonly property bool success: fileMode.fileOpenResult === 2
    title: success ? qsTr("Load File") : qsTr("LOADING ERROR")
    hideToolbar: success
    dialogWidth: 380
    // Room for the reason below the message, however many lines it takes.
    dialogHeight: Math.max(60, message.implicitHeight + 24)
    function onClose() {
        close()
        appActions.showFileModeResultDialog(false)
    }
    onEscapePressed: onClose()
    Component.onCompleted: open()
    Timer { running: root.success; interval: Style.miniumDialogVisibility; onTriggered: root.onClose() }
    innerContent: Row {
        anchors { fill: parent; margins: 12 }
        spacing: 8
        Text { text: root.success ? "\u2713" : "\u26a0"; font: Fonts.defaultBold; color: root.success ? Style.connectionSuccessfulText : Style.textColor.error }
        Column {
            id: message
            spacing: 6
            Text {
                objectName: "resultText"
                width: 320; wrapMode: Text.Wrap
                textFormat: Text.StyledText
                // The file name is the user's own text: escaped, so it shows as written.
                text: root.success ? qsTr("File successfully loaded.")
                      : qsTr("Error opening file ") + "<font color='#9a9a9a'>" + Utility.escapeHtml(fileMode.failedFileName) + "</font>"
                        + (fileMode.fileOpenResult === 5 ? qsTr(" due to capability conflict.") : ".")
                font: Fonts.defaultFont; color: Style.textColor.normal
            }
            Text {
                objectName: "reasonText"
                visible: !root.success && text !== ""
                width: 320; wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: fileMode.fileOpenError
                font: Fonts.defaultFont; color: Style.textColor.normal
            }
        }
    }
    toolbar: ActionButton {
        id: closeButton; objectName: "closeButton"
        visible: !root.success
        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        width: 80; height: 26; text: qsTr("Close")
        onClicked: root.onClose()
    }
}
