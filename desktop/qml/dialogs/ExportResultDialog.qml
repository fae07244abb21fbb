import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// Whether the exported workbook was written, with its path.
ZorvanDialog {
    id: root
    objectName: "exportResultDialog"
    opensByItself: true
    property string exportedFilePath: ""
    property bool exportedFileResult: false
    // Why the workbook could not be written, when it could not.
    property string exportedFileError: ""
    title: qsTr("XLSX FILE EXPORT RESULT")
    dialogWidth: 440
    dialogHeight: 110
    onReturnEnterPressed: onClose()
    onEscapePressed: onClose()
    innerContent: Row {
        anchors.fill: parent
        anchors.margins: 14
        spacing: 12
        Text { objectName: "resultIcon"; text: root.exportedFileResult ? "\u2714" : "\u2716"; textFormat: Text.PlainText; font.pixelSize: 24
            color: root.exportedFileResult ? Style.goodStatusColor : Style.redLED }
        Text {
            objectName: "resultText"
            width: parent.width - 48
            wrapMode: Text.WrapAnywhere
            textFormat: Text.StyledText
            color: Style.textColor.normal
            font: Fonts.defaultFont
            // The path comes from the user's file system: escaped, so it shows as plain text.
            text: (root.exportedFileResult ? qsTr("Successfully exported file to: <br>") : qsTr("Failed to export file to: <br>"))
                  + "<font color=\"" + Style.textColor.lessImportant + "\">" + Utility.escapeHtml(root.exportedFilePath) + "</font>."
                  + (!root.exportedFileResult && root.exportedFileError !== "" ? "<br>" + Utility.escapeHtml(root.exportedFileError) : "")
        }
    }
    toolbar: Row {
        anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
        ToolbarButton { objectName: "closeButton"; important: true; contentText: qsTr("Close"); onClicked: root.onClose() }
    }
}
