import QtQuick
import QtQml.Models
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../scripts/headerTexts.js" as HeaderTexts

// The main window's header: the title strip of a frameless window, the
// intercom bar (menu, connect, settings, status strip), the tool bar with the
// editor toggles and the workspaces button, and every application dialog, each
// by a loader active while its flag of "vsModel" is true (HeaderDialogs.qml).
Rectangle {
    id: header
    objectName: "mainHeader"
    property var mainWindow: null
    // Shown only where the window draws its own frame.
    property bool showTitleStrip: false

    property bool isIntercomManagerOpen: false
    property bool isPropertyManagerOpen: false
    property bool isPartyLineEditorOpen: false
    property bool isIFBEditorOpen: false
    property bool isIFBSpecialListEditorOpen: false
    property bool isSpecialListEditorOpen: false
    property bool isAssignmentGroupEditorOpen: false
    property bool isNameEditorOpen: false
    property int keyPanelEditorCount: 0
    // The intercom to switch to once the pending changes are dealt with.
    property bool connectToNewIntercom: false
    property string newConnectionString: ""
    property bool loading: false

    signal openIntercomManager()
    signal openPropertyEditor()
    signal openPartyLineEditor()
    signal openIfbEditor()
    signal openIfbSpecialListEditor()
    signal openSpecialListEditor()
    signal openNamesEditor()
    signal openAssignmentGroupEditor()
    signal openDebugWindow()
    signal openKeypanelEditor()
    signal openIntercomConfig()
    signal mainToolbarSearchButtonClicked()
    signal updateLoadingIcon(bool loading)

    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }
    RApplicationStateProxy { id: appState; entityAlias: "appState" }
    RApplicationSettingsProxy { id: applicationSettings; entityAlias: "applicationSettings" }
    RFileModeModelProxy { id: fileModeModel; entityAlias: "fileModeModel" }

    readonly property bool connected: appModel.intercomConnectionStatus === 2

    // The intercom's own name as the rename dialog and the configuration
    // view show it: matrix 0's name in the length the names are shown in.
    // The bridge's connection name stands in until that name is known.
    property var localMatrix: null
    Instantiator {
        model: appState.matrixResources
        delegate: QtObject { required property var modelData }
        onObjectAdded: function (index, object) {
            if (object.modelData && object.modelData.matrixIndex === 0)
                header.localMatrix = object.modelData
        }
        onObjectRemoved: function (index, object) {
            if (object.modelData === header.localMatrix)
                header.localMatrix = null
        }
    }
    readonly property string intercomName: {
        if (activeIntercom.deviceName === "")
            return ""
        const own = HeaderTexts.getAlpha(localMatrix, appModel.applicationAlphaLength)
        return own ? own : activeIntercom.deviceName
    }
    readonly property bool fileMode: fileModeModel.isInFileMode
    readonly property bool pending: appModel.pendingChangesCount > 0
    readonly property bool tarn: activeIntercom.intercomType === 13
    readonly property string shortcutHead: mainWindow !== null && mainWindow.isMac ? "CMD + " : "CTRL + "

    function dispatch(object, method) {
        object[method].apply(object, Array.prototype.slice.call(arguments, 2))
    }
    function callWindow(name) {
        mainWindow[name].apply(mainWindow, Array.prototype.slice.call(arguments, 1))
    }
    function isDns(address) { return !HeaderTexts.isIPAddress(address) }
    // The window's menu key (Alt alone, or the Menu key): the main menu opens,
    // or closes when it is open.
    function toggleMainMenuByKey() { menuButton.toggleMenuByKey() }

    function connectTo(address) {
        dispatch(userActions, "intercomConnect", address)
        dispatch(appActions, "updateConnectionString", address, isDns(address))
    }

    function leaveFileMode() {
        if (pending) {
            dispatch(userActions, "intercomDisconnecting")
            dispatch(appActions, "showFileModeConnectToIntercomDialog", true)
        } else {
            dispatch(userActions, "intercomDisconnect")
            dispatch(appActions, "showAvailableIntercomWindow", true)
        }
    }

    function connectButtonClicked(mouse) {
        if (mouse.button === Qt.RightButton) {
            if (recentPopup.item && recentPopup.item.opened)
                recentPopup.item.close()
            else
                openRecentIntercoms()
            return
        }
        if (fileMode)
            leaveFileMode()
        else if (connected)
            dispatch(appActions, "showIntercomInformationWindow", true)
        else
            dispatch(appActions, "showAvailableIntercomWindow", true)
        dispatch(appActions, "clearConnectionString")
    }

    // The header's popups are made the first time they open, and kept.
    function openRecentIntercoms() {
        if (recentPopup.status === Loader.Null)
            recentPopup.setSource("qrc:/qml/main/RecentIntercomsPopup.qml", {
                "y": Qt.binding(function () { return connectButton.height + 4 }),
                "connectionStatus": Qt.binding(function () { return appModel.intercomConnectionStatus }),
                "activeConnectionString": Qt.binding(function () { return activeIntercom.connectionString })
            })
        recentPopup.item.open()
    }
    function openFileNamePopup() {
        if (fileNamePopup.status === Loader.Null)
            fileNamePopup.setSource("qrc:/qml/main/FileNamePopup.qml", {
                "y": Qt.binding(function () { return fileNameField.height }),
                "mainWindow": Qt.binding(function () { return header.mainWindow })
            })
        fileNamePopup.item.open()
    }

    function recentIntercomSelected(entry) {
        const address = entry.connectionString
        if (connected && !pending) {
            dispatch(userActions, "intercomDisconnecting")
            disconnectWarning.connectionString = address
            disconnectWarning.active = true
        } else if (connected && fileMode) {
            dispatch(userActions, "intercomDisconnecting")
            dispatch(appActions, "showFileModeConnectToIntercomDialog", true)
            connectToNewIntercom = true
            newConnectionString = address
        } else if (connected) {
            dispatch(appActions, "showPendingChangesWarningWindow", true)
            connectToNewIntercom = true
            newConnectionString = address
        } else {
            connectTo(address)
        }
    }

    Connections {
        target: fileModeModel
        function onIsFileSaveCompletedChanged() {
            if (!fileModeModel.isFileSaveCompleted || !fileModeModel.isInFileMode)
                return
            if (header.connectToNewIntercom) {
                header.dispatch(userActions, "intercomDisconnect")
                header.connectTo(header.newConnectionString)
                header.connectToNewIntercom = false
                header.newConnectionString = ""
            } else if (fileModeModel.openingFile) {
                header.callWindow("openFile")
            } else if (appModel.intercomConnectionStatus === 3) {
                header.dispatch(appActions, "showAvailableIntercomWindow", true)
                header.dispatch(userActions, "intercomDisconnect")
            }
        }
    }
    Connections {
        target: header.mainWindow
        ignoreUnknownSignals: true
        function onUpdateLoading(loading) { header.loading = loading }
    }

    implicitHeight: column.implicitHeight
    color: Style.headerBackgroundColor

    Column {
        id: column
        width: parent.width

        WindowsMenu {
            width: parent.width
            visible: header.showTitleStrip
            height: visible ? 22 : 0
            mainWindow: header.mainWindow
        }

        // ---- intercom bar ----
        Rectangle {
            id: intercomBar
            width: parent.width
            height: 44
            color: Style.appBarColor
            Row {
                id: barRow
                anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                spacing: 8
                MainHamburgerMenuButton {
                    id: menuButton
                    anchors.verticalCenter: parent.verticalCenter
                    mainWindow: header.mainWindow
                    kpEditorCount: appState.portEditorViewModels ? appState.portEditorViewModels.count : 0
                    onOpenIntercomManager: header.openIntercomManager()
                    onOpenKeypanelEditor: header.openKeypanelEditor()
                    onOpenPartyLineEditor: header.openPartyLineEditor()
                    onOpenIfbEditor: header.openIfbEditor()
                    onOpenIfbSpecialListEditor: header.openIfbSpecialListEditor()
                    onOpenSpecialListEditor: header.openSpecialListEditor()
                    onOpenNamesEditor: header.openNamesEditor()
                    onOpenAssignmentGroupEditor: header.openAssignmentGroupEditor()
                    onOpenPropertyEditor: header.openPropertyEditor()
                    onOpenDebugWindow: header.openDebugWindow()
                    onOpenIntercomConfig: header.openIntercomConfig()
                }
                ConnectButton {
                    id: connectButton
                    anchors.verticalCenter: parent.verticalCenter
                    connected: appModel.intercomConnectionStatus
                    fileMode: header.fileMode
                    onClicked: function (mouse) { header.connectButtonClicked(mouse) }
                    Loader {
                        id: recentPopup
                        onLoaded: item.itemSelected.connect(function (entry) { header.recentIntercomSelected(entry) })
                    }
                }
                ConnectSetupButton {
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: header.dispatch(appActions, "showAppSettingsWindow", true)
                }
                Rectangle { width: 1; height: 28; color: Style.outlineColor; anchors.verticalCenter: parent.verticalCenter }

                // status strip
                PendingChangeIndicator {
                    objectName: "pendingChangeIndicator"
                    anchors.verticalCenter: parent.verticalCenter
                    changes: appModel.pendingChangesCount
                }
                HeaderButton {
                    objectName: "resetButton"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: header.pending
                    text: "\u21BA"
                    toolTipText: qsTr("Clear all pending changes without sending them and revert to the current intercom settings")
                    onClicked: header.dispatch(appActions, "showClearPendingChangesWindow", true)
                }
                UpdateAllButton {
                    objectName: "updateAllButton"
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: header.pending && !header.fileMode
                    onClicked: header.dispatch(appActions, "previewChanges")
                    HoverToolTip { shown: updateAllArea.containsMouse; contentText: qsTr("Send all pending changes to the intercom") }
                    MouseArea { id: updateAllArea; anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.NoButton }
                }
                StatusField {
                    objectName: "intercomField"
                    clickable: true
                    label: qsTr("INTERCOM")
                    value: header.intercomName !== "" ? header.intercomName : "---"
                    toolTipText: header.intercomName !== "" ? qsTr("The name of the connected intercom")
                                                                   : qsTr("No intercom connected, name not available")
                    onClicked: header.dispatch(appActions, "showIntercomInformationWindow", true)
                }
                Rectangle {
                    objectName: "statusLamp"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 12; height: 12; radius: 6
                    color: header.fileMode ? Colors.gray02 : (header.connected ? Colors.green : Colors.red)
                }
                StatusField {
                    objectName: "typeField"
                    label: qsTr("TYPE")
                    value: activeIntercom.intercomType !== 0 ? HeaderTexts.intercomTypeToString(activeIntercom.intercomType, true) : "---"
                    toolTipText: activeIntercom.intercomType !== 0 ? qsTr("The type of the connected intercom")
                                                                    : qsTr("No intercom connected, type not available")
                }
                StatusField {
                    objectName: "portsField"
                    label: qsTr("PORTS")
                    value: activeIntercom.portCount !== 0 ? String(activeIntercom.portCount) : "---"
                    toolTipText: activeIntercom.portCount !== 0 ? qsTr("The number of ports on the connected intercom")
                                                                 : qsTr("No intercom connected, number of ports not available")
                }
                StatusField {
                    objectName: "framesField"
                    label: qsTr("FRAMES")
                    value: activeIntercom.frameCount !== 0 ? String(activeIntercom.frameCount) : "---"
                    toolTipText: activeIntercom.frameCount !== 0 ? qsTr("The number of physical frames on the connected intercom")
                                                                  : qsTr("No intercom connected, number of frames not available")
                }
                StatusField {
                    objectName: "bridgeField"
                    label: qsTr("BRIDGE")
                    value: appModel.bridgeConnectionStatus === 0 ? qsTr("DISCONNECTED")
                         : (appModel.bridgeConnectionStatus === 1 ? qsTr("CONNECTED") : qsTr("UNKNOWN"))
                    toolTipText: qsTr("Connection status to ORVEL Bridge service")
                }
                StatusField {
                    id: fileNameField
                    objectName: "fileNameField"
                    visible: header.fileMode
                    label: qsTr("FILE NAME")
                    upperCase: false
                    value: fileModeModel.importedFileString
                    onHoveredChanged: if (hovered) header.openFileNamePopup()
                    Loader { id: fileNamePopup }
                }
            }
            ZorvanIndeterminateProgressBar {
                objectName: "busyBar"
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                width: 120
                visible: header.loading
                indeterminate: true
            }
        }

        // ---- tool bar ----
        Rectangle {
            width: parent.width
            height: 36
            color: Style.headerBackgroundColor
            Row {
                anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                spacing: 4
                HeaderButton {
                    objectName: "searchButton"
                    text: "\u2315"
                    onClicked: header.mainToolbarSearchButtonClicked()
                }
                HeaderButton {
                    objectName: "openButton"
                    text: "\u21E7"
                    toolTipHeadline: header.shortcutHead + "O"
                    toolTipText: qsTr("Open a local intercom file.")
                    onClicked: header.callWindow("openFileCommand")
                }
                HeaderButton {
                    objectName: "saveButton"
                    text: "\u21E9"
                    enabled: header.fileMode || header.connected
                    toolTipHeadline: enabled ? header.shortcutHead + "S" : ""
                    toolTipText: enabled ? qsTr("Save changes to file") : ""
                    onClicked: header.callWindow("saveFile")
                }
                Rectangle { width: 1; height: 22; color: Style.outlineColor; anchors.verticalCenter: parent.verticalCenter }
                HeaderButton {
                    objectName: "intercomToggle"
                    text: qsTr("INTERCOM"); lit: header.isIntercomManagerOpen
                    toolTipText: qsTr("Show/hide the intercom manager window")
                    onClicked: header.callWindow("toggleDockWidget", header.mainWindow.intercomManagerDock)
                }
                Row {
                    spacing: 0
                    HeaderButton {
                        objectName: "keypanelToggle"
                        text: qsTr("KEYPANEL"); lit: header.keyPanelEditorCount > 0
                        toolTipText: qsTr("Show/hide the keypanel editor windows")
                        onClicked: {
                            header.updateLoadingIcon(true)
                            keypanelToggleTimer.restart()
                        }
                        Timer { id: keypanelToggleTimer; interval: 250; onTriggered: header.callWindow("toggleKeypanelEditors") }
                    }
                    HeaderButton {
                        objectName: "keypanelAddButton"
                        text: "+"
                        enabled: header.mainWindow === null || !header.mainWindow.kpsHidden
                        toolTipText: qsTr("Open additional keypanel editor window")
                        onClicked: header.openKeypanelEditor()
                    }
                }
                HeaderButton {
                    objectName: "plToggle"
                    text: qsTr("PL"); lit: header.isPartyLineEditorOpen
                    toolTipText: qsTr("Show/hide the party line editor window")
                    onClicked: header.callWindow("toggleDockWidget", header.mainWindow.partyLineEditorDock)
                }
                HeaderButton {
                    objectName: "ifbToggle"
                    text: qsTr("IFB"); lit: header.isIFBEditorOpen
                    toolTipText: qsTr("Show/hide the IFB editor window")
                    onClicked: header.callWindow("toggleDockWidget", header.mainWindow.ifbEditorDock)
                }
                HeaderButton {
                    objectName: "ifbslToggle"
                    visible: !header.tarn
                    text: qsTr("IFB SL"); lit: header.isIFBSpecialListEditorOpen
                    toolTipText: qsTr("Show/hide the IFB special list editor window")
                    onClicked: header.callWindow("toggleDockWidget", header.mainWindow.ifbSpecialListEditorDock)
                }
                HeaderButton {
                    objectName: "slToggle"
                    text: qsTr("SL"); lit: header.isSpecialListEditorOpen
                    toolTipText: qsTr("Show/hide the special list editor window")
                    onClicked: header.callWindow("toggleDockWidget", header.mainWindow.specialListEditorDock)
                }
                HeaderButton {
                    objectName: "agrpToggle"
                    visible: !header.tarn
                    text: qsTr("AGRP"); lit: header.isAssignmentGroupEditorOpen
                    toolTipText: qsTr("Show/hide the assignment group editor window")
                    onClicked: header.callWindow("toggleDockWidget", header.mainWindow.assignmentGroupEditorDock)
                }
                HeaderButton {
                    objectName: "namesToggle"
                    text: qsTr("NAMES"); lit: header.isNameEditorOpen
                    toolTipText: qsTr("Show/hide the name editor window")
                    onClicked: header.callWindow("toggleDockWidget", header.mainWindow.namesEditorDock)
                }
                HeaderButton {
                    objectName: "propertiesToggle"
                    text: qsTr("PROPERTIES"); lit: header.isPropertyManagerOpen
                    toolTipText: qsTr("Show/hide the properties editor window")
                    onClicked: header.callWindow("toggleDockWidget", header.mainWindow.propertiesEditorDock)
                }
            }
            WorkspacesButton {
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                mainWindow: header.mainWindow
            }
        }
    }

    // ---- dialogs ----
    // Every application dialog, each by a loader active while its flag of
    // "vsModel" is true (HeaderDialogs.qml). The window makes them once it
    // has shown its first frame, with the start layout's docks: the forty
    // loaders, with their timers, were a good part of compiling and making
    // the window. A dialog asked for before that comes up with them.
    property Item dialogs: null

    // Created by the header when the user picks another intercom while connected.
    Loader {
        id: disconnectWarning
        property string connectionString: ""
        readonly property string url: "qrc:/qml/dialogs/IntercomDisconnectWarningDialog.qml"
        active: false
        source: active ? url : ""
        onLoaded: {
            item.connectionString = connectionString
            item.proceed.connect(function (address) {
                header.dispatch(userActions, "intercomDisconnect")
                header.connectTo(address)
                disconnectWarning.active = false
            })
            item.closed.connect(function () { disconnectWarning.active = false })
            item.open()
        }
    }
}
