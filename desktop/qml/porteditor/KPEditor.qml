import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import ClipboardAdapter 1.0
import EntityRowAdapter 1.0
import SelectionAdapter 1.0
import "../controls"
import "qrc:/qml/scripts/utility.js" as Utility
import "qrc:/qml/scripts/helpfilePaths.js" as HelpPaths

// The keypanel editor of one port: tool bar, show/hide bar, the view that the
// display mode selects, and the status bar. It writes no entity; every intent
// leaves through the action objects.
FocusScope {
    id: kpEditor
    objectName: "kpEditor"
    property var viewModel: null
    property var editorViewModel: null
    property alias focusScopeArea: focusScope
    property int editorNumber: 1
    property bool deleted: false
    property bool hidden: false
    // The tool bar and the show/hide bar, null until they are made (see makeBars).
    readonly property var kpToolbar: toolBarLoader.item
    readonly property var toolBar: toolBarLoader.item
    property var selectedComponent: Window.activeFocusItem
    property size kddockwidgets_min_size: Qt.size(340, 0)
    property bool controlPressed: false
    property bool shiftPressed: false
    property bool isOpen: true
    property bool isFocused: false
    property var parentWindow: null
    // The dock window that holds the editor (none when a test shows it alone).
    property var dockWindow: null
    property alias clipboard: clipboardAdapter
    property alias rubberBand: rubberBand
    readonly property var showHideBar: showHideBarLoader.item
    readonly property var stateModel: appState
    readonly property var visualState: vsModel
    readonly property var application: appModel
    readonly property var settings: applicationSettings
    readonly property var intercom: activeIntercom
    readonly property var mainWindow: parentWindow ? parentWindow : window
    readonly property var dragAdapter: window.dragBoard
    readonly property bool isMacPlatform: !!mainWindow.isMac

    readonly property var vm: editorViewModel
    readonly property int displayMode: vm ? vm.displayMode : 0
    readonly property var port: vm ? vm.activePort : null
    readonly property bool waitsForAnotherPort: !!vm && !!port && vm.requestedPortIndex > 0
                                                && vm.requestedPortIndex !== port.portIndex
    // A port answered without its page count has -1 of them until a fuller
    // answer gives it. Meanwhile the editor keeps the count it knew: another
    // port's first answer flashed the landing page, and the grid was built
    // again when the count came. The same while the editor changes over to
    // another port and has none for a moment.
    readonly property int portPageCount: port ? port.pageCount : -1
    property int knownPageCount: 0
    onPortPageCountChanged: if (portPageCount >= 0) knownPageCount = portPageCount
    readonly property int pageCount: portPageCount >= 0 ? portPageCount : knownPageCount
    // The active setup page while it is one of the shown port's. After
    // another port's answer the page of the port shown before stays active
    // until the new port's first page comes: its keys would be built for the
    // new port only to be built again a moment later.
    readonly property var shownPage: activePageOfPort()
    function activePageOfPort() {
        const page = vm ? vm.activeSetupPage : null
        const pages = vm && vm.activePort && page ? vm.activePort.setupPages : null
        const count = pages ? pages.count : 0
        for (let i = 0; i < count; ++i) {
            if (rows.at(pages, i) === page)
                return page
        }
        return null
    }
    // The page whose keys the grid draws, and the title above them. While
    // another port's or page's keys are on their way, the grid and the title
    // stay with the keys drawn before (which take no input meanwhile), for at
    // most keysWaitMs: an empty grid was drawn for a moment before the new
    // keys. Both follow the view model otherwise. They are set from the view
    // model's own state in one step, so that no frame has the new title over
    // the old keys or the other way round.
    property var drawnPage: null
    property string drawnTitle: ""
    property bool keysHeld: false
    property int keysWaitMs: 500
    function pageKeyCount(page) { return page && page.keyPanelKeys ? page.keyPanelKeys.count : 0 }
    function followViewModel() {
        const page = activePageOfPort()
        const holding = contentKind === "grid" && !!drawnPage && drawnPage !== page && pageKeyCount(drawnPage) > 0
                        && pageKeyCount(page) === 0
        if (holding && !keysWait.expired) {
            keysHeld = true
            if (!keysWait.running)
                keysWait.start()
            return
        }
        keysWait.stop()
        keysWait.expired = false
        keysHeld = false
        drawnPage = page
        drawnTitle = titleNow()
    }
    Timer {
        id: keysWait
        property bool expired: false
        interval: kpEditor.keysWaitMs
        onTriggered: { expired = true; kpEditor.followViewModel() }
    }
    // What the view model would have drawn now, as triggers of followViewModel.
    readonly property var pageToDraw: shownPage
    readonly property int keysToDraw: pageKeyCount(shownPage)
    readonly property string titleToDraw: titleNow()
    onPageToDrawChanged: followViewModel()
    onKeysToDrawChanged: followViewModel()
    onTitleToDrawChanged: followViewModel()
    readonly property int setupPageEntries: port ? port.setupPages.count : 0
    readonly property int keypanelType: vm ? vm.keypanelType : 0
    readonly property int formFactor: vm && vm.panelModeViewModel ? vm.panelModeViewModel.formFactor : 0
    readonly property bool unsupportedDevice: keypanelType >= 256 && keypanelType <= 259
    readonly property bool specialPort: displayMode === 0 && (keypanelType === 3 || (keypanelType >= 242 && keypanelType <= 249))
    readonly property bool barsShown: (displayMode === 0 || displayMode === 2) && pageCount > 0 && !unsupportedDevice && !specialPort
    readonly property var activeKeyPanel: vm ? vm.activeKeyPanel : null
    readonly property int effectiveAlphaLength: getEffectiveKeypanelAlphaLength(activeKeyPanel ? activeKeyPanel.deviceAlphaSize : 0)
    readonly property int applicationAlphaLength: application.applicationAlphaLength
    readonly property string title: drawnTitle
    function titleNow() {
        const shown = vm ? vm.activePort : null
        let text = qsTr("Keypanel Editor")
        if (shown && shown.portIndex > 0)
            text = Utility.getAlpha(shown.portDetail, application.applicationAlphaLength) + qsTr(" : Page ")
                   + (vm.activeSetupPage ? vm.activeSetupPage.setupPageIndex + 1 : 1)
        return text + ";" + editorNumber
    }
    // Which content the display mode selects.
    readonly property string contentKind: {
        if (displayMode === 2 && setupPageEntries > 1) return formFactor === 4 ? "beltpack" : "device"
        if (displayMode === 1 && setupPageEntries > 1) return "manager"
        if (displayMode === 0 && unsupportedDevice && pageCount > 0) return "unsupported"
        if (displayMode === 0 && pageCount > 0) return "grid"
        if (displayMode === 0) return "landing"
        return "none"
    }

    // Content whose keys take the keyboard (a trunk or TAV-4186 port's keys
    // lie under a layer that takes no input).
    readonly property bool showsKeys: !specialPort && (contentKind === "grid" || contentKind === "device" || contentKind === "beltpack")

    signal createNewKeypanel(int portNumber)
    signal selectAll()

    // F2 and the editor's dock give the keyboard to a key: the one that had
    // it last, else the first; to the editor itself while it shows no keys.
    function focusKey() {
        const content = contentLoader.item
        if (showsKeys && content && content.focusKey())
            return
        focusScope.forceActiveFocus()
        keysLetGo()
    }
    // The keyboard off the keys, onto the editor itself (the scope would
    // give it back to the key that had it).
    function keysLetGo() {
        const content = contentLoader.item
        if (content && content.activeFocus)
            content.focus = false
    }
    // A trunk or TAV-4186 port's keys are not edited from the keyboard either.
    onShowsKeysChanged: if (!showsKeys) keysLetGo()

    // The keypanel's own alpha size as an alpha format; sizes without one
    // (default, max, unknown) take the application's.
    function getEffectiveKeypanelAlphaLength(deviceAlphaSize) {
        switch (deviceAlphaSize) {
        case 1: return 0
        case 2: return 1
        case 3: return 2
        case 4: return intercom.isUnicodeSupported ? 3 : applicationAlphaLength
        default: return applicationAlphaLength
        }
    }
    function copySelection() {
        clipboardAdapter.clear()
        const selection = stateModel.portEditorKeyAssignmentSelectionModels
        if (selection.count > 1)
            clipboardAdapter.setKeyAssignmentResources(selection, stateModel.keyPanelKeyCopySelections, editorNumber)
        else if (selection.count === 1)
            clipboardAdapter.setKeyAssignmentResource(selection)
        if (toolBar) toolBar.tellClipboard(copyNote())
    }
    function paste() {
        const note = pasteNote()
        resourceSelectionActions.pasteCopiedResource(-1, clipboardAdapter.getKeyPanelKeys(), clipboardAdapter.getKeyAssignmentResources(), editorNumber)
        keyBlockSelectionActions.clearSelectedKeyBlocks(editorNumber)
        if (toolBar) toolBar.tellClipboard(note)
    }
    // What the clipboard holds, told beside the Copy button: a copy or a
    // paste leaves nothing else to see until the keys show their changes.
    function idCount(ids) { return ids.split(",").filter(function (id) { return id !== "" }).length }
    function copyNote() {
        const keys = idCount(clipboardAdapter.getKeyPanelKeys())
        const resources = idCount(clipboardAdapter.getKeyAssignmentResources())
        if (keys > 0)
            return keys === 1 ? qsTr("1 key copied") : qsTr("%1 keys copied").arg(keys)
        if (resources > 0)
            return resources === 1 ? qsTr("1 key assignment copied") : qsTr("%1 key assignments copied").arg(resources)
        return qsTr("Nothing selected to copy")
    }
    function pasteNote() {
        const keys = idCount(clipboardAdapter.getKeyPanelKeys())
        const resources = idCount(clipboardAdapter.getKeyAssignmentResources())
        if (keys === 0 && resources === 0)
            return qsTr("Nothing copied to paste")
        if (keys === 0 && stateModel.portEditorKeyAssignmentSelectionModels.count === 0)
            return qsTr("Select a key to paste on")
        if (keys > 0)
            return keys === 1 ? qsTr("Pasting 1 key") : qsTr("Pasting %1 keys").arg(keys)
        return qsTr("Pasting 1 key assignment")
    }
    function openHelp() { HelpPaths.openKeypanelEditorHelpFile() }

    QEntityRow { id: rows }
    QClipboard { id: clipboardAdapter }
    QSelection { id: selectionAdapter }
    Connections {
        target: kpEditor.application
        ignoreUnknownSignals: true
        function onIntercomConnectionStatusChanged() {
            if (kpEditor.application.intercomConnectionStatus === 0)
                clipboardAdapter.clear()
        }
    }
    onIsFocusedChanged: {
        if (!isFocused)
            return
        if (visualState.activeFocusKeypanelEditor !== editorNumber)
            appActions.setKeypanelActiveFocus(editorNumber)
        // While the editor waits for the port the user chose, the Properties
        // dock keeps that port: showing the one still drawn here would drop
        // its subscription and ask for the old port, until onPortChanged.
        if (port && port.portDetail && !waitsForAnotherPort)
            propertyEditorActions.setKeyAssignmentResourceSelectedObject(port.portDetail.id)
    }
    onPortChanged: if (isFocused && port && port.portDetail) propertyEditorActions.setKeyAssignmentResourceSelectedObject(port.portDetail.id)
    onSelectAll: if (contentLoader.item && contentLoader.item.selectAll) contentLoader.item.selectAll()

    FocusScope {
        id: focusScope
        objectName: "focusScope"
        anchors.fill: parent
        focus: true
        onActiveFocusChanged: {
            if (activeFocus) {
                appActions.setCurrentWidgetFocus(kpEditor.editorNumber)
            } else {
                // The release of a modifier held as the keyboard left (Ctrl+L
                // opens the port selector) goes elsewhere: held, the flag
                // would turn later clicks into Ctrl+clicks and keep the next
                // key the keyboard reaches from being selected.
                kpEditor.controlPressed = false
                kpEditor.shiftPressed = false
            }
        }

        Keys.onPressed: function (event) {
            const ctrl = (event.modifiers & Qt.ControlModifier) !== 0
            const shift = (event.modifiers & Qt.ShiftModifier) !== 0
            const alt = (event.modifiers & Qt.AltModifier) !== 0
            if (event.key === Qt.Key_Control) { kpEditor.controlPressed = true; return }
            if (event.key === Qt.Key_Shift) { kpEditor.shiftPressed = true; return }
            if (alt && event.key === Qt.Key_M) {
                // Floats and maximises the dock, and gives it back to its
                // place in the main window the next time.
                if (kpEditor.dockWindow)
                    kpEditor.dockWindow.toggleMaximized()
            } else if (ctrl && event.key === Qt.Key_F) {
                if (kpEditor.makeBars()) toolBar.setSearchFocus()
            } else if (ctrl && event.key === Qt.Key_A) {
                kpEditor.selectAll()
            } else if (ctrl && event.key === Qt.Key_C) {
                kpEditor.copySelection()
            } else if (event.key === Qt.Key_F1 || (kpEditor.isMacPlatform && ctrl && shift && event.key === Qt.Key_H)) {
                kpEditor.openHelp()
            } else if (ctrl && (event.key === Qt.Key_Delete || (kpEditor.isMacPlatform && event.key === Qt.Key_Backspace))) {
                if (kpEditor.makeBars()) toolBar.requestClear()
            } else if (event.key >= Qt.Key_F2 && event.key <= Qt.Key_F12) {
                Utility.HandleCommonKeyPressEvent(event, kpEditor.mainWindow)
            } else if ((event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) && !ctrl && !alt) {
                // A Tab that nothing in the editor took (the editor itself or
                // its status bar had the keyboard) goes to the keys: the first
                // one, with Backtab the last. Without keys it goes on along
                // the window's chain from where the keyboard is, not from the
                // window's first item.
                const forward = event.key === Qt.Key_Tab && !shift
                const content = contentLoader.item
                if (!(kpEditor.showsKeys && content && content.enterByKeyboard(forward))) {
                    const next = focusScope.Window.activeFocusItem.nextItemInFocusChain(forward)
                    if (next)
                        next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                }
            } else {
                return
            }
            event.accepted = true
        }
        Keys.onReleased: function (event) {
            if (event.key === Qt.Key_Control) kpEditor.controlPressed = false
            else if (event.key === Qt.Key_Shift) kpEditor.shiftPressed = false
        }

        // A click anywhere focuses the editor and passes on.
        MouseArea {
            anchors.fill: parent
            z: -2
            onPressed: function (mouse) { focusScope.forceActiveFocus(); mouse.accepted = false }
        }
        Rectangle { anchors.fill: parent; color: Style.windowBackgroundColor; z: -3 }

        Column {
            id: bars
            anchors { left: parent.left; right: parent.right; top: parent.top }
            visible: kpEditor.barsShown
            // Made after the editor's first picture, which shows neither
            // (the landing page has no bars); at once when a port's page or
            // a shortcut needs them first (see makeBars).
            Loader { id: toolBarLoader; width: parent.width }
            Loader { id: showHideBarLoader; width: parent.width }
        }

        Item {
            id: contentArea
            objectName: "contentArea"
            anchors { left: parent.left; right: parent.right; top: bars.visible ? bars.bottom : parent.top; bottom: statusBar.top }
            clip: true

            RubberBand {
                id: rubberBand
                objectName: "rubberBand"
                anchors.fill: parent
                enabled: (kpEditor.displayMode === 0 || kpEditor.displayMode === 2) && kpEditor.pageCount > 0 && !kpEditor.unsupportedDevice
                viewMode: kpEditor.displayMode
                listenCollideItem: kpEditor.displayMode === 0 && contentLoader.item ? contentLoader.item.listenKeyCollideItem : null
                talkCollideItem: kpEditor.displayMode === 0 && contentLoader.item ? contentLoader.item.talkKeyCollideItem : null
                keyCollideItem: kpEditor.displayMode === 2 && contentLoader.item ? contentLoader.item.keyCollideItem : null
            }
            // Content that takes the editor's width (the setup page manager,
            // the landing page, the unsupported text) never scrolls across.
            readonly property bool fillsWidth: kpEditor.contentKind !== "grid" && kpEditor.contentKind !== "device"
                                               && kpEditor.contentKind !== "beltpack"
            readonly property real neededWidth: contentLoader.item && !fillsWidth ? contentLoader.item.implicitWidth : 0
            readonly property real neededHeight: contentLoader.item ? contentLoader.item.implicitHeight : 0
            readonly property int barThickness: 12
            // Each bar takes room from the other's direction, so either may
            // be needed only because the other one shows.
            readonly property bool verticalNeeded: neededHeight > height
                                                   || (neededWidth > width && neededHeight > height - barThickness)
            readonly property bool horizontalNeeded: neededWidth > width
                                                     || (neededHeight > height && neededWidth > width - barThickness)
            // One step of a bar, kept between 0 and 1 - its size.
            function stepBar(bar, fraction) {
                bar.position = Math.max(0, Math.min(1 - bar.size, bar.position + fraction))
            }

            component EditorScrollBar: ScrollBar {
                id: bar
                readonly property bool needed: policy === ScrollBar.AlwaysOn
                contentItem: Rectangle {
                    implicitWidth: contentArea.barThickness - 4
                    implicitHeight: contentArea.barThickness - 4
                    radius: 4
                    color: !bar.needed ? "transparent" : (bar.hovered || bar.pressed ? Style.selectionColor : Style.scrollbarColor)
                }
                background: Rectangle {
                    color: bar.needed ? Style.scrollbarBackgroundColor : "transparent"
                    border.width: bar.needed ? 1 : 0
                    border.color: Style.scrollbarBorderColor
                }
            }

            // Over the keys and the bars alike. A mouse has one wheel: while the
            // content is only too wide, it moves the content across. Sideways
            // events (touch pad, tilt wheel, Shift with the wheel) move the
            // horizontal bar.
            WheelHandler {
                onWheel: function (event) {
                    const shift = (event.modifiers & Qt.ShiftModifier) !== 0
                    const dy = shift ? 0 : event.angleDelta.y
                    const dx = shift ? (event.angleDelta.x !== 0 ? event.angleDelta.x : event.angleDelta.y) : event.angleDelta.x
                    if (dy !== 0 && contentArea.verticalNeeded)
                        contentArea.stepBar(vbar, dy < 0 ? 0.025 : -0.025)
                    else if (dy !== 0 && contentArea.horizontalNeeded)
                        contentArea.stepBar(hbar, dy < 0 ? 0.025 : -0.025)
                    if (dx !== 0 && contentArea.horizontalNeeded)
                        contentArea.stepBar(hbar, dx < 0 ? 0.005 : -0.005)
                }
            }
            Flickable {
                id: flick
                objectName: "contentViewport"
                anchors {
                    fill: parent
                    rightMargin: contentArea.verticalNeeded ? contentArea.barThickness : 0
                    bottomMargin: contentArea.horizontalNeeded ? contentArea.barThickness : 0
                }
                clip: true
                interactive: false
                contentWidth: contentArea.fillsWidth ? width : (contentLoader.item ? contentLoader.item.width : 0)
                contentHeight: contentLoader.item ? Math.max(contentLoader.item.height, 0) : 0
                // Beside the content, not over its last row and column.
                ScrollBar.vertical: EditorScrollBar {
                    id: vbar
                    objectName: "verticalScrollBar"
                    parent: contentArea
                    anchors { top: flick.top; bottom: flick.bottom; left: flick.right }
                    width: contentArea.barThickness
                    policy: contentArea.verticalNeeded ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }
                ScrollBar.horizontal: EditorScrollBar {
                    id: hbar
                    objectName: "horizontalScrollBar"
                    parent: contentArea
                    anchors { left: flick.left; right: flick.right; top: flick.bottom }
                    height: contentArea.barThickness
                    policy: contentArea.horizontalNeeded ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }
                Loader {
                    id: contentLoader
                    objectName: "contentLoader"
                }
            }
            // A trunk or TAV-4186 port: nothing of it can be edited.
            Rectangle {
                objectName: "specialPortOverlay"
                visible: kpEditor.specialPort && kpEditor.contentKind === "grid"
                anchors.fill: parent
                color: Qt.rgba(0, 0, 0, 0.8)
                MouseArea { anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.AllButtons }
                Column {
                    anchors.centerIn: parent
                    spacing: 12
                    Text { anchors.horizontalCenter: parent.horizontalCenter; text: "\u26a0"; font.pixelSize: 48; color: Style.removeColor }
                    Text {
                        width: 384
                        wrapMode: Text.WordWrap
                        horizontalAlignment: Text.AlignHCenter
                        font: Fonts.keypanelEditorSpecialPortText
                        color: Style.textColor.highlighted
                        text: kpEditor.keypanelType === 3
                              ? qsTr("This port is configured for use as a trunk to remote intercoms. Keypanel Editing is not available.")
                              : qsTr("This is a TAV-4186 Port. Keypanel Editing is not available.")
                    }
                }
            }
        }

        KPStatusBar {
            id: statusBar
            objectName: "kpStatusBar"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            viewModel: kpEditor.vm
            specialPort: kpEditor.specialPort
            unsupportedDevice: kpEditor.unsupportedDevice
        }
        Shortcut {
            context: Qt.ApplicationShortcut
            sequence: "Ctrl+L"
            enabled: focusScope.activeFocus
            onActivated: statusBar.openPortSelectorWindow()
        }
        Shortcut {
            context: Qt.WindowShortcut
            sequence: "Ctrl+P"
            enabled: focusScope.activeFocus
            onActivated: {
                if (!kpEditor.vm) return
                if (kpEditor.displayMode === 1) portEditorActions.openKeypanelEditorView(kpEditor.vm.widgetId)
                else portEditorActions.openSetupPageView(kpEditor.vm.widgetId)
            }
        }
    }

    // The key grid, the device views and the page manager are documents of
    // their own, loaded by address: the editor's first picture (the landing
    // page) makes none of them. The key grid is compiled after the
    // window's first frame (EditorDocuments.qml), so a port's keys cost their creation
    // alone; the others are compiled when first shown.
    readonly property var contentDocuments: ({
        "grid": Qt.resolvedUrl("KPLiveData.qml"),
        "device": Qt.resolvedUrl("DeviceView.qml"),
        "beltpack": Qt.resolvedUrl("DeviceViewBeltPack.qml"),
        "manager": Qt.resolvedUrl("SetupPageManager.qml")
    })
    function contentProperties(kind) {
        const common = {
            "editor": kpEditor,
            "viewModel": Qt.binding(function () { return kpEditor.vm }),
            "keyPanelAlphaSize": Qt.binding(function () { return kpEditor.effectiveAlphaLength }),
            "isLeaveListenActiveSupported": Qt.binding(function () { return kpEditor.intercom.isLeaveListenActiveSupported }),
            "keyLabelsEnabled": Qt.binding(function () { return !!kpEditor.port && kpEditor.port.keyLabelsEnabled }),
            "showHideBar": Qt.binding(function () { return kpEditor.showHideBar }),
            "viewport": flick,
            "verticalScrollBar": vbar,
            "horizontalScrollBar": hbar
        }
        const device = {
            "widgetId": Qt.binding(function () { return kpEditor.editorNumber }),
            "deviceViewRubberband": rubberBand,
            "kpEditorHeight": Qt.binding(function () { return focusScope.height })
        }
        switch (kind) {
        case "grid":
            return Object.assign(common, {
                "objectName": "kpLiveData",
                "keyModel": Qt.binding(function () { return kpEditor.drawnPage ? kpEditor.drawnPage.keyPanelKeys : null }),
                "keysHeld": Qt.binding(function () { return kpEditor.keysHeld }),
                "assignedKeyPanelIndex": Qt.binding(function () { return kpEditor.drawnPage ? kpEditor.drawnPage.assignedKeypanelIndex : -1 }),
                "inputAlphasEnabled": Qt.binding(function () { return kpEditor.intercom.isInputAlphaEnabled }),
                "inputAlphas": Qt.binding(function () { return kpEditor.stateModel.inputAlphaResources }),
                "effectiveKeyPanelType": Qt.binding(function () {
                    return kpEditor.activeKeyPanel && kpEditor.activeKeyPanel.effectiveKeyPanel ? kpEditor.activeKeyPanel.effectiveKeyPanel.panelType : 0
                }),
                "liveDataRubberband": rubberBand,
                "currentWidgetId": Qt.binding(function () { return kpEditor.editorNumber })
            })
        case "device":
            return Object.assign(common, device, {
                "objectName": "deviceView",
                "width": Qt.binding(function () { return Math.max(this.implicitWidth, flick.width) })
            })
        case "beltpack":
            return Object.assign(common, device, {
                "objectName": "deviceViewBeltPack",
                "allKeys": Qt.binding(function () {
                    return kpEditor.vm && kpEditor.vm.panelModeViewModel ? kpEditor.vm.panelModeViewModel.allKeyPanelKeys : null
                })
            })
        case "manager":
            return {
                "objectName": "setupPageManager",
                "width": Qt.binding(function () { return flick.width }),
                "portModel": Qt.binding(function () { return kpEditor.port })
            }
        }
        return {}
    }
    function showContent() {
        const kind = contentKind
        const document = contentDocuments[kind]
        if (document) {
            contentLoader.setSource(document, contentProperties(kind))
            return
        }
        contentLoader.source = ""
        contentLoader.sourceComponent = kind === "unsupported" ? unsupportedComponent
                                      : kind === "landing" ? landingComponent : null
    }
    onContentKindChanged: { followViewModel(); showContent() }

    // Makes the bars if they are not there yet. Whether the bars are there.
    function makeBars() {
        if (toolBarLoader.source.toString() !== "")
            return !!toolBarLoader.item && !!showHideBarLoader.item
        toolBarLoader.setSource(Qt.resolvedUrl("KPToolBar.qml"), {
            "objectName": "kpToolBar",
            "viewModel": Qt.binding(function () { return kpEditor.vm }),
            "editor": kpEditor,
            "effectiveKeyPanelAlphaSize": Qt.binding(function () { return kpEditor.effectiveAlphaLength })
        })
        showHideBarLoader.setSource(Qt.resolvedUrl("KPShowHideBar.qml"), {
            "objectName": "kpShowHideBar",
            "showDevicePreviewOption": Qt.binding(function () { return kpEditor.displayMode === 2 }),
            "showCompactOption": Qt.binding(function () { return kpEditor.displayMode === 0 }),
            "showActivityLightsOption": Qt.binding(function () { return kpEditor.displayMode === 0 }),
            "showListenKeysOption": Qt.binding(function () { return kpEditor.displayMode === 0 }),
            "showTalkKeysOption": Qt.binding(function () { return kpEditor.displayMode === 0 }),
            "showTalkLayersOption": Qt.binding(function () { return kpEditor.displayMode === 0 }),
            "showOptionsOption": Qt.binding(function () { return kpEditor.displayMode === 0 }),
            "labelsEnabled": Qt.binding(function () { return !!kpEditor.port && kpEditor.port.keyLabelsEnabled })
        })
        return !!toolBarLoader.item && !!showHideBarLoader.item
    }
    onBarsShownChanged: if (barsShown) makeBars()
    Component.onCompleted: {
        followViewModel()
        if (barsShown || contentKind !== "landing")
            makeBars()
        showContent()
        barsTimer.start()
    }
    Connections {
        target: contentLoader.item
        ignoreUnknownSignals: true
        function onCreateNewKeypanel(portNumber) { kpEditor.createNewKeypanel(portNumber) }
        function onFocusKeySearch() { if (kpEditor.makeBars()) toolBar.setSearchFocus() }
        function onOpenPortSelector() { statusBar.openPortSelectorWindow() }
        function onCloseButtonClicked() { portEditorActions.openKeypanelEditorView(kpEditor.vm.widgetId) }
        function onSetupPageRequest(pageIndex, portIndex) {
            portEditorActions.setActiveSetupPage(portIndex, pageIndex, kpEditor.vm.widgetId)
            portEditorActions.openKeypanelEditorView(kpEditor.vm.widgetId)
        }
    }

    // The bars come after the editor's first picture.
    Timer {
        id: barsTimer
        interval: 0
        onTriggered: kpEditor.makeBars()
    }
    Component {
        id: unsupportedComponent
        Item {
            width: flick.width; height: flick.height
            Text {
                anchors { fill: parent; margins: 20 }
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                text: qsTr("Editing key assignments for this port is not supported.")
                font: Fonts.large
                color: Style.textColor.lessImportant
            }
        }
    }
    Component {
        id: landingComponent
        Item {
            objectName: "landingPage"
            width: flick.width; height: flick.height
            Column {
                anchors.centerIn: parent
                spacing: 12
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 160; height: 100; radius: 8
                    color: "transparent"; border.width: 2; border.color: Style.defaultControlColor
                    Text { anchors.centerIn: parent; text: "\u2328"; font.pixelSize: 48; color: Style.textColor.lessImportant }
                }
                Text { text: qsTr("Drop a port here or choose one below"); font: Fonts.medium; color: Style.textColor.lessImportant }
            }
            DropArea {
                anchors.fill: parent
                onDropped: function (drop) {
                    drop.accept()
                    const adapter = kpEditor.dragAdapter
                    if (adapter.getRole() === 0 && adapter.getMatrixIndex() === 0) {
                        portEditorActions.portRequest(adapter.getPortIndex(), kpEditor.editorNumber)
                        focusScope.forceActiveFocus()
                    }
                }
            }
        }
    }
}
