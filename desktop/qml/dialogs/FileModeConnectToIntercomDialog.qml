import QtQuick
import QtQuick.Controls
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// Leaving a file with unsaved changes: save, discard or stay.
ZorvanDialog {
    id: root
    defaultButton: saveButton
    objectName: "fileModeConnectToIntercomDialog"
    property bool connectToNewIntercom: false
    property string newConnectionString: ""
    hideCloseButton: true
    dialogWidth: 420
    dialogHeight: 70
    RFileModeModelProxy { id: fileMode; entityAlias: "fileModeModel" }
    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }
    title: fileMode.openingFile ? qsTr("OPENING FILE") : (appModel.isClosing ? qsTr("CLOSING APPLICATION") : qsTr("CONNECT TO INTERCOM"))

    function dispatch(object, method) {
        object[method].apply(object, Array.prototype.slice.call(arguments, 2))
    }
    function callWindow(name) {
        window[name]()
    }
    function closeDialog() {
        close()
        dispatch(appActions, "showFileModeConnectToIntercomDialog", false)
    }
    function cancel() {
        closeDialog()
        dispatch(appActions, "isApplicationClosing", false)
        if (appModel.intercomConnectionStatus === 0 || appModel.intercomConnectionStatus === 3)
            dispatch(userActions, "intercomDisconnecting")
        dispatch(fileIOActions, "setOpeningFileValue", false)
        dispatch(fileIOActions, "setMergingFileValue", false)
    }
    function onClose() { cancel() }
    onEscapePressed: cancel()
    Component.onCompleted: open()

    innerContent: Text {
        anchors { fill: parent; margins: 12 }
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        text: qsTr("You have unsaved pending changes in your Intercom setup file:<br>") + "<font color='#9a9a9a'>" + Utility.escapeHtml(fileMode.fileModeFilePath) + "</font>."
        font: Fonts.defaultFont; color: Style.textColor.normal
    }
    toolbar: Row {
        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        spacing: 8
        ActionButton {
            id: saveButton; objectName: "saveButton"; width: 100; height: 26; text: qsTr("Save Changes")
            onClicked: {
                const opening = fileMode.openingFile
                const merging = fileMode.mergingFile
                root.dispatch(appActions, "previewChanges")
                if (opening)
                    root.dispatch(userActions, "intercomDisconnecting")
                if (opening || merging)
                    root.callWindow("saveFile")
                root.closeDialog()
            }
        }
        ActionButton {
            objectName: "discardButton"; width: 80; height: 26; text: qsTr("Discard")
            onClicked: {
                root.dispatch(appActions, "clearChanges")
                if (appModel.isClosing) {
                    Qt.quit()
                } else if (fileMode.mergingFile) {
                    root.closeDialog()
                    root.callWindow("openMergeFileDialog")
                } else if (root.newConnectionString !== "") {
                    const address = root.newConnectionString
                    root.closeDialog()
                    root.dispatch(userActions, "intercomDisconnect")
                    root.dispatch(userActions, "intercomConnect", address)
                    root.dispatch(appActions, "updateConnectionString", address, !Utility.isIPAddress(address))
                } else if (fileMode.openingFile) {
                    root.closeDialog()
                    root.callWindow("openFile")
                } else {
                    root.dispatch(userActions, "intercomDisconnect")
                    root.dispatch(appActions, "showAvailableIntercomWindow", true)
                    root.closeDialog()
                }
            }
        }
        ActionButton { objectName: "cancelButton"; width: 80; height: 26; text: qsTr("Cancel"); onClicked: root.cancel() }
    }
}
