import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"
import "qrc:/qml/scripts/utility.js" as Utility

// What the listen and talk blocks of the port editor share: selection
// gestures, keys, quick assign, advanced search, the context menu, drag and
// drop and the rubber band's calls. Every change leaves through the actions.
KeyBlock {
    id: block

    // The KeyAssignment shown and the key it belongs to.
    property var assignment: null
    property var keyPanelKey: null
    readonly property var resource: assignment ? assignment.keyAssignmentResource : null
    property bool isTalk: false
    property int level: 0
    property int alphaLength: 0
    property int effectiveKeyPanelType: 0
    property int effectiveWidgetId: -1
    property int keyIndex: 0
    property bool isLeaveListenActiveSupported: false
    property bool keyInspectorQSActive: false
    property bool colorsShown: true
    property bool assignmentInfoShown: true
    // The key's activity on this side (for the menu's last item).
    property bool keyActive: false
    // Role of the key's top talk level (talk level 0 only), else -1.
    property int parentRole: -1
    // True in the device view: the menu offers the key inspector.
    property bool deviceView: false
    // The host keeps the anchor of keyboard range selection
    // (arrowSelectionStatingPos) and may offer navigate(block, direction)
    // and ensureVisible(block).
    property var host: null
    // The editor root (controlPressed, shiftPressed), its clipboard adapter
    // and its rubber band.
    property var editor: null
    property var clipboard: editor && editor.clipboard ? editor.clipboard : null
    property var rubberBand: null

    readonly property var stateModel: appState
    readonly property var visualState: vsModel
    readonly property var mainWindow: window
    readonly property var dragAdapter: window.dragBoard
    readonly property int role: resource ? resource.role : -1
    readonly property int number: resource ? resource.keyAssignmentIndex : 0
    readonly property int matrixIndex: resource && resource.matrixResource ? resource.matrixResource.matrixIndex : 0
    readonly property bool isNullAssignment: role === 6 && number === 1
    readonly property bool goToEnabled: !!resource && matrixIndex === 0 && [0, 1, 2, 3, 14].indexOf(role) >= 0
    readonly property bool clearEnabled: isTalk ? assigned : Utility.listenKeyClearState(number, role)
    readonly property string roleKey: Utility.resourceTypeToString(role)
    readonly property var advancedSearchDialog: advancedLoader.item

    signal rightSelectionPressed()
    signal leftSelectionPressed()
    signal upSelectionPressed()
    signal downSelectionPressed()
    signal focusKeySearch()
    signal openPortSelector()
    signal keyInspectorInvoked()
    signal blockClicked()
    signal openKeypanelEditor(int portIndex)

    keyAssignmentId: assignment ? assignment.id : null
    backgroundColor: colorsShown && resource && resource.backgroundColor !== "" ? resource.backgroundColor : Style.keyDefaultBackgroundColor
    textColor: colorsShown && resource && resource.textColor !== "" ? resource.textColor : Style.textColor.normal
    keyText: Utility.getAlpha(resource, alphaLength)
    infoText: assignmentInfoShown && role !== 6 ? Utility.getInfoText(resource) : ""
    isAssignmentTextVisible: assignmentInfoShown
    remoteAssignment: matrixIndex !== 0
    matrixNameText: resource && resource.matrixResource ? Utility.getAlpha(resource.matrixResource, alphaLength) : ""
    assigned: !!resource && !(role === 6 && (number === 1 || (isTalk && number === 8)))
    changed: !!assignment && assignment.assignmentChanged
    selected: !!assignment && assignment.isSelected
    // A plain drag moves, with Ctrl it copies; the drop areas filter on the
    // resource's role text.
    dragEnabled: assigned && rubberIdle()
    dragKeys: [roleKey]
    dragProposedAction: ctrlHeld() ? Qt.CopyAction : Qt.MoveAction
    dragMultiple: selected && stateModel.portEditorKeyAssignmentSelectionModels.count > 0
                  && stateModel.keyPanelKeyCopySelections.count > 0
    onDragStarted: startDrag()
    // The key grid keeps its blocks over a page or port change: what a block
    // opened for the assignment before is not left open over the next one.
    onAssignmentChanged: {
        advancedLoader.active = false
        menuLoader.active = false
        keyInspectorQSActive = false
    }

    // The host gives the keyboard back to the block that had it last (F2).
    onActiveFocusChanged: if (activeFocus && host) host.keyboardBlock = block

    function ctrlHeld() { return (lastModifiers & Qt.ControlModifier) !== 0 || (!!editor && !!editor.controlPressed) }
    function shiftHeld() { return (lastModifiers & Qt.ShiftModifier) !== 0 || (!!editor && !!editor.shiftPressed) }
    function rubberIdle() { return !rubberBand || (!rubberBand.active && rubberBand.isDebounced) }
    function setAnchor(value) { if (host) host.arrowSelectionStatingPos = value }
    function anchor() { return host ? host.arrowSelectionStatingPos : -1 }

    // Press: an unselected block pressed without modifiers starts a fresh
    // selection, so that a drag from here carries this block alone.
    onPressed: {
        if (rubberIdle() && !selected && !shiftHeld() && !ctrlHeld())
            keyBlockSelectionActions.clearSelectedKeyBlocks(effectiveWidgetId)
    }
    onClicked: {
        if (!rubberIdle())
            return
        blockClicked()
        if (shiftHeld()) {
            keyBlockSelectionActions.selectRangeKeyBlocks(effectiveWidgetId, keyIndex)
            return
        }
        forceActiveFocus(Qt.MouseFocusReason)
        if (selected && ctrlHeld()) {
            keyBlockSelectionActions.removeMultiSelectedKeyBlock(effectiveWidgetId, keyIndex)
        } else if (selected) {
            keyBlockSelectionActions.clearSelectedKeyBlocks(effectiveWidgetId)
            setAnchor(-1)
        } else if (ctrlHeld()) {
            keyBlockSelectionActions.addMultiSelectedKeyBlock(effectiveWidgetId, keyIndex)
            setAnchor(keyIndex)
        } else {
            selectAlone()
        }
    }
    onRightClicked: {
        if (!rubberIdle())
            return
        if (!selected)
            selectAlone()
        menuLoader.active = true
    }
    onDoubleClicked: if (rubberIdle()) openAdvancedSearch()
    onHotspotClicked: {
        if (!rubberIdle())
            return
        if ((lastModifiers & Qt.AltModifier) !== 0) {
            openAdvancedSearch()
            return
        }
        forceActiveFocus(Qt.MouseFocusReason)
        openQuickAssign()
    }

    function openQuickAssign() {
        if (keyInspectorKey)
            keyInspectorQSActive = true
        else if (keyAssignmentId)
            portEditorActions.openQuickEdit(keyAssignmentId, true)
    }
    function closeQuickAssign() {
        if (keyInspectorKey)
            keyInspectorQSActive = false
        else if (keyAssignmentId)
            portEditorActions.openQuickEdit(keyAssignmentId, false)
    }
    function openAdvancedSearch() {
        if (advancedLoader.item)
            advancedLoader.item.open()
        else
            advancedLoader.active = true
    }
    // This block alone selected, as a plain click selects it.
    function selectAlone() {
        keyBlockSelectionActions.clearSelectedKeyBlocks(effectiveWidgetId)
        keyBlockSelectionActions.addSelectedKeyBlock(effectiveWidgetId, keyAssignmentId, keyIndex)
        setAnchor(keyIndex)
    }
    // Focus that came by keyboard brings the block into view and makes it
    // the selected one, as an arrow moves the selection in a table: the key
    // framed is the key that Ctrl+C copies and the tool bar acts on. Nothing
    // opens (Return opens quick assign), so a stray key changes no name.
    // Ctrl or Shift held (range selection moves the focus too) leaves the
    // selection as it is.
    function focusByKeyboard() {
        forceActiveFocus(Qt.TabFocusReason)
        if (!(editor && (editor.controlPressed || editor.shiftPressed)) && keyAssignmentId)
            selectAlone()
        Qt.callLater(function () {
            if (host)
                host.ensureVisible(block)
        })
    }
    function navigate(direction) {
        if (host && host.navigate)
            host.navigate(block, direction)
    }

    function rubberSelectKeyBlock() {
        keyBlockSelectionActions.addMultiSelectedKeyBlock(effectiveWidgetId, keyIndex)
        forceActiveFocus(Qt.OtherFocusReason)
        if (anchor() === -1)
            setAnchor(keyIndex)
    }
    function rubberRemoveKeyBlock() {
        keyBlockSelectionActions.removeMultiSelectedKeyBlock(effectiveWidgetId, keyIndex)
    }

    function copySelection() {
        if (!clipboard)
            return
        const selection = stateModel.portEditorKeyAssignmentSelectionModels
        clipboard.clear()
        if (selection.count > 1)
            clipboard.setKeyAssignmentResources(selection, stateModel.keyPanelKeyCopySelections, effectiveWidgetId)
        else if (selection.count === 1 && isTalk && resource)
            clipboard.setKeyAssignmentResourceWithIndex(resource.id, number, role, matrixIndex)
        else if (selection.count === 1)
            clipboard.setKeyAssignmentResource(selection)
    }
    function paste() {
        resourceSelectionActions.pasteCopiedResource(keyIndex, clipboard ? clipboard.getKeyPanelKeys() : "",
                                                     clipboard ? clipboard.getKeyAssignmentResources() : "", effectiveWidgetId)
        keyBlockSelectionActions.clearSelectedKeyBlocks(effectiveWidgetId)
    }
    // Ctrl+C on the block and Ctrl+C and Ctrl+V in its quick assign field:
    // the block is the one meant, selected alone unless it is part of the
    // selection already (the keyboard may have come back to it by F2 after
    // the selection moved on); then as the editor's Ctrl+C and Ctrl+V.
    function selectForClipboard() {
        if (!selected)
            selectAlone()
    }
    // The selection lists the views read are brought up to date once the
    // event loop runs: the copy and the paste come after that.
    function copyByKeyboard() {
        selectForClipboard()
        Qt.callLater(function () {
            if (editor)
                editor.copySelection()
            else
                copySelection()
        })
    }
    function pasteByKeyboard() {
        selectForClipboard()
        Qt.callLater(paste)
    }
    function clearAssignment() {
        portEditorActions.clearKeyAssignment(effectiveWidgetId, keyIndex, level, isTalk)
    }
    function goToResource() {
        if (!goToEnabled)
            return
        switch (Utility.getRole(resource)) {
        case "PL": partyLineEditorActions.viewPartyLine(number, 2); mainWindow.setPLFocus(); break
        case "IFB": ifbEditorActions.viewIFB(number, 3); mainWindow.setIFBFocus(); break
        case "IL": ifbSpecialListEditorActions.viewIFBSpecialList(number, 4); mainWindow.setIFBSLFocus(); break
        case "SL": specialListEditorActions.viewSpecialList(number, 5); mainWindow.setSLFocus(); break
        default: portEditorActions.portRequest(number, effectiveWidgetId); break
        }
    }
    function openPortInExistingWidget() { goToResource() }
    function openPortInNewWidget() {
        if (!goToEnabled)
            return
        if (role !== 0) {
            goToResource()
            return
        }
        if (!mainWindow.kpsHidden)
            openKeypanelEditor(number)
    }

    Keys.onPressed: function (event) {
        const ctrl = (event.modifiers & Qt.ControlModifier) !== 0
        const shift = (event.modifiers & Qt.ShiftModifier) !== 0
        const alt = (event.modifiers & Qt.AltModifier) !== 0
        const mac = isMacPlatform
        // The quick assign field opens a moment after it is asked for: what
        // is typed meanwhile is kept for it, and Escape calls it off.
        const pending = quickLoader.item && !quickLoader.item.opened ? quickLoader.item : null
        if (pending && pending.keepTypedAhead(event)) {
            event.accepted = true
            return
        }
        if (pending && event.key === Qt.Key_Escape) {
            closeQuickAssign()
            event.accepted = true
            return
        }
        if ((event.key === Qt.Key_Delete || (mac && event.key === Qt.Key_Backspace)) && !ctrl) {
            clearAssignment()
        } else if (ctrl && event.key === Qt.Key_V) {
            paste()
        } else if (ctrl && !shift && event.key === Qt.Key_C) {
            copyByKeyboard()
        } else if (ctrl && event.key === Qt.Key_G) {
            if (shift) openPortInNewWidget(); else goToResource()
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            if (alt) openAdvancedSearch(); else openQuickAssign()
        } else if (shift && event.key === Qt.Key_Right) {
            rightSelectionPressed()
        } else if (shift && event.key === Qt.Key_Left) {
            leftSelectionPressed()
        } else if (isTalk && shift && event.key === Qt.Key_Up) {
            upSelectionPressed()
        } else if (isTalk && shift && event.key === Qt.Key_Down) {
            downSelectionPressed()
        } else if (ctrl && (event.key === Qt.Key_Right || event.key === Qt.Key_Left)) {
            // swallowed
        } else if (isTalk && deviceView && event.key === Qt.Key_Space) {
            keyInspectorInvoked()
        } else if (event.key === Qt.Key_Right) { navigate("right")
        } else if (event.key === Qt.Key_Left) { navigate("left")
        } else if (event.key === Qt.Key_Up) { navigate("up")
        } else if (event.key === Qt.Key_Down) { navigate("down")
        } else if (event.key === Qt.Key_Tab) { navigate("tab")
        } else if (event.key === Qt.Key_Backtab) { navigate("backtab")
        } else {
            return
        }
        event.accepted = true
    }

    // Quick assign over the block.
    Loader {
        id: quickLoader
        active: block.quickSearchVisible
        y: block.hotspotItem.parent.y
        width: block.width
        sourceComponent: KPQuickSearch {
            portViewModelId: String(block.effectiveWidgetId)
            keyLevel: block.level
            keyIndex: block.keyIndex
            isTalkKey: block.isTalk
            parentRole: block.parentRole
            isLeaveListenActiveSupported: block.isLeaveListenActiveSupported
            effectiveKeyPanelType: block.effectiveKeyPanelType
            parentItem: block
            finalAlphaLength: block.alphaLength
            keyAssignmentId: block.keyAssignmentId
            keyAssignmentResource: block.resource
            onQuickEdit: function (modelId) { portEditorActions.modifyKeyAssignment(modelId, block.effectiveWidgetId, block.keyIndex, block.level, block.isTalk) }
            onClearAssignment: block.clearAssignment()
            onOpenAdvancedSearch: block.openAdvancedSearch()
            onControlPress: function (pressed) { if (block.editor) block.editor.controlPressed = pressed }
            onShiftPress: function (pressed) { if (block.editor) block.editor.shiftPressed = pressed }
            onRightPress: block.navigate("right")
            onLeftPress: block.navigate("left")
            onUpPress: block.navigate("up")
            onDownPress: block.navigate("down")
            onTabPress: block.navigate("tab")
            onBackTabPress: block.navigate("backtab")
            onShiftRightPress: block.rightSelectionPressed()
            onShiftLeftPress: block.leftSelectionPressed()
            onShiftUpPress: if (block.isTalk) block.upSelectionPressed()
            onShiftDownPress: if (block.isTalk) block.downSelectionPressed()
            onFocusKeySearch: block.focusKeySearch()
            onOpenPortSelector: block.openPortSelector()
            onOpenNewKpEditor: block.openPortInNewWidget()
            onOpenAlpha: block.goToResource()
            keyCopyAndPaste: true
            onCopyKey: block.copyByKeyboard()
            onPasteKey: block.pasteByKeyboard()
            onClosed: {
                const giveFocus = restoreParentItemFocus
                block.closeQuickAssign()
                if (giveFocus)
                    block.forceActiveFocus(Qt.PopupFocusReason)
            }
            // Opened once its field holds the key's name, which opening
            // selects so that typing replaces it.
            Component.onCompleted: Qt.callLater(function () { open() })
        }
    }

    Loader {
        id: advancedLoader
        active: false
        sourceComponent: KPAdvancedSearchDialog {
            portViewModelId: String(block.effectiveWidgetId)
            keyIndex: block.keyIndex
            keyLevel: block.level
            isTalkKey: block.isTalk
            parentKeyBlock: block
            finalAlphaLength: block.alphaLength
            keyAssignmentId: block.keyAssignmentId
            onAdvancedEdit: function (modelId) { portEditorActions.modifyKeyAssignment(modelId, block.effectiveWidgetId, block.keyIndex, block.level, block.isTalk) }
            onClosed: Qt.callLater(function () { advancedLoader.active = false })
            Component.onCompleted: open()
        }
    }

    Loader {
        id: menuLoader
        active: false
        sourceComponent: MenuPopup {
            id: blockMenu
            width: 320
            // What an entry opens that takes the keyboard, run once the menu
            // has closed.
            property var afterClosing: null
            ContextMenuItem { text: qsTr("Quick Assign"); shortcutText: Qt.platform.os === "windows" ? qsTr("Enter") : qsTr("Return"); onTriggered: blockMenu.afterClosing = function () { block.openQuickAssign() } }
            ContextMenuItem { text: qsTr("Advanced Edit"); shortcutText: block.isMacPlatform ? "\u2325 + Return" : qsTr("Alt+Enter"); onTriggered: blockMenu.afterClosing = function () { block.openAdvancedSearch() } }
            ContextMenuItem {
                visible: block.isTalk
                text: qsTr("Open Key Inspector"); shortcutText: qsTr("Spacebar")
                enabled: block.deviceView && !block.keyInspectorKey
                onTriggered: block.keyInspectorInvoked()
            }
            MenuSeparator {}
            ContextMenuItem { text: qsTr("Copy"); shortcutText: block.isMacPlatform ? "\u2318C" : qsTr("Ctrl+C"); onTriggered: block.copySelection() }
            ContextMenuItem {
                text: qsTr("Paste"); shortcutText: block.isMacPlatform ? "\u2318V" : qsTr("Ctrl+V")
                enabled: !!block.clipboard && block.clipboard.hasKeyAssignmentResource()
                onTriggered: block.paste()
            }
            ContextMenuItem {
                text: qsTr("Clear"); shortcutText: block.isMacPlatform ? "\u2326" : qsTr("Del")
                textColor: Style.textColor.warning
                enabled: block.clearEnabled
                onTriggered: block.clearAssignment()
            }
            MenuSeparator {}
            ContextMenuItem {
                text: qsTr("Go to") + " " + block.keyText; shortcutText: block.isMacPlatform ? "\u2318G" : qsTr("Ctrl+G")
                enabled: block.goToEnabled
                onTriggered: block.goToResource()
            }
            ContextMenuItem {
                visible: block.role === 0
                text: qsTr("Open") + " " + block.keyText + " " + qsTr("in new editor")
                shortcutText: block.isMacPlatform ? "\u2318+Shift+G" : qsTr("Ctrl+Shift+G")
                enabled: block.goToEnabled && !block.mainWindow.kpsHidden
                onTriggered: block.openPortInNewWidget()
            }
            MenuSeparator {}
            KeyStateContextMenuItem {
                text: block.isTalk ? (block.keyActive ? qsTr("Turn Talk Key off") : qsTr("Turn Talk Key on"))
                                   : (block.keyActive ? qsTr("Turn Listen Key off") : qsTr("Turn Listen Key on"))
                stateColor: block.keyActive ? (block.isTalk ? Colors.orange1 : Style.enabledColor) : "transparent"
                onTriggered: portEditorActions.turnKeyOnOff(block.effectiveWidgetId, block.keyIndex, block.isTalk, !block.keyActive)
            }
            onClosed: {
                // The menu hands the keyboard back to the window, not to the
                // block it was opened on (a right click leaves the keyboard
                // where it was, on another key or in another dock): the block
                // takes it, and with it the editor, whose quick assign is the
                // one that opens. An entry that gave the keyboard elsewhere
                // (another editor, the key inspector) keeps it there.
                const holder = block.Window.activeFocusItem
                if (afterClosing || !holder || !holder.parent || holder === block.Window.window.contentItem)
                    block.forceActiveFocus(Qt.PopupFocusReason)
                if (afterClosing)
                    afterClosing()
                Qt.callLater(function () { menuLoader.active = false })
            }
            Component.onCompleted: popup()
        }
    }

    function startDrag() {
        dragAdapter.clear()
        const selection = stateModel.portEditorKeyAssignmentSelectionModels
        const keys = stateModel.keyPanelKeyCopySelections
        if (selection.count > 0 && keys.count > 0 && selected)
            dragAdapter.setKeyAssignmentResources(selection, keys, keyIndex, effectiveWidgetId, isTalk, level)
        else if (resource)
            dragAdapter.setKeyAssignmentResource(resource.id, keyIndex, effectiveWidgetId, isTalk, level, role, matrixIndex, number)
    }
    DropArea {
        anchors.fill: parent
        keys: ["P-P", "PL", "IFB", "SL", "RY", "ISO", "SPCL", "UR", "AGRP", "IFB SL"]
        onDropped: function (drop) {
            drop.accept()
            const adapter = block.dragAdapter
            resourceSelectionActions.dragCopiedResource(block.level, adapter.getSourceTalkLevel(), block.keyIndex, adapter.getKeyPanelIndex(),
                                                        adapter.getKeyPanelKeys(), adapter.getKeyAssignmentResources(),
                                                        block.effectiveWidgetId, adapter.getWidgetIndex(), adapter.getIsTalkKey(), block.isTalk,
                                                        drop.proposedAction === Qt.CopyAction)
            keyBlockSelectionActions.clearSelectedKeyBlocks(block.effectiveWidgetId)
        }
    }
}
