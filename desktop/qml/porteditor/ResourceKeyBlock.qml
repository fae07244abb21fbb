import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"
import "qrc:/qml/scripts/utility.js" as Utility

// The key block of the list editors: one resource (a member, an IFB's port,
// a relay, or the empty block that adds a member). It changes nothing itself:
// the hosting list editor turns its signals into its own actions. Going to
// the resource reaches the other editors directly.
KeyBlock {
    id: block
    // What the hosts must say: the resource, its alpha format, which searches
    // may open, what may be pasted here, what the searches offer and whether
    // they search as for a talk key. A default would hide a host that says
    // nothing (its paste taking nothing, its names at the wrong length).
    required property var model
    required property int alphaLength
    required property bool allowQuickEdit
    required property bool allowAdvanceSearch
    property bool isAddMembershipKeyBlock: false
    property bool showColors: true
    property bool showAssignmentInfo: true
    property bool useInputAlphaText: false
    property string inputAlphaText: ""
    property bool useInternalSelection: true
    property bool isSelectable: true
    property bool isCopyEnabled: true
    readonly property bool isAdvancedSearchOpen: advancedLoader.status === Loader.Ready
    property int effectiveWidgetId: -1
    required property var allowedRoles
    required property bool showP2P
    required property bool showPL
    required property bool showIFB
    required property bool showIFB_SL
    required property bool showSL
    required property bool showRY
    required property bool showISO
    required property bool showUR
    required property bool showSPCL
    required property bool showRemote
    required property bool showNull
    required property bool isTalkKeyType
    // The index of the list delegate that holds the block, for the drag.
    property int sourceLevel: 0
    // The members of the list an add block adds to: its searches leave them out.
    property var memberModel: null
    // The clipboard adapter of the hosting editor.
    property var clipboard: null

    readonly property var visualState: vsModel
    readonly property var mainWindow: window
    readonly property var dragAdapter: window.dragBoard
    readonly property int role: model ? model.role : -1
    readonly property int number: model ? model.keyAssignmentIndex : 0
    readonly property int matrixIndex: model && model.matrixResource ? model.matrixResource.matrixIndex : 0
    readonly property bool goToEnabled: !!model && matrixIndex === 0 && [0, 1, 2, 3, 14].indexOf(role) >= 0
    // A local resource of an allowed role, or the null special function;
    // asked when needed, since the clipboard notifies no binding.
    function canPaste() {
        return !!clipboard && clipboard.hasKeyAssignmentResource() && clipboard.getMatrixIndex() === 0
               && (allowedRoles.indexOf(clipboard.getRole()) >= 0 || (clipboard.getRole() === 6 && clipboard.getPortIndex() === 1))
    }

    signal assignmentChanged(var modelId)
    signal mouseClicked(var modelId)
    signal rightMouseClicked(var modelId)
    signal clearAssignment(var modelId)
    signal openKeypanelEditor(int portIndex)

    keyAssignmentId: model ? model.id : null
    backgroundColor: showColors && model && model.backgroundColor !== "" ? model.backgroundColor : Style.keyDefaultBackgroundColor
    textColor: showColors && model && model.textColor !== "" ? model.textColor : Style.textColor.normal
    keyText: useInputAlphaText ? inputAlphaText : Utility.getAlpha(model, alphaLength)
    infoText: showAssignmentInfo && role !== 6 ? Utility.getInfoText(model) : ""
    isAssignmentTextVisible: showAssignmentInfo
    hotspotRaised: showAssignmentInfo
    remoteAssignment: matrixIndex !== 0
    matrixNameText: model && model.matrixResource ? Utility.getAlpha(model.matrixResource, alphaLength) : ""
    assigned: !!model && !(role === 6 && (number === 1 || number === 8))
    changed: false
    selected: false
    // A plain drag moves, with Ctrl it copies; the block takes no drops.
    dragEnabled: assigned
    dragKeys: [Utility.resourceTypeToString(role)]
    dragProposedAction: (lastModifiers & Qt.ControlModifier) !== 0 ? Qt.CopyAction : Qt.MoveAction
    onDragStarted: {
        if (!model)
            return
        dragAdapter.clear()
        dragAdapter.setKeyAssignmentResource(keyAssignmentId, 0, effectiveWidgetId, true, sourceLevel, role, matrixIndex, number)
    }

    onClicked: {
        forceActiveFocus(Qt.MouseFocusReason)
        if (!isSelectable)
            return
        if (useInternalSelection)
            selected = !selected
        mouseClicked(keyAssignmentId)
    }
    onHotspotClicked: {
        forceActiveFocus(Qt.MouseFocusReason)
        if (isSelectable)
            mouseClicked(keyAssignmentId)
        if ((lastModifiers & Qt.AltModifier) !== 0) {
            openAdvancedSearch()
        } else if (allowAdvanceSearch) {
            prepareQuickAssign()
            quickAssignLater.restart()
        } else {
            openQuickAssign()
        }
    }
    // A click on the name opens the quick search only once it is no double
    // click: the quick field would take the second press, and the advanced
    // search that the double click asks for would never open. The search is
    // made at once, so that what is typed meanwhile is kept for its field.
    Timer { id: quickAssignLater; interval: Qt.styleHints.mouseDoubleClickInterval; onTriggered: block.openQuickAssign() }
    onDoubleClicked: {
        quickAssignLater.stop()
        if (quickLoader.item && !quickLoader.item.opened)
            quickLoader.source = ""
        openAdvancedSearch()
    }
    onRightClicked: {
        menuLoader.active = true
        rightMouseClicked(keyAssignmentId)
    }

    function copy() {
        if (!clipboard || !model)
            return
        clipboard.clear()
        clipboard.setKeyAssignmentResourceWithIndex(model.id, number, role, matrixIndex)
    }
    function paste() {
        if (canPaste())
            assignmentChanged(clipboard.getKeyAssignmentResource())
    }
    function goToResource() {
        if (!goToEnabled)
            return
        switch (Utility.getRole(model)) {
        case "PL": partyLineEditorActions.viewPartyLine(number, 2); mainWindow.setPLFocus(); break
        case "IFB": ifbEditorActions.viewIFB(number, 3); mainWindow.setIFBFocus(); break
        case "IL": ifbSpecialListEditorActions.viewIFBSpecialList(number, 4); mainWindow.setIFBSLFocus(); break
        case "SL": specialListEditorActions.viewSpecialList(number, 5); mainWindow.setSLFocus(); break
        // A port goes to the keypanel editor that last had the focus.
        default: portEditorActions.portRequest(number, visualState.activeFocusKeypanelEditor); break
        }
    }
    function openInNewEditor() {
        if (role === 0 && goToEnabled && !mainWindow.kpsHidden)
            openKeypanelEditor(number)
        else if (role !== 0)
            goToResource()
    }
    // What the searches may offer, as the search documents take it.
    function roleFilters() {
        return { "showP2P": showP2P, "showPL": showPL, "showIFB": showIFB, "showIFB_SL": showIFB_SL, "showSL": showSL,
                 "showRY": showRY, "showISO": showISO, "showUR": showUR, "showSPCL": showSPCL, "showNull": showNull }
    }
    // The list editors' search documents, made only when opened.
    function openQuickAssign() {
        if (!allowQuickEdit)
            return
        prepareQuickAssign()
        if (quickLoader.item)
            quickLoader.item.open()
    }
    // The quick search made, not yet opened.
    function prepareQuickAssign() {
        if (!allowQuickEdit || quickLoader.item)
            return
        quickLoader.setSource("qrc:/qml/listeditors/ResourceQuickSearch.qml", Object.assign(roleFilters(), {
            "keyAssignmentResource": model, "keyAssignmentId": keyAssignmentId, "finalAlphaLength": alphaLength,
            "isTalkKey": isTalkKeyType, "useInputAlpha": !isTalkKeyType, "width": width, "y": hotspotItem.parent.y,
            "excludedMembers": memberModel, "takerName": isAddMembershipKeyBlock ? qsTr("this list") : qsTr("this block") }))
    }
    function openAdvancedSearch() {
        if (!allowAdvanceSearch)
            return
        if (advancedLoader.item) {
            advancedLoader.item.open()
            return
        }
        advancedLoader.setSource(isAddMembershipKeyBlock ? "qrc:/qml/listeditors/MembersAdvancedSearchDialog.qml"
                                                         : "qrc:/qml/listeditors/ResourceAdvancedSearchDialog.qml", Object.assign(roleFilters(), {
            "portViewModelId": String(effectiveWidgetId), "keyIndex": 0, "keyLevel": 0, "keyAssignmentId": keyAssignmentId,
            "isTalkKey": isTalkKeyType, "parentKeyBlock": block, "finalAlphaLength": alphaLength, "showRemote": showRemote,
            "showFilterMenu": isAddMembershipKeyBlock && showRemote && showP2P && showPL, "excludedMembers": memberModel }))
    }

    Keys.onPressed: function (event) {
        const ctrl = (event.modifiers & Qt.ControlModifier) !== 0
        const shift = (event.modifiers & Qt.ShiftModifier) !== 0
        const alt = (event.modifiers & Qt.AltModifier) !== 0
        const mac = isMacPlatform
        // While the quick search is about to open, what is typed is kept for
        // it, and Escape calls it off.
        const pending = quickLoader.item && !quickLoader.item.opened ? quickLoader.item : null
        if (pending && pending.keepTypedAhead(event)) {
            event.accepted = true
            return
        }
        if (pending && event.key === Qt.Key_Escape) {
            quickAssignLater.stop()
            quickLoader.source = ""
            event.accepted = true
            return
        }
        if ((event.key === Qt.Key_Delete || (mac && event.key === Qt.Key_Backspace)) && !ctrl) clearAssignment(keyAssignmentId)
        else if (ctrl && event.key === Qt.Key_V) paste()
        else if (ctrl && event.key === Qt.Key_C) copy()
        else if (ctrl && event.key === Qt.Key_G) { if (shift) openInNewEditor(); else goToResource() }
        else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) { if (alt) openAdvancedSearch(); else openQuickAssign() }
        else return
        event.accepted = true
    }

    Loader {
        id: quickLoader
        onLoaded: {
            const q = item
            q.quickEdit.connect(function (modelId) { block.assignmentChanged(modelId) })
            q.clearAssignment.connect(function () { block.clearAssignment(block.keyAssignmentId) })
            q.openAdvancedSearch.connect(function () { block.openAdvancedSearch() })
            q.closed.connect(function () {
                const giveFocus = q.restoreParentItemFocus
                Qt.callLater(function () { quickLoader.source = "" })
                if (giveFocus)
                    block.forceActiveFocus(Qt.PopupFocusReason)
            })
        }
    }
    Loader {
        id: advancedLoader
        onLoaded: {
            const d = item
            d.advancedEdit.connect(function (modelId) { block.assignmentChanged(modelId) })
            d.closed.connect(function () { Qt.callLater(function () { advancedLoader.source = "" }) })
            d.open()
        }
    }
    Loader {
        id: menuLoader
        active: false
        sourceComponent: MenuPopup {
            width: 320
            ContextMenuItem { text: qsTr("Quick Assign"); enabled: block.allowQuickEdit; shortcutText: Qt.platform.os === "windows" ? qsTr("Enter") : qsTr("Return"); onTriggered: block.openQuickAssign() }
            ContextMenuItem { text: qsTr("Advanced Edit"); enabled: block.allowAdvanceSearch; shortcutText: block.isMacPlatform ? "\u2325 + Return" : qsTr("Alt+Enter"); onTriggered: block.openAdvancedSearch() }
            MenuSeparator {}
            ContextMenuItem { text: qsTr("Copy"); enabled: block.isCopyEnabled; shortcutText: block.isMacPlatform ? "\u2318C" : qsTr("Ctrl+C"); onTriggered: block.copy() }
            ContextMenuItem { text: qsTr("Paste"); enabled: block.canPaste(); shortcutText: block.isMacPlatform ? "\u2318V" : qsTr("Ctrl+V"); onTriggered: block.paste() }
            ContextMenuItem { text: qsTr("Clear"); textColor: Style.textColor.warning; enabled: block.assigned; shortcutText: block.isMacPlatform ? "\u2326" : qsTr("Del")
                              onTriggered: block.clearAssignment(block.keyAssignmentId) }
            MenuSeparator {}
            ContextMenuItem { text: qsTr("Go to") + " " + block.keyText; enabled: block.goToEnabled; shortcutText: block.isMacPlatform ? "\u2318G" : qsTr("Ctrl+G"); onTriggered: block.goToResource() }
            ContextMenuItem {
                visible: block.role === 0
                text: qsTr("Open") + " " + block.keyText + " " + qsTr("in new editor")
                enabled: block.goToEnabled && !block.mainWindow.kpsHidden
                shortcutText: block.isMacPlatform ? "\u2318+Shift+G" : qsTr("Ctrl+Shift+G")
                onTriggered: block.openInNewEditor()
            }
            onClosed: Qt.callLater(function () { menuLoader.active = false })
            Component.onCompleted: popup()
        }
    }
}
