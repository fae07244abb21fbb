import QtQuick
import QtQuick.Controls
import QtQml
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// The warnings and failures of the last resource change (an import or a paste).
ZorvanDialog {
    id: root
    defaultButton: closeButton
    opensByItself: true
    objectName: "resourceChangeResultsDialog"
    property var viewModel: null
    readonly property int entryCount: viewModel ? viewModel.count : 0
    readonly property string headline: entryCount > 1
        ? qsTr("Import completed.  There are %1 warnings and/or errors.").arg(entryCount)
        : qsTr("Import completed.  There is %1 warning or error.").arg(entryCount)

    function lineParts(entry) {
        return [Utility.getRole({ role: entry.role }), String(entry.resourceIndex).padStart(3, "0"),
                Utility.getResourceChangeParameterText(entry.field), Utility.getResourceChangeWarningText(entry.errorCode)]
    }
    function copyText() {
        let text = ""
        for (let i = 0; i < lines.count; ++i)
            text += lines.objectAt(i).copyLine + "\n"
        return text
    }

    // One copy line per entry, read through the model's rows (the list view
    // makes delegates only for the rows in view).
    Instantiator {
        id: lines
        model: root.viewModel
        delegate: QtObject {
            required property var modelData
            readonly property var parts: root.lineParts(modelData)
            readonly property string copyLine: parts[0] + " " + parts[1] + " " + parts[2] + "     " + parts[3]
        }
    }

    title: qsTr("IMPORT NAMES ERROR LOG")
    dialogWidth: 560
    dialogHeight: 40 + Math.max(140, Math.min(540, entryCount * 22))
    onEscapePressed: onClose()

    innerContent: Column {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 8
        Text { objectName: "headline"; text: root.headline; textFormat: Text.PlainText; color: Style.textColor.highlighted; font: Fonts.defaultBold }
        ListView {
            id: list
            objectName: "resultList"
            width: parent.width
            height: parent.height - 30
            clip: true
            model: root.viewModel
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            delegate: Row {
                required property var modelData
                readonly property var parts: root.lineParts(modelData)
                spacing: 6
                height: 22
                Text { text: "\u26a0"; textFormat: Text.PlainText; font: Fonts.controlBold
                    color: parent.modelData.errorCode <= 2 ? Colors.yellow : Style.redLED }
                Text {
                    textFormat: Text.PlainText
                    color: Style.textColor.normal
                    font: Fonts.control
                    text: parent.parts[0] + " " + parent.parts[1] + " " + parent.parts[2] + "\u00a0\u00a0\u00a0\u00a0\u00a0" + parent.parts[3]
                }
            }
        }
    }
    toolbar: Row {
        anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        ToolbarButton { objectName: "copyButton"; contentText: qsTr("Copy list to clipboard")
            onClicked: nameEditorActions.copyImportErrorsToClipboard(root.copyText()) }
        ToolbarButton { id: closeButton; objectName: "closeButton"; important: true; contentText: qsTr("Close"); onClicked: root.onClose() }
    }
}
