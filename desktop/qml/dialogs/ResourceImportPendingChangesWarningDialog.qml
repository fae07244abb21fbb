import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// Shown before an import while names have pending changes: send them, drop them or stop.
ZorvanDialog {
    id: root
    objectName: "resourceImportPendingChangesWarningDialog"
    signal sendChangesClicked()
    signal clearChangesClicked()
    title: qsTr("IMPORT NAMES")
    dialogWidth: 380
    dialogHeight: 80
    onReturnEnterPressed: onClose()
    onEscapePressed: onClose()

    innerContent: Row {
        anchors.fill: parent
        anchors.margins: 14
        spacing: 12
        Text { text: "\u26a0"; color: Style.warningColor; font.pixelSize: 28; textFormat: Text.PlainText }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            color: Style.textColor.normal
            font: Fonts.defaultFont
            text: qsTr("You have pending changes in your current setup.")
        }
    }
    toolbar: Row {
        anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        ToolbarButton { objectName: "sendButton"; important: true; contentText: qsTr("Send changes")
            onClicked: { root.sendChangesClicked(); root.onClose() } }
        ToolbarButton { objectName: "discardButton"; type: ToolbarButton.Type.Danger; contentText: qsTr("Discard")
            onClicked: { root.clearChangesClicked(); root.onClose() } }
        ToolbarButton { objectName: "cancelButton"; contentText: qsTr("Cancel"); onClicked: root.onClose() }
    }
}
