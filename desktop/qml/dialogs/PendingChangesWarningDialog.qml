import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// Shown before a step that would drop the session's pending changes: stay,
// discard them, or send them first.
Item {
    id: root
    property bool connectToNewIntercom: false
    property string newConnectionString: ""
    readonly property bool hasPendingChanges: appModel.pendingChangesCount !== 0
    property alias dialog: dialog
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }
    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }
    RFileModeModelProxy { id: fileModeModel; entityAlias: "fileModeModel" }

    function closeStep() { appActions.showPendingChangesWarningWindow(false) }
    function stayConnected() {
        appActions.isApplicationClosing(false)
        const status = appModel.intercomConnectionStatus
        if (status === 0 || status === 3)
            userActions.intercomDisconnecting()
        fileIOActions.setOpeningFileValue(false)
        fileIOActions.setMergingFileValue(false)
    }
    function connectToNew() {
        userActions.intercomConnect(newConnectionString)
        appActions.updateConnectionString(newConnectionString, !Utility.isIPAddress(newConnectionString))
    }
    function discard() {
        appActions.clearChanges()
        closeStep()
        if (appModel.isClosing) {
            Qt.quit()
        } else if (fileModeModel.mergingFile) {
            window.openMergeFileDialog()
        } else {
            userActions.intercomDisconnect()
            if (connectToNewIntercom)
                connectToNew()
            else if (fileModeModel.savingFile)
                window.saveFileAs()
            else if (fileModeModel.openingFile)
                window.openFile()
        }
    }
    function send() {
        appActions.previewChanges()
        if (connectToNewIntercom)
            return
        if (fileModeModel.savingFile)
            window.saveFileAs()
        else if (fileModeModel.openingFile)
            window.openFile()
        else if (fileModeModel.mergingFile)
            window.openMergeFileDialog()
        closeStep()
    }
    onHasPendingChangesChanged: {
        if (!hasPendingChanges && connectToNewIntercom && dialog.visible) {
            closeStep()
            userActions.intercomDisconnect()
            connectToNew()
        }
    }

    ZorvanDialog {
        id: dialog
        // Escape stays connected; Return does nothing, so that no key chosen
        // by habit decides what becomes of the changes.
        objectName: "pendingChangesWarningDialog"
        title: qsTr("Disconnect from the Intercom?")
        hideCloseButton: true
        dialogWidth: 440
        dialogHeight: 70
        visible: vsModel.isPendingChangesWarningWindowVisible
        onEscapePressed: { root.closeStep(); root.stayConnected() }
        innerContent: Text {
            objectName: "warningText"
            anchors.fill: parent
            anchors.margins: 14
            wrapMode: Text.WordWrap
            textFormat: Text.StyledText
            font: Fonts.control
            color: Style.textColor.normal
            text: "<font color=\"" + Colors.green + "\">" + Number(appModel.pendingChangesCount) + "</font>"
                  + qsTr(" pending changes in the current session. Disconnection will discard all changes.")
        }
        toolbar: Row {
            anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            ToolbarButton { id: stayButton; objectName: "stayButton"; contentText: qsTr("Stay Connected"); onClicked: { root.closeStep(); root.stayConnected() } }
            ToolbarButton { objectName: "discardButton"; contentText: qsTr("Discard Changes"); type: ToolbarButton.Type.Danger; important: true; onClicked: root.discard() }
            ToolbarButton { objectName: "sendButton"; contentText: qsTr("Send Changes"); onClicked: root.send() }
        }
    }
}
