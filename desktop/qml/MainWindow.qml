import QtQuick
import QtQuick.Window
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import App.Docking 1.0
import ClipboardAdapter 1.0
import DragAdapter 1.0
import FilePathAdapter 1.0
import MenuKeyAdapter 1.0
import "main"
import "dialogs"

// The client's one top-level window: the header above the docking area in
// which every editor is a dock, the keyboard shortcuts, the keypanel editors
// and their numbers, the file commands and the close with pending changes.
Window {
    id: window
    objectName: "MainWindow"
    visible: true
    // Shown maximised from the start: the window manager maps it at its
    // final size, rather than mapping it and then maximising it.
    visibility: Window.Maximized
    width: Style.windowWidth
    height: Style.windowHeight
    minimumWidth: Style.minimumWindowWidth
    minimumHeight: Style.minimumWindowHeight
    title: qsTr("ORVEL QUILL Intercom Management Suite")
    color: Colors.background

    // The number the next new keypanel editor gets; numbers are widget ids.
    property int nextKeypanel: 100
    property bool kpsHidden: false
    property var recentKps: []
    // The last keypanel editor closed for good: its place and port, which
    // the next editor opened while none is open takes.
    property var closedKeypanel: null
    property var globalKpEditors: []
    property int globalKpEditorsLength: 0
    readonly property bool isMac: Qt.platform.os === "osx" || Qt.platform.os === "macos"
    // Every other platform takes the Windows forms: menu inside the window, Ctrl.
    readonly property bool isWindows: !isMac
    // A widget id that no keypanel editor has (they count from 100).
    readonly property int noKeypanelWidgetId: -1
    readonly property string keypanelEditorDocument: "qrc:/qml/porteditor/KPEditorKDDW.qml"
    readonly property string fileFilter: qsTr("KORB files (*.korb)")

    signal updateLoading(bool loading)

    // The window's first frame draws the header alone: the start layout's
    // docks are placed once it is shown, a saved start-up workspace is
    // restored over them (startLayoutPlaced), and then the open docks make
    // their content. The render thread's signal comes here queued. A window
    // never drawn (not exposed) gets its docks a second after the start all
    // the same.
    property bool firstFrameShown: false
    signal startLayoutPlaced()
    // Compiled in one request before the docks are placed (see
    // EditorDocuments.qml), and kept.
    property Component editorDocuments: null
    function firstFrameWasShown() {
        if (firstFrameShown)
            return
        editorDocuments = Qt.createComponent("qrc:/qml/EditorDocuments.qml")
        if (editorDocuments.status === Component.Error)
            console.log("Editor documents not compiled: " + editorDocuments.errorString())
        shortcuts = madeAfterFirstFrame("qrc:/qml/main/WindowShortcuts.qml", window.contentItem, { "parentWindow": window })
        mainHeader.dialogs = madeAfterFirstFrame("qrc:/qml/main/HeaderDialogs.qml", mainHeader, { "header": mainHeader })
        buildStartLayout()
        startLayoutPlaced()
        firstFrameShown = true
        Qt.callLater(function () { window.dispatch(workspaceActions, "verifyAutoSavedLayoutExists") })
    }
    // The keyboard shortcuts, made with the header's dialog loaders.
    property Item shortcuts: null
    // One of the documents compiled with the editors', made in `host`.
    function madeAfterFirstFrame(url, host, properties) {
        const component = Qt.createComponent(url)
        const made = component.status === Component.Ready ? component.createObject(host, properties) : null
        if (made === null)
            console.log("Not made: " + url + ": " + component.errorString())
        return made
    }
    Connections {
        target: window
        enabled: !window.firstFrameShown
        function onFrameSwapped() { window.firstFrameWasShown() }
    }
    Timer {
        interval: 1000
        running: !window.firstFrameShown
        onTriggered: window.firstFrameWasShown()
    }

    // The docks, for the header's toggles.
    property alias intercomManagerDock: imDock
    property alias propertiesEditorDock: propertiesDock
    property alias partyLineEditorDock: plDock
    property alias ifbEditorDock: ifbDock
    property alias ifbSpecialListEditorDock: ifbslDock
    property alias specialListEditorDock: slDock
    property alias assignmentGroupEditorDock: agrpDock
    property alias namesEditorDock: namesDock
    property alias debugWindowDock: debugDock

    // The one drag adapter every drop area reads (as window.dragBoard), and
    // the window's clipboard.
    readonly property QtObject dragBoard: QDrag {}
    QClipboard { id: clipboard }
    QFilePathAdapter { id: filePathAdapter }

    RApplicationStateProxy { id: appStateProxy; entityAlias: "appState" }
    RVisualStateModelProxy { id: vsProxy; entityAlias: "vsModel" }
    RApplicationModelProxy { id: appModelProxy; entityAlias: "appModel" }
    RIntercomDeviceProxy { id: activeIntercomProxy; entityAlias: "activeIntercom" }
    RApplicationSettingsProxy { id: settingsProxy; entityAlias: "applicationSettings" }
    RFileModeModelProxy { id: fileModeProxy; entityAlias: "fileModeModel" }

    readonly property bool connected: appModelProxy.intercomConnectionStatus === 2
    readonly property bool inFileMode: fileModeProxy.isInFileMode
    readonly property bool hasPendingChanges: appModelProxy.pendingChangesCount > 0
    readonly property bool isTarn: activeIntercomProxy.intercomType === 13
    // The TARN matrix has no IFB special lists and no assignment groups: the
    // docks of those editors leave the window while it is connected (also
    // when a layout brings them back) and return where they were with the
    // next intercom that has them, once its resources are listed (each then
    // shows its first list as it opens). Looked at once the handler that
    // changed the connection has set the intercom's type too.
    property var docksAwayForIntercom: []
    readonly property bool resourcesListed: !!appStateProxy.intercomManagerItemViewModels
                                            && appStateProxy.intercomManagerItemViewModels.count > 0
    // A new connection (after a loss, a disconnect or the bridge's return)
    // starts with the list editors empty: each open one shows a list again
    // once the intercom's resources are listed, as it does when it opens.
    readonly property bool listsReady: connected && resourcesListed
    onListsReadyChanged: if (listsReady) Qt.callLater(showListsInOpenEditors)
    function showListsInOpenEditors() {
        if (!listsReady)
            return
        const editors = [[plDock, partyLineEditorActions, "partyLineEditorOpen"], [ifbDock, ifbEditorActions, "iFBEditorOpen"],
                         [ifbslDock, ifbSpecialListEditorActions, "iFBSpecialListEditorOpen"],
                         [slDock, specialListEditorActions, "specialListEditorOpen"],
                         [agrpDock, assignmentGroupEditorActions, "assignmentGroupEditorOpen"]]
        for (const [dock, actions, open] of editors) {
            if (dock.isOpen)
                dispatch(actions, open)
        }
    }
    onIsTarnChanged: Qt.callLater(keepEditorsToIntercom)
    onConnectedChanged: Qt.callLater(keepEditorsToIntercom)
    onResourcesListedChanged: Qt.callLater(keepEditorsToIntercom)
    function keepEditorsToIntercom() {
        if (isTarn) {
            const away = docksAwayForIntercom.slice()
            // Tabbed together, the later tab goes first: each comes back as a
            // tab of the one before it, in the order they had.
            for (const dock of [agrpDock, ifbslDock]) {
                if (dock.isOpen) {
                    away.push(dock)
                    dock.close()
                }
            }
            docksAwayForIntercom = away
        } else if (connected && resourcesListed && docksAwayForIntercom.length > 0) {
            // The last closed first: it takes the place the first left beside it.
            const away = docksAwayForIntercom
            docksAwayForIntercom = []
            for (let i = away.length - 1; i >= 0; --i)
                openDockWidget(away[i])
        }
    }

    function dispatch(object, method) {
        object[method].apply(object, Array.prototype.slice.call(arguments, 2))
    }

    // ---- docks -------------------------------------------------------------

    MainHeader {
        id: mainHeader
        anchors { left: parent.left; right: parent.right; top: parent.top }
        mainWindow: window
        isIntercomManagerOpen: imDock.isShown
        isPropertyManagerOpen: propertiesDock.isShown
        isPartyLineEditorOpen: plDock.isShown
        isIFBEditorOpen: ifbDock.isShown
        isIFBSpecialListEditorOpen: ifbslDock.isShown
        isSpecialListEditorOpen: slDock.isShown
        isAssignmentGroupEditorOpen: agrpDock.isShown
        isNameEditorOpen: namesDock.isShown
        keyPanelEditorCount: window.kpsHidden ? 0 : window.globalKpEditorsLength

        onOpenIntercomManager: window.openDockWidget(imDock)
        onOpenPropertyEditor: window.openDockWidget(propertiesDock)
        onOpenPartyLineEditor: window.openDockWidget(plDock)
        onOpenIfbEditor: window.openDockWidget(ifbDock)
        onOpenIfbSpecialListEditor: window.openDockWidget(ifbslDock)
        onOpenSpecialListEditor: window.openDockWidget(slDock)
        onOpenNamesEditor: window.openDockWidget(namesDock)
        onOpenAssignmentGroupEditor: window.openDockWidget(agrpDock)
        onOpenDebugWindow: window.openDockWidget(debugDock)
        onOpenKeypanelEditor: window.addKeypanelWidget(-1)
        onOpenIntercomConfig: window.openIntercomConfiguration()
        onMainToolbarSearchButtonClicked: window.focusIntercomManagerSearch()
        onUpdateLoadingIcon: function (loading) { window.updateLoading(loading) }
    }

    DockingArea {
        id: dockingArea
        objectName: "dockingArea"
        uniqueName: "MainLayout-1"
        anchors { left: parent.left; right: parent.right; top: mainHeader.bottom; bottom: parent.bottom }
    }

    EditorDock {
        id: imDock
        uniqueName: "Intercom Manager"
        minimumSize: Qt.size(Style.docks.intercomManagerWidth, Style.docks.height)
        displayTitle: qsTr("Intercom Manager")
        widgetId: 0
        contentSource: "qrc:/qml/intercommanager/IntercomManager.qml"
        contentDeferred: !window.firstFrameShown
        onKeypanelRequested: function (port) { window.addKeypanelWidget(port) }
    }
    EditorDock {
        id: propertiesDock
        uniqueName: "Properties"
        minimumSize: Qt.size(Style.docks.propertiesWidth, Style.docks.height)
        displayTitle: qsTr("Properties")
        widgetId: 1
        contentSource: "qrc:/qml/propertyeditor/PropertyEditor.qml"
        contentDeferred: !window.firstFrameShown
        onOpened: { console.log("Property Editor Open: " + true); window.dispatch(propertyEditorActions, "onOpen") }
        onClosed: { console.log("Property Editor Open: " + false); window.dispatch(propertyEditorActions, "onClose") }
    }
    EditorDock {
        id: plDock
        uniqueName: "PL Editor"
        minimumSize: Qt.size(Style.docks.listEditorWidth, Style.docks.height)
        displayTitle: qsTr("PL Editor")
        widgetId: 2
        contentSource: "qrc:/qml/listeditors/PartyLineEditor.qml"
        onOpened: window.dispatch(partyLineEditorActions, "partyLineEditorOpen")
        onClosed: window.dispatch(partyLineEditorActions, "partyLineEditorClose")
        onKeypanelRequested: function (port) { window.addKeypanelWidget(port) }
    }
    EditorDock {
        id: ifbDock
        uniqueName: "IFB Editor"
        minimumSize: Qt.size(Style.docks.listEditorWidth, Style.docks.height)
        displayTitle: qsTr("IFB Editor")
        widgetId: 3
        contentSource: "qrc:/qml/listeditors/IFBEditor.qml"
        onOpened: window.dispatch(ifbEditorActions, "iFBEditorOpen")
        onClosed: window.dispatch(ifbEditorActions, "iFBEditorClose")
        onKeypanelRequested: function (port) { window.addKeypanelWidget(port) }
    }
    EditorDock {
        id: ifbslDock
        uniqueName: "IFB SL Editor"
        minimumSize: Qt.size(Style.docks.listEditorWidth, Style.docks.height)
        displayTitle: qsTr("IFB SL Editor")
        widgetId: 4
        contentSource: "qrc:/qml/listeditors/IFBSpecialListEditor.qml"
        onOpened: { window.dispatch(ifbSpecialListEditorActions, "iFBSpecialListEditorOpen"); if (window.isTarn) Qt.callLater(window.keepEditorsToIntercom) }
        onClosed: window.dispatch(ifbSpecialListEditorActions, "iFBSpecialListEditorClose")
        onKeypanelRequested: function (port) { window.addKeypanelWidget(port) }
    }
    EditorDock {
        id: slDock
        uniqueName: "SL Editor"
        minimumSize: Qt.size(Style.docks.listEditorWidth, Style.docks.height)
        displayTitle: qsTr("SL Editor")
        widgetId: 5
        contentSource: "qrc:/qml/listeditors/SpecialListEditor.qml"
        onOpened: window.dispatch(specialListEditorActions, "specialListEditorOpen")
        onClosed: window.dispatch(specialListEditorActions, "specialListEditorClose")
        onKeypanelRequested: function (port) { window.addKeypanelWidget(port) }
    }
    EditorDock {
        id: agrpDock
        uniqueName: "AGRP Editor"
        minimumSize: Qt.size(Style.docks.listEditorWidth, Style.docks.height)
        displayTitle: qsTr("AGRP Editor")
        widgetId: 9
        contentSource: "qrc:/qml/listeditors/AssignmentGroupEditor.qml"
        onOpened: { window.dispatch(assignmentGroupEditorActions, "assignmentGroupEditorOpen"); if (window.isTarn) Qt.callLater(window.keepEditorsToIntercom) }
        onClosed: window.dispatch(assignmentGroupEditorActions, "assignmentGroupEditorClose")
        onKeypanelRequested: function (port) { window.addKeypanelWidget(port) }
    }
    EditorDock {
        id: namesDock
        uniqueName: "Names Editor"
        minimumSize: Qt.size(Style.docks.namesEditorWidth, Style.docks.height)
        floatingSize: Style.docks.namesEditorFloating
        displayTitle: qsTr("Names Editor")
        widgetId: 10
        contentSource: "qrc:/qml/nameseditor/NameEditor.qml"
        // Its header, tool bar and table take longer than a frame to create.
        asynchronousContent: true
        onOpened: window.dispatch(nameEditorActions, "nameEditorOpen")
        onClosed: window.dispatch(nameEditorActions, "nameEditorClose")
    }
    EditorDock {
        id: debugDock
        uniqueName: "Debug Window"
        displayTitle: qsTr("Debug Window")
        contentSource: "qrc:/qml/main/DebugWindow.qml"
    }

    // The keypanel editors' dock windows, made one per editor number. Its
    // document compiles with the editors, after the window's first frame.
    property Component keypanelDockComponent: null
    function keypanelDock() {
        if (keypanelDockComponent === null)
            keypanelDockComponent = Qt.createComponent(keypanelEditorDocument)
        return keypanelDockComponent
    }

    // ---- keypanel editors --------------------------------------------------

    function keypanelName(number) { return "Keypanel Editor " + number }
    function dockNamed(name) { return DockRegistry.dockByName(name) }

    function liveKeypanelEditors() {
        return globalKpEditors.filter(function (dock) { return dock && !dock.isDeleted })
    }

    function setKeypanelEditors(list) {
        globalKpEditors = list
        globalKpEditorsLength = list.length
    }

    // The start layout's editor builds after the window's first frame.
    function makeKeypanelDock(number, atStart) {
        const component = keypanelDock()
        if (component.status !== Component.Ready) {
            console.log("Error: " + component.errorString())
            return null
        }
        const dock = component.createObject(window.contentItem, {
            "editorNumber": number,
            "parentWindow": window,
            "contentDeferred": atStart === true ? Qt.binding(function () { return !window.firstFrameShown }) : false,
            // Floated, it shows a whole panel.
            "floatingSize": Qt.size(Math.min(1200, Screen.desktopAvailableWidth * 0.7),
                                    Math.min(800, Screen.desktopAvailableHeight * 0.7))
        })
        if (dock === null) {
            console.log("Error: " + component.errorString())
            return null
        }
        dock.createNewKeypanel.connect(function (port) { window.addKeypanelWidget(port) })
        dock.closed.connect(function () { window.keypanelClosed(dock) })
        return dock
    }

    function createKeypanel(port, atStart) {
        // A number that a restored editor still holds is skipped, never shared.
        let number = nextKeypanel
        while (DockRegistry.dockByName(keypanelName(number)) !== null)
            ++number
        dispatch(appActions, "createNewKeyPanel", number)
        if (port !== undefined && port >= 0) {
            console.log("Requesting Port #" + port)
            dispatch(portEditorActions, "portRequest", port, number)
        }
        const dock = makeKeypanelDock(number, atStart)
        if (dock === null)
            return null
        nextKeypanel = number + 1
        setKeypanelEditors(globalKpEditors.concat([dock]))
        return dock
    }

    // The dock library's factory during a layout restore: "Keypanel Editor N".
    function restoreDockWidget(name) {
        console.log("QML: Creating dockwidget " + name)
        if (!name.startsWith("Keypanel Editor"))
            return
        const words = name.split(" ")
        const number = parseInt(words[words.length - 1])
        if (isNaN(number))
            return
        dispatch(appActions, "createNewKeyPanel", number)
        const dock = makeKeypanelDock(number)
        if (dock === null)
            return
        nextKeypanel = nextKeypanel + 1
        setKeypanelEditors(globalKpEditors.concat([dock]))
    }

    function keypanelClosed(dock) {
        if (dock.isHidden)
            return
        const model = dock.editorViewModel
        closedKeypanel = {
            "place": dock.placeData(),
            "port": model && model.activePort ? model.activePort.portIndex : -1
        }
    }

    // Where the start layout puts the first keypanel editor: right of the
    // intercom manager, 72 % of the window wide.
    function startKeypanelPlace() {
        return {
            "floating": false,
            "area": dockingArea.uniqueName,
            "neighbour": imDock.uniqueName,
            "side": DockLocation.Right,
            "extent": Math.max(window.width, Style.minimumWindowWidth) * 0.72
        }
    }

    function focusedKeypanelEditor() {
        const live = liveKeypanelEditors()
        for (let i = 0; i < live.length; ++i) {
            if (live[i].editorNumber === vsProxy.activeFocusKeypanelEditor && live[i].isOpen)
                return live[i]
        }
        return null
    }

    function addKeypanelWidget(port) {
        // The group is hidden or shown as one: a new editor brings the
        // hidden ones back first, so that the flag holds for all of them.
        if (kpsHidden && liveKeypanelEditors().length > 0)
            toggleKeypanelEditors()
        const live = liveKeypanelEditors()
        const anyOpen = live.some(function (dock) { return dock.isOpen })
        if (recentKps.length > 0 || anyOpen) {
            console.log("One or more Port Editors are open, adding as tab...")
            let mate = focusedKeypanelEditor()
            if (mate === null)
                mate = live.find(function (dock) { return dock.isOpen }) || null
            const dock = createKeypanel(port)
            if (dock !== null) {
                if (mate !== null)
                    mate.addDockWidgetAsTab(dock)
                else
                    openDockWidget(dock)
            }
        } else {
            // Docked where the last one closed was (else where the start
            // layout has it), showing its port unless another was asked for.
            console.log("Port Editor is not open, adding docked...")
            const last = closedKeypanel
            if ((port === undefined || port < 0) && last !== null && last.port >= 0)
                port = last.port
            const dock = createKeypanel(port)
            if (dock !== null) {
                dock.setPlaceData(last !== null && !last.place.floating ? last.place : startKeypanelPlace())
                openDockWidget(dock)
            }
        }
        kpsHidden = false
        dispatch(workspaceActions, "setWorkspaceChanged", true)
    }

    function focusDock(dock) {
        if (!dock.isOpen) {
            openDockWidget(dock)
        } else if (dock.isFloating) {
            dock.raise()
            dock.focusContent()
        } else {
            // Asked of an active window, the activation would come back later
            // from the window manager and take a window opened meanwhile.
            if (!window.active)
                window.requestActivate()
            dock.focusContent()
        }
        if (dock.isTabbed)
            dock.setAsCurrentTab()
    }

    // F2: the next open keypanel editor after the focused one, wrapping round.
    function focusNextKeypanel() {
        const live = liveKeypanelEditors().filter(function (dock) { return dock.isOpen })
        if (live.length === 0) {
            toggleKeypanelEditors()
            return
        }
        let start = live.findIndex(function (dock) { return dock.editorNumber === vsProxy.activeFocusKeypanelEditor })
        for (let step = 1; step <= live.length; ++step) {
            const dock = live[(start + step) % live.length]
            if (dock.editorNumber !== vsProxy.activeFocusKeypanelEditor || live.length === 1) {
                focusDock(dock)
                dispatch(appActions, "setKeypanelActiveFocus", dock.editorNumber)
                return
            }
        }
    }

    function toggleKeypanelEditors() {
        const live = liveKeypanelEditors()
        if (live.length > 0 && !kpsHidden) {
            console.log("Port Editors are not hidden, hiding...")
            const ports = []
            for (let i = 0; i < live.length; ++i) {
                const dock = live[i]
                dock.isHidden = true
                // The port the editor shows, -1 for none.
                const portIndex = dock.viewModel ? dock.viewModel.portIndex : -1
                ports.push(portIndex)
                dispatch(portEditorActions, "onHidden", portIndex)
                console.log("Closing Port Editor: " + dock.editorNumber)
                dock.close()
            }
            recentKps = ports
            kpsHidden = true
        } else if (live.length > 0) {
            console.log("Port Editors are hidden, showing...")
            for (let i = 0; i < live.length; ++i) {
                live[i].isHidden = false
                openDockWidget(live[i])
            }
            recentKps = []
            kpsHidden = false
        } else {
            console.log("No KPs open, adding one...")
            addKeypanelWidget(-1)
            kpsHidden = false
        }
        updateLoading(false)
    }

    function openDockWidget(dock) {
        dispatch(portEditorActions, "onShown", dock.editorNumber >= 0 ? dock.editorNumber : noKeypanelWidgetId)
        dock.open()
    }

    // A dock the user cannot see (its floating window minimised) is brought
    // back rather than closed: the toggle is lit only while it is seen.
    function toggleDockWidget(dock) {
        if (dock.isShown)
            dock.close()
        else
            openDockWidget(dock)
    }

    function toggleMaximized() {
        if (window.visibility === Window.Maximized)
            window.showNormal()
        else
            window.showMaximized()
    }

    function checkKpEditorsOpen() {
        return liveKeypanelEditors().some(function (dock) { return dock.isOpen })
    }
    function updateGlobalKpEditorLength() {
        globalKpEditorsLength = globalKpEditors.length
    }
    function setPLFocus() { focusDock(plDock) }
    function setIFBFocus() { focusDock(ifbDock) }
    function setIFBSLFocus() { if (!isTarn) focusDock(ifbslDock) }
    function setSLFocus() { focusDock(slDock) }
    function setAGRPFocus() { if (!isTarn) focusDock(agrpDock) }
    function setPeFocus() { focusDock(propertiesDock) }
    function setImFocus() { focusDock(imDock) }

    function setKpFocus() {
        const dock = focusedKeypanelEditor()
        if (dock !== null)
            focusDock(dock)
    }

    function deleteAllKpEditors() {
        setKeypanelEditors([])
        recentKps = []
        kpsHidden = false
        nextKeypanel = 100
    }

    function focusIntercomManagerSearch() {
        focusDock(imDock)
        const content = imDock.content
        if (content)
            content.focusSearchField()
    }

    function openIntercomConfiguration() {
        dispatch(appActions, "requestIntercomConfiguration")
        configurationLoader.active = true
        if (configurationLoader.item) {
            configurationLoader.item.open()
            configurationLoader.item.forceActiveFocus()
        }
    }

    function focusNamesEditor(resourceType) {
        focusDock(namesDock)
        dispatch(nameEditorActions, "viewResourceType", resourceType, 10)
    }

    // ---- file commands -----------------------------------------------------

    function fileLocationUrl() {
        const location = settingsProxy.defaultFileLocation.replace(/\\/g, "/")
        return location === "" ? "" : "file://" + (location.startsWith("/") ? "" : "/") + location
    }

    function pathOf(url) {
        return filePathAdapter.getLocalFilePath(url)
    }

    function openFileCommand() {
        if (connected && !inFileMode && !hasPendingChanges) {
            dispatch(fileIOActions, "setOpeningFileValue", true)
            dispatch(appActions, "showLoadFileDisconnectDialog", true)
        } else if (connected && !inFileMode) {
            dispatch(fileIOActions, "setOpeningFileValue", true)
            dispatch(userActions, "intercomDisconnecting")
            dispatch(appActions, "showPendingChangesWarningWindow", true)
        } else if (connected && inFileMode && hasPendingChanges) {
            dispatch(fileIOActions, "setOpeningFileValue", true)
            dispatch(userActions, "intercomDisconnecting")
            dispatch(appActions, "showFileModeConnectToIntercomDialog", true)
        } else {
            openFile()
        }
    }

    // The choosers are made the first time each is asked for, and kept.
    function chooser(loader, properties) {
        if (loader.status === Loader.Null)
            loader.setSource("qrc:/qml/dialogs/FileChooserDialog.qml", properties)
        return loader.item
    }
    function openLoadDialog() {
        return chooser(loadDialog, { "title": qsTr("Open File"), "nameFilters": [window.fileFilter] })
    }
    function openSaveDialog() {
        return chooser(saveDialog, { "title": qsTr("Save As"), "nameFilters": [window.fileFilter], "saving": true })
    }
    function openMergeDialog() {
        return chooser(mergeDialog, { "title": qsTr("Merge File"), "nameFilters": [window.fileFilter] })
    }

    function openFile() {
        dispatch(fileIOActions, "setOpeningFileValue", true)
        const dialog = openLoadDialog()
        dialog.currentFolder = fileLocationUrl()
        dialog.open(window)
    }

    function saveFile() {
        if (connected && !inFileMode) {
            saveFileAs()
            return
        }
        dispatch(fileIOActions, "setSavingFileValue", true)
        dispatch(appActions, "previewChanges")
    }

    function saveFileAs() {
        dispatch(fileIOActions, "setSavingFileValue", true)
        const dialog = openSaveDialog()
        dialog.currentFolder = fileLocationUrl()
        dialog.open(window)
    }

    function mergeFile() {
        dispatch(fileIOActions, "setMergingFileValue", true)
        if (hasPendingChanges) {
            if (inFileMode)
                dispatch(appActions, "showFileModeConnectToIntercomDialog", true)
            else
                dispatch(appActions, "showPendingChangesWarningWindow", true)
            return
        }
        openMergeFileDialog()
    }

    function openMergeFileDialog() {
        const dialog = openMergeDialog()
        dialog.currentFolder = fileLocationUrl()
        dialog.open(window)
    }

    function sendAllChanges() {
        dispatch(appActions, "previewChanges")
    }

    // One chooser document for every file the window opens, saves or merges.
    Loader {
        id: loadDialog
        onLoaded: {
            item.accepted.connect(function () {
                const path = window.pathOf(item.selectedFile)
                window.dispatch(userActions, "intercomDisconnect")
                window.dispatch(appActions, "defaultFileLocationChanged", path)
                window.dispatch(fileIOActions, "openFile", path)
                window.dispatch(fileIOActions, "setOpeningFileValue", false)
            })
            item.rejected.connect(function () {
                const status = appModelProxy.intercomConnectionStatus
                if (status === 0 || status === 3)
                    window.dispatch(userActions, "intercomDisconnecting")
                window.dispatch(fileIOActions, "setOpeningFileValue", false)
            })
        }
    }
    Loader {
        id: saveDialog
        onLoaded: {
            item.accepted.connect(function () {
                const path = window.pathOf(item.selectedFile)
                window.dispatch(fileIOActions, "setFilePath", path)
                window.dispatch(appActions, "defaultFileLocationChanged", path)
                window.dispatch(appActions, "showSaveFileProgressDialog", true)
                if (window.inFileMode)
                    window.dispatch(appActions, "previewChanges")
                else
                    window.dispatch(fileIOActions, "saveFile", path)
            })
            item.rejected.connect(function () { window.dispatch(fileIOActions, "setSavingFileValue", false) })
        }
    }
    Loader {
        id: mergeDialog
        onLoaded: {
            item.accepted.connect(function () {
                const path = window.pathOf(item.selectedFile)
                window.dispatch(appActions, "defaultFileLocationChanged", path)
                window.dispatch(fileIOActions, "mergeFile", path, false)
                window.dispatch(appActions, "showMergeFileProgressDialog", true)
                window.dispatch(fileIOActions, "setShowMergeFileDialog", false)
                window.dispatch(fileIOActions, "setMergingFileValue", false)
            })
            item.rejected.connect(function () {
                window.dispatch(fileIOActions, "setShowMergeFileDialog", false)
                window.dispatch(fileIOActions, "setMergingFileValue", false)
            })
        }
    }
    Connections {
        target: fileModeProxy
        function onShowMergeFileDialogChanged() {
            if (fileModeProxy.showMergeFileDialog)
                window.openMergeFileDialog()
        }
    }

    Loader {
        id: configurationLoader
        active: false
        source: active ? "qrc:/qml/configuration/IntercomConfigurationDialog.qml" : ""
    }

    // ---- shortcuts ---------------------------------------------------------

    // The others are made after the first frame (WindowShortcuts.qml). Alt alone
    // or the Menu key: the main menu, as on every desktop.
    QMenuKey {
        window: window
        onTriggered: mainHeader.toggleMainMenuByKey()
    }

    // ---- closing and completion --------------------------------------------

    // True when the window may close now; with pending changes it asks first.
    function confirmClose() {
        console.log("Closing ORVEL QUILL Application")
        if (appModelProxy.pendingChangesCount > 0 && !appModelProxy.isClosing) {
            dispatch(appActions, "isApplicationClosing", true)
            if (connected)
                dispatch(userActions, "intercomDisconnecting")
            if (inFileMode)
                dispatch(appActions, "showFileModeConnectToIntercomDialog", true)
            else
                dispatch(appActions, "showPendingChangesWarningWindow", true)
            return false
        }
        dispatch(workspaceActions, "saveLayout", "autoSavedLayout")
        return true
    }

    onClosing: function (close) {
        close.accepted = confirmClose()
        // Floating docks are windows of their own: the application ends with this one.
        if (close.accepted)
            Qt.callLater(Qt.quit)
    }

    // The menu's Exit: the same check as closing the window.
    function exitApplication() {
        if (!confirmClose())
            return
        if (connected)
            dispatch(userActions, "intercomDisconnecting")
        Qt.quit()
    }

    function buildStartLayout() {
        const width = Math.max(window.width, Style.minimumWindowWidth)
        dockingArea.addDockWidget(imDock, DockLocation.Left)
        const first = createKeypanel(-1, true)
        if (first !== null)
            dockingArea.addDockWidget(first, DockLocation.Right, imDock, Qt.size(width * 0.72, 0))
        dockingArea.addDockWidget(propertiesDock, DockLocation.Right, null, Qt.size(width * 0.15, 0))
        // Shown later, when the window is maximised: their width in pixels of that.
        const shownWidth = Math.max(width, Screen.desktopAvailableWidth)
        const hidden = [plDock, ifbDock, ifbslDock, slDock, agrpDock]
        for (let i = 0; i < hidden.length; ++i)
            dockingArea.addDockWidget(hidden[i], DockLocation.Left, propertiesDock, Qt.size(shownWidth * 0.30, 0),
                                      DockLocation.StartHidden)
    }

    Component.onCompleted: DockRegistry.dockWidgetFactory = restoreDockWidget
}
