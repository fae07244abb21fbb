import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import FilePathAdapter 1.0
import "../controls"
import "../dialogs"
import "../scripts/utility.js" as Utility
import "../scripts/helpfilePaths.js" as HelpFiles

// The names editor's dock content: header, tool bar and table per names
// editor view model, the file dialogs and the dialogs of the names table.
FocusScope {
    id: root
    objectName: "nameEditor"
    // The dock that holds the editor.
    readonly property var dockWidget: window.namesEditorDock
    // The editor of the first view model (there is one): itemAt() notifies
    // nothing, so the Repeater's own signals keep it.
    property Item firstEditor: null
    readonly property var viewModel: firstEditor ? firstEditor.viewModel : null
    readonly property var table: firstEditor ? firstEditor.table : null
    readonly property var header: firstEditor ? firstEditor.header : null

    readonly property bool inputNamesAvailable: activeIntercom.isInputAlphaEnabled
    readonly property bool trunkedNamesAvailable: activeIntercom.isTrunkingActive
                                                  || (fileModeModel.isInFileMode && activeIntercom.intercomType !== 13)
    readonly property bool unicodeNamesAvailable: activeIntercom.isUnicodeSupported
    readonly property bool extendedDescriptionsAvailable: activeIntercom.usesSecondaryDescriptions
    // The folder of the last workbook chosen; empty at first, so the dialogs start in their default folder.
    property url lastFolder: ""
    property bool minimumTimeRunning: false

    RApplicationStateProxy { id: appState; entityAlias: "appState" }
    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }
    RApplicationSettingsProxy { id: applicationSettings; entityAlias: "applicationSettings" }
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }
    RFileModeModelProxy { id: fileModeModel; entityAlias: "fileModeModel" }
    QFilePathAdapter { id: filePaths }

    function openImport() {
        if (appModel.resourcePendingChangesCount > 0)
            appActions.showResourceImportPendingChangesWarningDialog(true)
        else
            openDialog.open(root.Window.window)
    }

    onActiveFocusChanged: {
        if (activeFocus) {
            appActions.setCurrentWidgetFocus(10)
            propertyEditorActions.clearKeyAssignmentResourceSelectedObject()
        }
    }
    Keys.onPressed: function (event) {
        const isMac = Qt.platform.os === "osx" || Qt.platform.os === "macos"
        if ((event.modifiers & Qt.AltModifier) && event.key === Qt.Key_M) {
            root.dockWidget.toggleMaximized()
        } else if ((event.modifiers & Qt.ControlModifier) && event.key === Qt.Key_F) {
            root.header.setSearchFocus()
        } else if ((!isMac && event.key === Qt.Key_F1)
                   || (isMac && event.key === Qt.Key_H && (event.modifiers & Qt.ControlModifier) && (event.modifiers & Qt.ShiftModifier))) {
            HelpFiles.openNameEditorHelpFile()
        } else {
            Utility.HandleCommonKeyPressEvent(event, window)
            return
        }
        event.accepted = true
    }

    Rectangle { anchors.fill: parent; color: Style.windowBackgroundColor }
    MouseArea { anchors.fill: parent; onPressed: function (mouse) { root.forceActiveFocus(); mouse.accepted = false } }

    Repeater {
        id: editors
        model: appState.nameEditorVms
        onItemAdded: function (index, item) { if (index === 0) root.firstEditor = item }
        onItemRemoved: function (index, item) { if (item === root.firstEditor) root.firstEditor = editors.count > 0 ? editors.itemAt(0) : null }
        ColumnLayout {
            id: editorColumn
            required property var modelData
            readonly property var viewModel: modelData
            readonly property alias table: nameTable
            readonly property alias header: nameHeader
            width: root.width
            height: root.height
            spacing: 0
            NameEditorHeader {
                id: nameHeader
                objectName: "nameEditorHeader"
                Layout.fillWidth: true
                Layout.preferredHeight: 45
                viewModel: editorColumn.viewModel
                intercomType: activeIntercom.intercomType
            }
            NameEditorToolBar {
                objectName: "nameEditorToolBar"
                Layout.fillWidth: true
                Layout.preferredHeight: 54
                viewModel: editorColumn.viewModel
                hasSelection: nameTable.hasSelectedItems
                areUnicodeNamesAvailable: root.unicodeNamesAvailable
                areInputNamesAvailable: root.inputNamesAvailable
                areExtendedDescriptionsAvailable: root.extendedDescriptionsAvailable
                areTrunkedNamesAvailable: root.trunkedNamesAvailable
                onCopyNames: nameEditorActions.copyNames(nameTable.selectionString())
                onPasteNames: nameTable.pasteNames()
                onResetClicked: nameEditorActions.resetResourceToDefault(nameTable.selectionString())
                onExportNamesClicked: saveDialog.open(root.Window.window)
                onImportNamesClicked: root.openImport()
            }
            NameEditorTableView {
                id: nameTable
                // The editor's keyboard goes to the table (its dock's key, Shift+F2).
                focus: true
                Layout.fillWidth: true
                Layout.fillHeight: true
                viewModel: editorColumn.viewModel
                preferredAlphaLength: applicationSettings.preferredAlphaLength
                areInputNamesAvailable: root.inputNamesAvailable
                areTrunkedNamesAvailable: root.trunkedNamesAvailable
                areUnicodeNamesAvailable: root.unicodeNamesAvailable
                showSecondaryDescriptions: root.extendedDescriptionsAvailable
                areExtendedDescriptionsAvailable: root.extendedDescriptionsAvailable
                areNonLocalScrollEnablesAvailable: activeIntercom.intercomType !== 13
                duplicateFilterActive: false
            }
        }
    }

    // The program's one file chooser, over the window the editor lies in.
    QFileChoice { id: fileChoice }
    FileChooserDialog {
        id: saveDialog
        title: qsTr("Save Excel Workbook As")
        nameFilters: [qsTr("Excel Workbook (*.xlsx)")]
        saving: true
        currentFolder: root.lastFolder.toString() !== "" ? root.lastFolder : fileChoice.documentsFolder()
        onAccepted: {
            nameEditorActions.exportNamesToXls(filePaths.getLocalFilePath(selectedFile))
            root.lastFolder = currentFolder
        }
    }
    FileChooserDialog {
        id: openDialog
        title: qsTr("Select an Excel Workbook")
        nameFilters: [qsTr("Excel Workbook (*.xlsx)")]
        currentFolder: root.lastFolder.toString() !== "" ? root.lastFolder : fileChoice.documentsFolder()
        onAccepted: {
            nameEditorActions.importExcelNames(filePaths.getLocalFilePath(selectedFile))
            root.lastFolder = currentFolder
        }
    }

    Loader {
        id: importWarningLoader
        active: vsModel.isResourceImportPendingChangesWarningDialogVisible
        sourceComponent: ResourceImportPendingChangesWarningDialog {
            function onClose() { close(); appActions.showResourceImportPendingChangesWarningDialog(false) }
            onSendChangesClicked: { nameEditorActions.applyNameEditorChanges(); openDialog.open(root.Window.window) }
            onClearChangesClicked: { nameEditorActions.clearAllNameEditorChanges(); openDialog.open(root.Window.window) }
            Component.onCompleted: open()
        }
    }
    Loader {
        id: resultsLoader
        active: vsModel.isResourceChangeResultDialogVisible
        sourceComponent: ResourceChangeResultsDialog {
            viewModel: root.viewModel ? root.viewModel.changeResultLists : null
            function onClose() { close(); appActions.showResourceChangeResultsDialog(false) }
            Component.onCompleted: open()
        }
    }
    Loader {
        id: duplicatesLoadingLoader
        active: vsModel.isDuplicatesLoadingDialogVisible
        sourceComponent: DuplicatesLoadingDialog {
            function onClose() { close(); appActions.showDuplicatesLoadingDialog(false) }
            Component.onCompleted: open()
        }
    }
    Loader {
        id: duplicatesLoader
        active: vsModel.isDuplicatesDialogVisible
        sourceComponent: DuplicateDialog {
            viewModel: root.viewModel
            preferredAlphaLength: applicationSettings.preferredAlphaLength
            usesSecondaryDescriptions: activeIntercom.usesSecondaryDescriptions
            editorWidth: root.width
            editorHeight: root.height
            function onClose() { close(); appActions.showDuplicatesDialog(false) }
            Component.onCompleted: open()
        }
    }
    Loader {
        id: exportingLoader
        active: vsModel.isExportingToFileDialogVisible || root.minimumTimeRunning
        onActiveChanged: {
            if (active) {
                root.minimumTimeRunning = true
                minimumTimer.restart()
            }
        }
        sourceComponent: ExportingToFileDialog {
            title: qsTr("Exporting to XLSX...")
            contentText: qsTr("Exporting to:")
            filePath: root.viewModel ? root.viewModel.exportedNamesFilePath : ""
            function onClose() {
                close()
                appActions.showExportingToFileDialog(false)
                appActions.showExportResultDialog(true)
            }
            Component.onCompleted: open()
        }
    }
    Timer {
        id: minimumTimer
        interval: Style.miniumDialogVisibility
        repeat: false
        onTriggered: {
            nameEditorActions.setExportedMinTimerExpired(true)
            if (root.viewModel && !root.viewModel.isExportedFileOperationPending && exportingLoader.item)
                exportingLoader.item.onClose()
            root.minimumTimeRunning = false
        }
    }
    Loader {
        id: exportResultLoader
        active: vsModel.isExportResultDialogVisible
        sourceComponent: ExportResultDialog {
            exportedFilePath: root.viewModel ? root.viewModel.exportedNamesFilePath : ""
            exportedFileResult: root.viewModel ? root.viewModel.exportedFileResult : false
            exportedFileError: root.viewModel ? root.viewModel.exportedFileError : ""
            function onClose() { close(); appActions.showExportResultDialog(false) }
            Component.onCompleted: open()
        }
    }
}
