import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import FilePathAdapter 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// Opening a file leaves the connected intercom: ask, then choose the file.
ZorvanDialog {
    id: root
    defaultButton: disconnectButton
    objectName: "loadDisconnectWarningDialog"
    title: qsTr("DISCONNECT FROM INTERCOM?")
    dialogWidth: 380
    dialogHeight: 60
    property bool choosingFile: false
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }
    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }
    RApplicationSettingsProxy { id: settings; entityAlias: "applicationSettings" }
    QFilePathAdapter { id: filePaths }
    function dispatch(object, method) {
        object[method].apply(object, Array.prototype.slice.call(arguments, 2))
    }
    function onClose() {
        close()
        dispatch(appActions, "showLoadFileDisconnectDialog", false)
    }
    onEscapePressed: onClose()
    Component.onCompleted: if (!vsModel.isPendingChangesWarningWindowVisible) open()
    innerContent: Text {
        anchors { fill: parent; margins: 12 }
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        text: qsTr("Loading a file will disconnect you from ") + "<font color='#9a9a9a'>" + Utility.escapeHtml(activeIntercom.deviceName) + "</font>."
        font: Fonts.defaultFont; color: Style.textColor.normal
    }
    toolbar: Row {
        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        spacing: 8
        ToolbarButton {
            id: disconnectButton; objectName: "disconnectButton"; width: 90; height: 26; contentText: qsTr("Disconnect"); discardChanges: true
            enabled: appModel.intercomConnectionStatus === 2
            onClicked: {
                root.dispatch(userActions, "intercomDisconnect")
                root.choosingFile = true
                root.close()
                chooser.open(window)
            }
        }
        ActionButton { objectName: "cancelButton"; width: 80; height: 26; text: qsTr("Cancel"); onClicked: root.onClose() }
    }
    FileChooserDialog {
        id: chooser
        title: qsTr("Open File")
        nameFilters: [qsTr("KORB files (*.korb)")]
        currentFolder: settings.defaultFileLocation === "" ? "" : "file://" + settings.defaultFileLocation.replace(/\\/g, "/")
        onAccepted: {
            const path = filePaths.getLocalFilePath(selectedFile)
            root.dispatch(fileIOActions, "openFile", path)
            root.dispatch(appActions, "defaultFileLocationChanged", path)
            root.onClose()
            root.dispatch(fileIOActions, "setOpeningFileValue", false)
        }
        onRejected: {
            root.dispatch(fileIOActions, "setOpeningFileValue", false)
            root.onClose()
        }
    }
}
