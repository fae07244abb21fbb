import QtQuick
import EntityRowAdapter 1.0
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import AlphaUtilityAdapter 1.0
import "../controls"
import "qrc:/qml/scripts/utility.js" as Utility
import "qrc:/qml/scripts/scrollIntoView.js" as ScrollIntoView
import "qrc:/qml/scripts/focusChain.js" as FocusChain

// The keypanel view: the keys of the active setup page side by side, each
// with its listen key, talk levels, lights, gain, options and label.
FocusScope {
    id: root
    QEntityRow { id: rows }
    property int keyPanelAlphaSize: 0
    property int effectiveKeyPanelType: 0
    property int arrowSelectionStatingPos: -1
    property bool isLeaveListenActiveSupported: false
    property var keyModel: null
    property int assignedKeyPanelIndex: -1
    property bool inputAlphasEnabled: false
    property var inputAlphas: null
    property bool keyLabelsEnabled: false
    readonly property var settings: applicationSettings
    readonly property var application: appModel
    readonly property var intercom: activeIntercom
    readonly property var stateModel: appState
    property int finalAlphaLength: settings.useKeyPanelAlphaLength ? keyPanelAlphaSize
                                                                              : application.applicationAlphaLength
    property var showHideBar: null
    property var verticalScrollBar: null
    property var horizontalScrollBar: null
    // The item the grid scrolls in (the editor's flickable): what of the
    // grid lies inside it is what the user sees.
    property var viewport: null
    property int currentWidgetId: -1
    property var viewModel: null
    property var liveDataRubberband: null
    property alias listenKeyCollideItem: keyColumns
    property alias talkKeyCollideItem: keyColumns
    property var lastTalkKey: null
    // The columns stay over a change of page or port and are given the new
    // page's keys: making and dropping a column for every key took longer
    // than the rest of a port change. While the editor has no keys to give
    // (it waits for another port's page, or the page's keys are on their
    // way) the columns keep the keys shown before, undrawn and untouchable.
    readonly property int keyCount: keyModel ? keyModel.count : 0
    // Set while the editor keeps these keys drawn until another port's keys
    // come: they take no input, since an edit would reach that other port.
    property bool keysHeld: false
    property var shownKeys: null
    property int columnCount: 0
    // The columns are made a few at a time, each step giving the event loop
    // back: a page's sixteen made in one go held the window's thread for
    // 60 ms. Until all of them are made the row of columns is out of the
    // window, so that no frame is drawn (and waited for) between the steps.
    // Each step makes columns for columnStepMs, at least one.
    property int columnStepMs: 12
    readonly property bool columnsMade: columnSlots.count === columnCount
    function showKeys() {
        const count = keyModel ? keyModel.count : 0
        if (count <= 0)
            return
        // A var property tells every write, the same keys too: each would
        // have every column read its key again.
        if (shownKeys !== keyModel)
            shownKeys = keyModel
        columnCount = count
        if (columnSlots.count > count)
            columnSlots.remove(count, columnSlots.count - count)
        else if (columnSlots.count < count)
            columnStep.start()
    }
    function makeColumns() {
        const started = Date.now()
        while (columnSlots.count < columnCount) {
            columnSlots.append({})
            if (Date.now() - started >= columnStepMs)
                break
        }
        if (columnSlots.count < columnCount)
            columnStep.start()
    }
    // Rows appended to a list model add their columns alone; a changed
    // count as the model would make them all again.
    ListModel { id: columnSlots }
    Timer { id: columnStep; interval: 0; onTriggered: root.makeColumns() }
    onKeyModelChanged: showKeys()
    onKeyCountChanged: showKeys()
    Component.onCompleted: showKeys()
    // The editor root: editor number, modifier flags, clipboard, focus.
    property var editor: null
    readonly property int editorNumber: editor ? editor.editorNumber : currentWidgetId
    readonly property int talkLevelCount: intercom.talkLevelCount > 0 ? intercom.talkLevelCount : 4
    readonly property int labelCharacters: Utility.convertAlphaFormatEnumToLength(finalAlphaLength)

    readonly property bool activityLightsShown: !showHideBar || showHideBar.activityLightsShown
    readonly property bool listenKeysShown: !showHideBar || showHideBar.listenKeysShown
    readonly property bool talkKeysShown: !showHideBar || showHideBar.talkKeysShown
    readonly property bool talkLayersShown: !showHideBar || showHideBar.talkLayersShown
    readonly property bool labelsShown: !showHideBar || showHideBar.labelsShown
    readonly property bool gainsShown: !showHideBar || showHideBar.gainsShown
    readonly property bool optionsShown: !showHideBar || showHideBar.optionsShown
    readonly property bool colorsShown: !showHideBar || showHideBar.colorsShown
    readonly property bool assignmentInfoShown: !showHideBar || showHideBar.assignmentInfoShown
    readonly property bool isMacPlatform: !!window.isMac

    signal createNewKeypanel(int portNumber)
    signal focusKeySearch()
    signal openPortSelector()

    implicitWidth: keyRow.x + keyRow.width + 20
    implicitHeight: keyRow.y + keyRow.height + 12
    width: implicitWidth
    height: implicitHeight
    // Not drawn until its first columns are made: whoever looks for the
    // grid finds it once its keys can be seen.
    opacity: columnCount > 0 && columnsMade ? 1 : 0

    function rubberIdle() { return !liveDataRubberband || (!liveDataRubberband.active && liveDataRubberband.isDebounced) }

    function selectAll() {
        keyBlockSelectionActions.clearSelectedKeyBlocks(editorNumber)
        keyBlockSelectionActions.selectAllKeyBlocks(editorNumber)
    }
    function copySelection() {
        if (editor && editor.copySelection)
            editor.copySelection()
    }
    // The block that last had the keyboard, which F2 gives it back to.
    property var keyboardBlock: null
    // The keyboard to the block that had it last, else to the first key's
    // top talk level (the first block shown while talk keys are hidden),
    // brought into view; the selection stays as it is. False when no block
    // is shown.
    function focusKey() {
        const order = walkOrder()
        let block = order.indexOf(keyboardBlock) >= 0 ? keyboardBlock : blockAt(0, true, 0)
        if (order.indexOf(block) < 0)
            block = order.length > 0 ? order[0] : null
        if (!block)
            return false
        block.forceActiveFocus(Qt.OtherFocusReason)
        ensureVisible(block)
        return true
    }
    // Tab from the rest of the editor: the first block of the walk, with
    // Backtab the last, reached as by the keyboard (it becomes the selected one).
    function enterByKeyboard(forward) {
        const order = walkOrder()
        if (order.length === 0)
            return false
        order[forward ? 0 : order.length - 1].focusByKeyboard()
        return true
    }
    function column(k) { return k >= 0 && k < keyColumns.count ? keyColumns.itemAt(k) : null }
    function blockAt(k, talk, level) {
        const c = column(k)
        if (!c)
            return null
        return talk ? c.talkBlock(level) : c.listenBlock()
    }
    function walkOrder() {
        const order = []
        const push = function (b) { if (b && b.visible) order.push(b) }
        for (let k = 0; k < keyColumns.count; ++k)
            push(blockAt(k, false, 0))
        for (let level = 0; level < talkLevelCount; ++level)
            for (let k = 0; k < keyColumns.count; ++k)
                push(blockAt(k, true, level))
        return order
    }
    // Arrow, Tab and Backtab moves between the blocks of the grid.
    function navigate(block, direction) {
        const col = columnOf(block)
        const talk = block.isTalk
        const level = talk ? block.level : -1
        const last = keyColumns.count - 1
        let target = null
        switch (direction) {
        case "right": target = blockAt(Math.min(col + 1, last), talk, level); break
        case "left": target = blockAt(Math.max(col - 1, 0), talk, level); break
        case "down":
            if (!talk) target = blockAt(col, true, 0)
            else if (level + 1 <= talkLevelCount - 1) {
                const next = blockAt(col, true, level + 1)
                target = next && next.visible ? next : block
            } else target = block
            break
        case "up":
            if (!talk) target = block
            else if (level === 0) target = blockAt(col, false, 0)
            else target = blockAt(col, true, level - 1)
            break
        case "tab":
        case "backtab": {
            // The visible blocks in walking order: the listen row, then each
            // talk level from key 1 to the last key. Past either end the
            // focus leaves the grid, so that Tab reaches the rest of the
            // window too.
            const order = walkOrder()
            const at = order.indexOf(block)
            const forward = direction === "tab"
            if (at < 0)
                break
            if (forward ? at === order.length - 1 : at === 0) {
                FocusChain.leave(root, forward)
                return
            }
            target = order[at + (forward ? 1 : -1)]
            break
        }
        }
        if (target && target !== block && target.visible)
            target.focusByKeyboard()
    }
    function columnOf(block) {
        for (let i = 0; i < keyColumns.count; ++i) {
            const c = keyColumns.itemAt(i)
            if (c && c.contains(block))
                return i
        }
        return 0
    }
    // Keyboard range selection from the anchor.
    function selectRight(block) {
        const col = columnOf(block)
        if (col < arrowSelectionStatingPos)
            keyBlockSelectionActions.removeMultiSelectedKeyBlock(editorNumber, block.keyIndex)
        else
            keyBlockSelectionActions.selectRightKeyBlock(editorNumber, block.keyIndex)
        const next = blockAt(col + 1, block.isTalk, block.isTalk ? block.level : 0)
        if (next)
            next.forceActiveFocus(Qt.TabFocusReason)
        scroll(horizontalScrollBar, 0.1)
    }
    function selectLeft(block) {
        const col = columnOf(block)
        if (col > arrowSelectionStatingPos)
            keyBlockSelectionActions.removeMultiSelectedKeyBlock(editorNumber, block.keyIndex)
        else
            keyBlockSelectionActions.selectLeftKeyBlock(editorNumber, block.keyIndex)
        const prev = blockAt(col - 1, block.isTalk, block.isTalk ? block.level : 0)
        if (prev)
            prev.forceActiveFocus(Qt.TabFocusReason)
        scroll(horizontalScrollBar, -0.1)
    }
    // Moves a scroll bar by a fraction, kept between 0 and 1 - its size.
    function scroll(bar, fraction) {
        if (!bar)
            return
        bar.position = Math.max(0, Math.min(1 - bar.size, bar.position + fraction))
    }
    function ensureVisible(block) {
        ScrollIntoView.ensureVisible(block, viewport, horizontalScrollBar, verticalScrollBar)
    }

    Keys.onPressed: function (event) {
        const ctrl = (event.modifiers & Qt.ControlModifier) !== 0
        if (ctrl && event.key === Qt.Key_A) { selectAll(); event.accepted = true }
        else if (ctrl && event.key === Qt.Key_C) { copySelection(); event.accepted = true }
    }

    Row {
        id: keyRow
        x: 20
        y: 12
        spacing: 6
        parent: root.columnsMade ? root : null
        opacity: root.keyCount > 0 ? 1 : 0
        enabled: root.keyCount > 0 && !root.keysHeld
        Repeater {
            id: keyColumns
            objectName: "keyColumns"
            model: columnSlots
            delegate: Column {
                id: keyColumn
                required property int index
                readonly property var key: root.shownKeys ? rows.at(root.shownKeys, index) : null
                readonly property int keyIndex: index
                readonly property var activity: key ? key.keyActivity : null
                readonly property bool listenActive: !!activity && activity.listenActive
                readonly property bool talkActive: !!activity && activity.talkActive
                readonly property var topTalk: key && key.talkAssignments.count > 0 ? rows.at(key.talkAssignments, 0) : null
                readonly property var topTalkResource: topTalk ? topTalk.keyAssignmentResource : null
                readonly property string topTalkAlpha: Utility.getAlpha(topTalkResource, root.finalAlphaLength)
                readonly property bool topTalkAssigned: !!topTalkResource && !(topTalkResource.role === 6 && (topTalkResource.keyAssignmentIndex === 1 || topTalkResource.keyAssignmentIndex === 8))
                spacing: 4
                // Extra room that groups the keys by four.
                width: 76 + (index === 3 || index === 11 ? 9 : (index === 7 ? 18 : 0))

                function listenBlock() { return listenRepeater.count > 0 ? listenRepeater.itemAt(0) : null }
                function talkBlock(level) { return level >= 0 && level < talkRepeater.count && talkRepeater.itemAt(level) ? talkRepeater.itemAt(level).block : null }
                function listenBlocks() {
                    const out = []
                    if (root.listenKeysShown)
                        for (let i = 0; i < listenRepeater.count; ++i) out.push(listenRepeater.itemAt(i))
                    return out
                }
                function talkBlocks() {
                    const out = []
                    for (let i = 0; i < talkRepeater.count; ++i) if (talkRepeater.itemAt(i)) out.push(talkRepeater.itemAt(i).block)
                    return out
                }
                function contains(block) {
                    return listenBlocks().indexOf(block) >= 0 || talkBlocks().indexOf(block) >= 0
                }
                // Whether the focused block is one of this key's talk levels.
                function talkHasFocus() {
                    const blocks = talkBlocks()
                    for (let item = keyColumn.Window.activeFocusItem; item && item !== keyColumn; item = item.parent) {
                        if (blocks.indexOf(item) >= 0)
                            return true
                    }
                    return false
                }
                Keys.onPressed: function (event) {
                    if ((event.modifiers & Qt.ControlModifier) === 0)
                        return
                    if (event.key === Qt.Key_C) {
                        root.copySelection()
                        event.accepted = true
                    } else if (event.key === Qt.Key_D || event.key === Qt.Key_R) {
                        // The option buttons' tool tips name these keys: they act
                        // on the row of the focused block, as a click would.
                        const talk = talkHasFocus()
                        const button = event.key === Qt.Key_D ? (talk ? talkLatch : listenLatch)
                                                              : (talk ? talkRestrict : listenRestrict)
                        if (button.visible && button.enabled)
                            button.clicked()
                        event.accepted = true
                    }
                }

                // Row headings, written once above the first key.
                Text {
                    visible: root.listenKeysShown
                    width: 76; height: 14
                    text: keyColumn.index === 0 ? qsTr("Listen") : ""
                    font: Fonts.extraSmallBoldUppercase
                    color: Style.textColor.lessImportant
                }
                KeyActivityIndicator {
                    objectName: "listenLight"
                    visible: root.activityLightsShown
                    type: KeyActivityIndicator.Type.Listen
                    active: keyColumn.listenActive
                    firstIndex: keyColumn.index === 0
                    onClicked: if (root.rubberIdle()) lightMenu.openFor(this, false, keyColumn.index, keyColumn.listenActive)
                    toolTipText: keyColumn.listenActive ? qsTr("Listen key is on") : qsTr("Listen key is off")
                }
                Repeater {
                    id: listenRepeater
                    // A count, not the list: the blocks stay for the next
                    // key of as many levels.
                    model: keyColumn.key ? keyColumn.key.listenAssignments.count : 0
                    delegate: ListenKeyBlock {
                        id: listenBlock
                        required property int index
                        objectName: "listenBlock"
                        visible: root.listenKeysShown
                        assignment: keyColumn.key ? rows.at(keyColumn.key.listenAssignments, index) : null
                        keyPanelKey: keyColumn.key
                        level: index
                        keyIndex: keyColumn.index
                        alphaLength: root.finalAlphaLength
                        effectiveKeyPanelType: root.effectiveKeyPanelType
                        effectiveWidgetId: root.editorNumber
                        isLeaveListenActiveSupported: root.isLeaveListenActiveSupported
                        isListenActive: keyColumn.listenActive
                        colorsShown: root.colorsShown
                        assignmentInfoShown: root.assignmentInfoShown
                        host: root
                        editor: root.editor
                        rubberBand: root.liveDataRubberband
                        // A local port shows its input name when the intercom has them.
                        keyText: resource && resource.role === 0 && matrixIndex === 0 && root.inputAlphasEnabled
                                 ? inputAlpha.alpha : Utility.getAlpha(resource, alphaLength)
                        QAlphaUtility {
                            id: inputAlpha
                            keyAssignmentResource: listenBlock.resource
                            matrixResourceIndex: listenBlock.matrixIndex
                            alphaFormat: root.finalAlphaLength
                            inputAlphas: root.inputAlphas
                            useInputAlpha: root.inputAlphasEnabled
                            unicodeSupported: root.intercom.isUnicodeSupported
                        }
                        onRightSelectionPressed: root.selectRight(listenBlock)
                        onLeftSelectionPressed: root.selectLeft(listenBlock)
                        onFocusKeySearch: root.focusKeySearch()
                        onOpenPortSelector: root.openPortSelector()
                        onOpenKeypanelEditor: function (portIndex) { root.createNewKeypanel(portIndex) }
                    }
                }
                // Stand-in of a hidden listen key that carries an assignment.
                // Like the layer marks and the lights of the lower talk
                // levels, it is made only while it shows.
                Loader {
                    visible: !root.listenKeysShown
                    active: visible
                    sourceComponent: Item {
                        width: 76; height: 8
                        Rectangle {
                            readonly property var listen: keyColumn.key && keyColumn.key.listenAssignments.count > 0 ? rows.at(keyColumn.key.listenAssignments, 0) : null
                            readonly property var res: listen ? listen.keyAssignmentResource : null
                            visible: !!res && !(res.role === 6 && (res.keyAssignmentIndex === 1 || res.keyAssignmentIndex === 8))
                            anchors.centerIn: parent
                            width: 16; height: 6; radius: 2
                            color: Style.enabledColor
                        }
                        MouseArea { anchors.fill: parent; onClicked: if (root.showHideBar) root.showHideBar.listenKeysShown = true }
                    }
                }
                GainBar {
                    visible: root.gainsShown
                    gainValue: keyColumn.key && keyColumn.key.gainModel ? keyColumn.key.gainModel.gainValue : -1
                }
                Row {
                    visible: root.optionsShown
                    spacing: 6
                    LatchDisableToggle {
                        id: listenLatch
                        objectName: "listenLatch"
                        type: LatchDisableToggle.Type.Listen
                        status: !!keyColumn.key && keyColumn.key.isListenLatchDisabled
                        changed: !!keyColumn.key && keyColumn.key.isListenLatchDisabled_changed
                        selected: !!keyColumn.key && keyColumn.key.isListenLatchDisabled_selected
                        toolTipText: root.isMacPlatform ? "\u2318D" : "CTRL+D"
                        onClicked: if (root.rubberIdle()) portEditorActions.changeLatchDisable(!status, root.editorNumber, keyColumn.index, false)
                    }
                    KeyRestrictButton {
                        id: listenRestrict
                        objectName: "listenRestrict"
                        status: !!keyColumn.key && keyColumn.key.isListenKeyRestricted
                        changed: !!keyColumn.key && keyColumn.key.isListenKeyRestricted_changed
                        selected: !!keyColumn.key && keyColumn.key.isListenKeyRestricted_selected
                        toolTipHeadline: status ? qsTr("Keypanel user changes restricted") : qsTr("Keypanel user changes allowed")
                        toolTipText: root.isMacPlatform ? "\u2318R" : "CTRL+R"
                        onClicked: if (root.rubberIdle()) portEditorActions.changeKeyRestrict(!status, root.editorNumber, keyColumn.index, false)
                    }
                }
                Text {
                    objectName: "keyNumber"
                    width: 76
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    text: root.assignedKeyPanelIndex >= 0 ? keyColumn.index + 1 + 16 * root.assignedKeyPanelIndex : keyColumn.index + 1
                    font: Fonts.keypanelIndex
                    color: root.assignedKeyPanelIndex >= 0 ? Style.textColor.description : Style.textColor.disabled
                }
                Text {
                    visible: root.talkKeysShown
                    width: 76; height: 14
                    text: keyColumn.index === 0 ? qsTr("Talk") : ""
                    font: Fonts.extraSmallBoldUppercase
                    color: Style.textColor.lessImportant
                }
                Repeater {
                    id: talkRepeater
                    model: keyColumn.key ? keyColumn.key.talkAssignments.count : 0
                    delegate: Column {
                        id: talkSlot
                        required property int index
                        readonly property var assignment: keyColumn.key ? rows.at(keyColumn.key.talkAssignments, index) : null
                        readonly property alias block: talkBlock
                        spacing: 4
                        readonly property var above: index > 0 && keyColumn.key ? rows.at(keyColumn.key.talkAssignments, index - 1) : null
                        readonly property var aboveResource: above ? above.keyAssignmentResource : null
                        readonly property bool aboveAssigned: !!aboveResource && !(aboveResource.role === 6 && (aboveResource.keyAssignmentIndex === 1 || aboveResource.keyAssignmentIndex === 8))
                        // Slots keep their place so that the rows stay aligned.
                        visible: root.talkKeysShown && (index === 0 || root.talkLayersShown)
                        TalkKeyBlock {
                            id: talkBlock
                            objectName: "talkBlock"
                            visible: talkSlot.index === 0 || talkBlock.assigned
                                     || (talkSlot.aboveAssigned && Utility.allowsChildTalkLevels(talkSlot.aboveResource))
                            model: talkSlot.assignment
                            keyModel: keyColumn.key
                            viewModel: root.viewModel
                            index: talkSlot.index
                            assignmentParent: root
                            parentRole: talkSlot.index === 0 && keyColumn.topTalkResource ? keyColumn.topTalkResource.role : -1
                            alphaLength: root.finalAlphaLength
                            effectiveKeyPanelType: root.effectiveKeyPanelType
                            effectiveWidgetId: root.editorNumber
                            keyIndex: keyColumn.index
                            isTalkActive: keyColumn.talkActive
                            colorsShown: root.colorsShown
                            assignmentInfoShown: root.assignmentInfoShown
                            isLeaveListenActiveSupported: root.isLeaveListenActiveSupported
                            host: root
                            editor: root.editor
                            rubberBand: root.liveDataRubberband
                            onTalkKeyClicked: root.lastTalkKey = talkBlock
                            onRightSelectionPressed: root.selectRight(talkBlock)
                            onLeftSelectionPressed: root.selectLeft(talkBlock)
                            onFocusKeySearch: root.focusKeySearch()
                            onOpenPortSelector: root.openPortSelector()
                            onOpenKeypanelEditor: function (portIndex) { root.createNewKeypanel(portIndex) }
                        }
                        Loader {
                            visible: talkSlot.index === 0 && root.activityLightsShown
                            active: talkSlot.index === 0
                            sourceComponent: KeyActivityIndicator {
                                objectName: "talkLight"
                                type: KeyActivityIndicator.Type.Talk
                                active: keyColumn.talkActive
                                firstIndex: keyColumn.index === 0
                                toolTipText: keyColumn.talkActive ? qsTr("Talk key is on") : qsTr("Talk key is off")
                                onClicked: if (root.rubberIdle()) lightMenu.openFor(this, true, keyColumn.index, keyColumn.talkActive)
                            }
                        }
                    }
                }
                // Marks for the talk levels hidden with the talk layers.
                Loader {
                    visible: root.talkKeysShown && !root.talkLayersShown
                    active: visible
                    sourceComponent: Row {
                        id: layerMarks
                        objectName: "layerMarks"
                        spacing: 3
                        height: 8
                        readonly property int marks: {
                            let n = 0
                            if (!keyColumn.key)
                                return 0
                            const list = keyColumn.key.talkAssignments
                            for (let i = 0; i < list.count; ++i) {
                                const t = Utility.getAlpha(rows.at(list, i).keyAssignmentResource, root.finalAlphaLength)
                                if (t !== "" && t !== "----")
                                    ++n
                            }
                            return Math.max(0, n - 1)
                        }
                        Repeater {
                            model: layerMarks.marks
                            Rectangle { width: 16; height: 6; radius: 2; color: Style.enabledColor }
                        }
                        MouseArea { width: 76; height: 8; onClicked: if (root.showHideBar) root.showHideBar.talkLayersShown = true }
                    }
                }
                Row {
                    visible: root.optionsShown && root.talkKeysShown
                    spacing: 6
                    LatchDisableToggle {
                        id: talkLatch
                        objectName: "talkLatch"
                        type: LatchDisableToggle.Type.Talk
                        status: !!keyColumn.key && keyColumn.key.isTalkLatchDisabled
                        changed: !!keyColumn.key && keyColumn.key.isTalkLatchDisabled_changed
                        selected: !!keyColumn.key && keyColumn.key.isTalkLatchDisabled_selected
                        toolTipText: root.isMacPlatform ? "\u2318D" : "CTRL+D"
                        onClicked: if (root.rubberIdle()) portEditorActions.changeLatchDisable(!status, root.editorNumber, keyColumn.index, true)
                    }
                    KeyRestrictButton {
                        id: talkRestrict
                        objectName: "talkRestrict"
                        status: !!keyColumn.key && keyColumn.key.isTalkKeyRestricted
                        changed: !!keyColumn.key && keyColumn.key.isTalkKeyRestricted_changed
                        selected: !!keyColumn.key && keyColumn.key.isTalkKeyRestricted_selected
                        toolTipHeadline: status ? qsTr("Keypanel user changes restricted") : qsTr("Keypanel user changes allowed")
                        toolTipText: root.isMacPlatform ? "\u2318R" : "CTRL+R"
                        onClicked: if (root.rubberIdle()) portEditorActions.changeKeyRestrict(!status, root.editorNumber, keyColumn.index, true)
                    }
                }
                KPEditorLabel {
                    id: keyLabel
                    objectName: "keyLabel"
                    visible: root.keyLabelsEnabled && root.labelsShown
                    readonly property string label: keyColumn.key ? keyColumn.key.label : ""
                    text: label !== "" ? label.substring(0, root.labelCharacters) : keyColumn.topTalkAlpha
                    baseState: label !== "" ? "WithLabel" : (keyColumn.topTalkAssigned && keyColumn.topTalkAlpha !== "" ? "TalkAssignment" : "Empty")
                    enabled: label !== "" || (keyColumn.topTalkAssigned && keyColumn.topTalkAlpha !== "")
                    changed: !!keyColumn.key && keyColumn.key.label_changed
                    maximumLength: root.labelCharacters
                    allowUnicode: root.finalAlphaLength === 3
                    forceUpper: ((root.settings.forceUpperCaseAlphasAscii && root.finalAlphaLength < 3)
                                                    || (root.settings.forceUpperCaseAlphasUnicode && root.finalAlphaLength === 3))
                    labelRubberband: root.liveDataRubberband
                    focusTarget: root.editor
                    onEditingFinished: function (newText) {
                        if (newText !== text)
                            portEditorActions.modifyLabel(root.editorNumber, keyColumn.index, newText)
                    }
                }
            }
        }
    }

    // The small menu of an activity light.
    MenuPopup {
        id: lightMenu
        property bool talk: false
        property int keyIndex: 0
        property bool keyActive: false
        function openFor(item, isTalk, index, active) {
            talk = isTalk; keyIndex = index; keyActive = active
            parent = item
            popup(item, 0, item.height)
        }
        KeyStateMenuHeading {}
        KeyStateContextMenuItem {
            objectName: "lightMenuItem"
            text: lightMenu.talk ? (lightMenu.keyActive ? qsTr("Turn Talk Key off") : qsTr("Turn Talk Key on"))
                                 : (lightMenu.keyActive ? qsTr("Turn Listen Key off") : qsTr("Turn Listen Key on"))
            stateColor: lightMenu.keyActive ? (lightMenu.talk ? Colors.orange1 : Style.enabledColor) : "transparent"
            onTriggered: portEditorActions.turnKeyOnOff(root.editorNumber, lightMenu.keyIndex, lightMenu.talk, !lightMenu.keyActive)
        }
    }
}
