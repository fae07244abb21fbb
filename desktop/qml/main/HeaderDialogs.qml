import QtQuick
import App.Style 1.0
import App.Entity 1.0

// The header's application dialogs: each by a loader active while its flag
// of "vsModel" is true. The main window makes them in its header once its
// first frame is shown.
Item {
    id: dialogHost
    required property Item header

    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }
    RFileModeModelProxy { id: fileModeModel; entityAlias: "fileModeModel" }

    // Each document is loaded by URL only while the program holds it.
    readonly property var dialogs: [
        { doc: "ConnectToIntercomDialog", flag: "isIntercomConnectWindowVisible" },
        { doc: "ConnectingDialog", flag: "isIntercomConnectingWindowVisible", waitNotice: true },
        { doc: "ConnectionSuccessfulDialog", flag: "isIntercomConnectSuccessWindowVisible", afterNextFrame: true },
        { doc: "ConnectionNotSuccessfulDialog", flag: "isIntercomConnectFailureWindowVisible" },
        { doc: "CapabilityConflictDialog", flag: "isIntercomCapabilityConflictWindowVisible" },
        { doc: "AvailableIntercoms", flag: "isAvailableIntercomWindowVisible" },
        { doc: "IntercomInfoDialog", flag: "isIntercomInformationWindowVisible" },
        { doc: "IntercomLoginDialog", flag: "isIntercomLoginWindowVisible" },
        { doc: "AboutZorvanDialog", flag: "isAppAboutWindowVisible" },
        { doc: "ApplicationSettingsDialog", flag: "isAppSettingsWindowVisible" },
        { doc: "BridgeConnectionFailedDialog", flag: "isBridgeConnectionFailureWindowVisible" },
        { doc: "BridgeConnectionInvalidDialog", flag: "isBridgeConnectionStringInvalidWindowVisible" },
        { doc: "ClearPendingChangesDialog", flag: "isClearPendingChangesWindowVisible" },
        { doc: "IntercomConnectionLostDialog", flag: "isIntercomConnectionLostWindowVisible" },
        { doc: "IntercomReconnectedDialog", flag: "isIntercomReconnectedWindowVisible" },
        { doc: "PendingChangesWarningDialog", flag: "isPendingChangesWarningWindowVisible", remembersSwitch: true },
        { doc: "ConfigurationChangedDialog", flag: "isConfigurationChangedWindowVisible" },
        { doc: "TimeoutDialog", flag: "isTimeoutWindowVisible" },
        { doc: "BridgeMessageDialog", flag: "isBridgeMessageWindowVisible" },
        { doc: "NewIntercomSizeDialog", flag: "isNewIntercomSizeWindowVisible" },
        { doc: "IntercomSizeDialog", flag: "isIntercomSizeWindowVisible" },
        { doc: "ReviewChangesDialog", flag: "isReviewIntercomSizeChangesWindowVisible" },
        { doc: "FrameSetupDialog", flag: "isFrameSetupWindowVisible" },
        { doc: "ApplySettingsDialog", flag: "isFrameSetupApplyWindowVisible" },
        { doc: "PortAllocationDialog", flag: "isPortAllocationWindowVisible" },
        { doc: "DeviceFirmwareDialog", flag: "isDeviceFirmwareWindowVisible" },
        { doc: "FrameLicenseDialog", flag: "isFrameLicenseWindowVisible" },
        { doc: "SpecialAssignmentDialog", flag: "isSpecialKeyAssignmentDialogVisible" },
        { doc: "WorkspacesSavePopup", flag: "isWorkspacesSavePopupVisible" },
        { doc: "WorkspacesErrorDialog", flag: "isWorkspacesErrorDialogVisible" },
        { doc: "LoadDisconnectWarningDialog", flag: "isLoadFileDisconnectDialogVisible" },
        { doc: "FileModeConnectToIntercomDialog", flag: "isFileModeConnectToIntercomDialogVisible", remembersSwitch: true,
          visibleFromFlag: true },
        { doc: "FileModeResultDialog", flag: "isFileModeResultDialogVisible", afterNextFrame: true },
        { doc: "SwitchToFileModeDialog", flag: "isSwitchToFileModeDialogVisible" },
        { doc: "RetrieveIntercomProgressDialog", flag: "isSaveFileProgressDialogVisible", kind: "save" },
        { doc: "RetrieveIntercomProgressDialog", flag: "isMergeFileProgressDialogVisible", kind: "merge" },
        { doc: "FileMergeResourceCapacityWarningDialog", flag: "isFileMergeResourceCapacityWarningDialogVisible", kind: "capacity" },
        { doc: "FileIncompatibilityErrorDialog", flag: "isFileIncompatibilityErrorDialogVisible", kind: "incompatible" },
        { doc: "ChangeIntercomNameDialog", flag: "isChangeIntercomNameWindowVisible", kind: "name" }
    ]

    // What the header adds to some of the hosted dialogs.
    function prepareDialog(entry, item) {
        if (entry.remembersSwitch) {
            item.connectToNewIntercom = dialogHost.header.connectToNewIntercom
            item.newConnectionString = dialogHost.header.newConnectionString
        }
        if (entry.visibleFromFlag)
            item.visible = vsModel[entry.flag]
        if (entry.kind === "save") {
            item.title = qsTr("SAVE FILE")
            item.contentText = qsTr("Saving Intercom configuration to")
            item.filePath = Qt.binding(function () { return fileModeModel.fileModeFilePath })
            item.canceled.connect(function () { dialogHost.header.dispatch(fileIOActions, "cancelSaveFile") })
        } else if (entry.kind === "merge") {
            item.title = qsTr("MERGE FILE DATA")
            item.contentText = qsTr("Merging file")
            item.filePath = Qt.binding(function () { return fileModeModel.mergeSoureFilePath })
            item.canceled.connect(function () { dialogHost.header.dispatch(fileIOActions, "cancelMergeFile") })
        } else if (entry.kind === "capacity") {
            item.proceed.connect(function () {
                dialogHost.header.dispatch(fileIOActions, "mergeFile", fileModeModel.mergeSoureFilePath, true)
                dialogHost.header.dispatch(appActions, "showMergeFileProgressDialog", true)
            })
            item.closed.connect(function () { dialogHost.header.dispatch(appActions, "showFileMergeResourceCapacityWarningDialog", false) })
        } else if (entry.kind === "incompatible") {
            item.filePath = Qt.binding(function () { return fileModeModel.mergeSoureFilePath })
            item.closed.connect(function () { dialogHost.header.dispatch(appActions, "showFileIncompatibilityErrorDialog", false) })
        } else if (entry.kind === "name") {
            item.matrixIndex = 0
        }
    }

    Repeater {
        id: dialogLoaders
        model: dialogHost.dialogs
        Loader {
            id: dialogLoader
            required property var modelData
            readonly property string url: "qrc:/qml/dialogs/" + modelData.doc + ".qml"
            readonly property bool wanted: vsModel[modelData.flag] === true
            // A notice of a wait comes up only once the wait lasts: one that
            // ends sooner (a file the bridge opens in a few milliseconds)
            // would only flash, and a window's first frame holds the window
            // it came from while it is drawn.
            property bool waitedLongEnough: modelData.waitNotice !== true
            // A notice of a result comes up once the main window has drawn
            // what the result brought (an intercom's or a file's ports): its
            // window's first frame would hold that frame back. The frame is
            // counted from the turn after the result, once what the result
            // queued (a list's rebuild) has run.
            property bool frameDrawn: modelData.afterNextFrame !== true
            property bool frameAwaited: false
            property bool framePrepared: false
            function awaitFrame() {
                if (!wanted || frameDrawn || frameAwaited)
                    return
                frameAwaited = true
                if (dialogHost.header.Window.window)
                    dialogHost.header.Window.window.update()
            }
            objectName: modelData.doc + "Loader"
            active: wanted && waitedLongEnough && frameDrawn
            source: active ? url : ""
            onLoaded: dialogHost.prepareDialog(modelData, item)
            onWantedChanged: {
                if (modelData.waitNotice === true && !wanted)
                    waitedLongEnough = false
                if (modelData.afterNextFrame === true) {
                    frameDrawn = false
                    frameAwaited = false
                    framePrepared = false
                    if (wanted)
                        Qt.callLater(dialogLoader.awaitFrame)
                }
            }
            Component.onCompleted: if (wanted && !frameDrawn) Qt.callLater(dialogLoader.awaitFrame)
            Timer {
                interval: Style.waitNoticeAfter
                running: dialogLoader.wanted && !dialogLoader.waitedLongEnough
                onTriggered: dialogLoader.waitedLongEnough = true
            }
            Connections {
                target: dialogLoader.wanted && !dialogLoader.frameDrawn ? dialogHost.header.Window.window : null
                function onAfterAnimating() { dialogLoader.framePrepared = dialogLoader.frameAwaited }
                function onFrameSwapped() {
                    if (dialogLoader.framePrepared)
                        dialogLoader.frameDrawn = true
                }
            }
        }
    }

    // A save whose file could not be written says why until the user closes
    // it; the error of a later failed save shows again.
    Loader {
        id: saveErrorDialog
        property bool dismissed: false
        readonly property string url: "qrc:/qml/dialogs/FileSaveErrorDialog.qml"
        objectName: "FileSaveErrorDialogLoader"
        active: fileModeModel.fileSaveError !== "" && !dismissed
        source: active ? url : ""
        onLoaded: item.closed.connect(function () { saveErrorDialog.dismissed = true })
        Connections {
            target: fileModeModel
            function onFileSaveErrorChanged() { saveErrorDialog.dismissed = false }
        }
    }
}
