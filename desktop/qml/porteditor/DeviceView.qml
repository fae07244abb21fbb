import QtQuick
import EntityRowAdapter 1.0
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import SetupPageAdapter 1.0
import "../controls"
import "qrc:/qml/scripts/utility.js" as Utility
import "qrc:/qml/scripts/scrollIntoView.js" as ScrollIntoView
import "qrc:/qml/scripts/focusChain.js" as FocusChain

// The keypanel hardware of a port, row by row, as its user sees it: the
// keys of the pages the keypanels carry, a page choice per row, screens for
// the mobile app, and the key inspector.
Item {
    id: deviceViewRoot
    QEntityRow { id: rows }
    property var viewModel: null
    property int widgetId: -1
    property var showHideBar: null
    property var allKeys: null
    property bool isLeaveListenActiveSupported: false
    property var deviceViewRubberband: null
    property var keyCollideItem: keyItems
    property bool keyLabelsEnabled: false
    property int keyPanelAlphaSize: 0
    readonly property var settings: applicationSettings
    readonly property var application: appModel
    property int finalAlphaLength: settings.useKeyPanelAlphaLength ? keyPanelAlphaSize : application.applicationAlphaLength
    readonly property var panelMode: viewModel ? viewModel.panelModeViewModel : null
    property int deviceFormFactor: panelMode ? panelMode.formFactor : 0
    property int effectiveKeyPanelType: lowerRowKeyPanel && lowerRowKeyPanel.effectiveKeyPanel ? lowerRowKeyPanel.effectiveKeyPanel.panelType : 0
    property var lastSelectedItem: null
    property var upperRowKeyPanel: null
    property var lowerRowKeyPanel: null
    property int arrowSelectionStatingPos: -1
    property int maxKeyWidth: 1367
    property int keyHeight: 200
    property int screenCount: panelMode ? panelMode.screenCount : 0
    property int screenIndex: panelMode ? panelMode.screenIndex : 0
    property int kpEditorHeight: 600
    property var mainBackground: null
    property var editor: null
    property bool beltPack: deviceFormFactor === 4
    readonly property bool mobile: deviceFormFactor === 6
    readonly property int activeKeyPanelIndex: viewModel ? viewModel.activeKeyPanelIndex : -1
    readonly property var port: viewModel ? viewModel.activePort : null
    readonly property int columns: panelMode && panelMode.visibleColumns > 0 ? panelMode.visibleColumns : 16
    property var keyItems: []
    // The item the view scrolls in (the editor's flickable) and its bars.
    property var viewport: null
    property var verticalScrollBar: null
    property var horizontalScrollBar: null
    signal createNewKeypanel(int portNumber)

    implicitWidth: layout.width + 40
    implicitHeight: layout.height + 24
    width: implicitWidth
    height: implicitHeight

    QSetupPage { id: setupPageAdapter }

    // Row 0 shows the active keypanel, row 1 the next one.
    function updateRowKeyPanels() {
        lowerRowKeyPanel = null
        upperRowKeyPanel = null
        const panels = panelMode ? panelMode.keyPanels : null
        if (!panels)
            return
        for (let i = 0; i < panels.count; ++i) {
            const p = rows.at(panels, i)
            if (p && p.keyPanelIndex === activeKeyPanelIndex) {
                lowerRowKeyPanel = p
                upperRowKeyPanel = i + 1 < panels.count ? rows.at(panels, i + 1) : null
                return
            }
        }
    }
    Connections {
        target: deviceViewRoot.panelMode ? deviceViewRoot.panelMode.keyPanels : null
        ignoreUnknownSignals: true
        function onCountChanged() { deviceViewRoot.updateRowKeyPanels() }
    }
    Connections {
        target: deviceViewRoot.port
        ignoreUnknownSignals: true
        function onUpdateDeviceViewChanged() {
            if (deviceViewRoot.port.updateDeviceView && deviceViewRoot.deviceFormFactor >= 1 && deviceViewRoot.deviceFormFactor <= 5) {
                portEditorActions.onDeviceView(deviceViewRoot.widgetId)
                deviceViewRoot.updateRowKeyPanels()
            }
        }
    }
    onActiveKeyPanelIndexChanged: {
        updateRowKeyPanels()
        if (activeKeyPanelIndex !== -1)
            portEditorActions.onDeviceView(widgetId)
    }
    onScreenIndexChanged: if (panelMode && panelMode.inspectorKey && panelMode.isInspectorOpen) portEditorActions.openKeyInspector(widgetId, false, panelMode.inspectorKey.id, "")
    Component.onCompleted: updateRowKeyPanels()

    function selectAll() {
        keyBlockSelectionActions.clearSelectedKeyBlocks(widgetId)
        keyBlockSelectionActions.selectAllKeyBlocks(widgetId)
    }
    function rowKeyPanel(rowIndex) { return rowIndex === 0 ? lowerRowKeyPanel : upperRowKeyPanel }
    function keyIndexOf(rowIndex, position) {
        if (beltPack)
            return position
        if (deviceFormFactor === 1 && lowerRowKeyPanel && lowerRowKeyPanel.effectiveKeyPanel && lowerRowKeyPanel.effectiveKeyPanel.usage === 3)
            return lowerRowKeyPanel.keyPanelIndex * 16 + position
        return rowIndex * columns + position
    }
    function getKeyIndex(keyId) {
        for (let i = 0; i < keyItems.length; ++i)
            if (keyItems[i] && keyItems[i].keyPanelKey && keyItems[i].keyPanelKey.id === keyId)
                return keyItems[i].keyIndex
        return 0
    }
    function keyAt(keyIndex) {
        for (let i = 0; i < keyItems.length; ++i)
            if (keyItems[i] && keyItems[i].keyIndex === keyIndex)
                return keyItems[i]
        return null
    }
    function registerKey(item) { const list = keyItems.slice(); list.push(item); keyItems = list }
    function unregisterKey(item) { const list = keyItems.slice(); const i = list.indexOf(item); if (i >= 0) { list.splice(i, 1); keyItems = list } }
    function ensureVisible(block) {
        ScrollIntoView.ensureVisible(block, viewport, horizontalScrollBar, verticalScrollBar)
    }
    // The talk block that last had the keyboard, which F2 gives it back to.
    property var keyboardBlock: null
    // The keyboard to the key that had it last, else to the first key shown,
    // brought into view; the selection stays as it is. False when no key
    // is shown.
    function focusKey() {
        const order = walkOrder()
        const kept = keyboardBlock ? keyAt(keyboardBlock.keyIndex) : null
        const key = kept && kept.talkBlockItem === keyboardBlock && order.indexOf(kept.keyIndex) >= 0 ? kept
                  : (order.length > 0 ? keyAt(order[0]) : null)
        if (!key)
            return false
        key.talkBlockItem.forceActiveFocus(Qt.OtherFocusReason)
        ensureVisible(key.talkBlockItem)
        return true
    }
    // Tab from the rest of the editor: the first key of the walk, with
    // Backtab the last, reached as by the keyboard (it becomes the selected one).
    function enterByKeyboard(forward) {
        const order = walkOrder()
        if (order.length === 0)
            return false
        keyAt(order[forward ? 0 : order.length - 1]).talkBlockItem.focusByKeyboard()
        return true
    }
    // The page window of a shown row (row 0 the lower one).
    function rowPageWindow(rowIndex) {
        const row = findRow(rowIndex)
        return row ? row.pageWindowItem : null
    }
    function findRow(rowIndex) {
        for (let i = 0; i < rowsColumn.children.length; ++i)
            if (rowsColumn.children[i].objectName === "deviceRow" + rowIndex)
                return rowsColumn.children[i]
        return null
    }
    function openLightMenu(item, talk, keyIndex, active) { lightMenu.openFor(item, talk, keyIndex, active) }
    // The key indexes of the keys drawn (their talk block shown), ascending.
    function walkOrder() {
        const order = []
        for (let i = 0; i < keyItems.length; ++i) {
            const key = keyItems[i]
            if (key && key.talkBlockItem && key.talkBlockItem.visible && shownRow(key))
                order.push(key.keyIndex)
        }
        return order.sort(function (a, b) { return a - b })
    }
    // A key of a row without a page, or of a hidden row, is not drawn.
    function shownRow(key) {
        for (let up = key.parent; up !== null && up !== deviceViewRoot; up = up.parent) {
            if (!up.visible)
                return false
        }
        return true
    }
    // Arrows within a row and between rows; Tab walks row by row.
    function navigate(block, direction) {
        const k = block.keyIndex
        const perRow = beltPack ? 2 : columns
        const row = Math.floor(k / perRow), pos = k % perRow
        const rows = beltPack ? 2 : (panelMode ? panelMode.visibleRows : 1)
        let t = k
        // Rows stack bottom to top, except on the mobile app and the 2 x 2 grid.
        const upward = mobile || beltPack ? -1 : 1
        switch (direction) {
        case "right": t = pos < perRow - 1 ? k + 1 : k; break
        case "left": t = pos > 0 ? k - 1 : k; break
        case "up": t = (row + upward >= 0 && row + upward < rows) ? k + upward * perRow : k; break
        case "down": t = (row - upward >= 0 && row - upward < rows) ? k - upward * perRow : k; break
        case "tab":
        case "backtab": {
            // The shown keys in key order, row after row; past either end
            // the focus leaves the view, so that Tab reaches the rest of the
            // window too.
            const forward = direction === "tab"
            const order = walkOrder()
            const at = order.indexOf(k)
            if (at < 0)
                return
            if (forward ? at === order.length - 1 : at === 0) {
                FocusChain.leave(deviceViewRoot, forward)
                return
            }
            t = order[at + (forward ? 1 : -1)]
            break
        }
        }
        const target = keyAt(t)
        if (target && t !== k)
            target.talkBlockItem.focusByKeyboard()
    }
    function rangeSelect(key, direction) {
        const k = key.keyIndex
        const perRow = beltPack ? 2 : columns
        if (direction === "right" || direction === "left") {
            const right = direction === "right"
            if (right ? k < arrowSelectionStatingPos : k > arrowSelectionStatingPos)
                keyBlockSelectionActions.removeMultiSelectedKeyBlock(widgetId, k)
            else if (right)
                keyBlockSelectionActions.selectRightKeyBlock(widgetId, k)
            else
                keyBlockSelectionActions.selectLeftKeyBlock(widgetId, k)
            const next = keyAt(right ? k + 1 : k - 1)
            if (next) next.talkBlockItem.forceActiveFocus(Qt.TabFocusReason)
        } else {
            const up = (direction === "up") !== (mobile || beltPack)
            const target = beltPack ? k : k + (up ? perRow : -perRow)
            if (!beltPack && !keyAt(target))
                return
            keyBlockSelectionActions.selectRangeKeyBlocks(widgetId, target)
            const next = keyAt(beltPack ? (up ? k + perRow : k - perRow) : target)
            if (next) next.talkBlockItem.forceActiveFocus(Qt.TabFocusReason)
        }
    }

    MouseArea { anchors.fill: parent; z: -1; onClicked: deviceViewRoot.forceActiveFocus() }

    readonly property bool devicePreviewShown: !showHideBar || showHideBar.devicePreviewShown
    readonly property var previewKeys: panelMode ? panelMode.allKeyPanelKeys : null
    Component {
        id: previewPanel16
        KeyPreviewPanel16 { keys: deviceViewRoot.previewKeys; large: parent ? parent.large : true; finalAlphaLength: deviceViewRoot.finalAlphaLength
                            labelsShown: !deviceViewRoot.showHideBar || deviceViewRoot.showHideBar.labelsShown }
    }
    Component {
        id: previewPanel32
        KeyPreviewPanel32 { keys: deviceViewRoot.previewKeys; large: parent ? parent.large : true; finalAlphaLength: deviceViewRoot.finalAlphaLength
                            labelsShown: !deviceViewRoot.showHideBar || deviceViewRoot.showHideBar.labelsShown }
    }
    Component {
        id: previewDesktop
        KeyPreviewDesktop { keys: deviceViewRoot.previewKeys; large: parent ? parent.large : true; finalAlphaLength: deviceViewRoot.finalAlphaLength
                            labelsShown: !deviceViewRoot.showHideBar || deviceViewRoot.showHideBar.labelsShown }
    }
    Component {
        id: previewBeltPack2x2
        KeyPreviewBeltPack2x2 { keys: deviceViewRoot.previewKeys; large: parent ? parent.large : true; finalAlphaLength: deviceViewRoot.finalAlphaLength
                                panelType: deviceViewRoot.effectiveKeyPanelType }
    }
    Component {
        id: previewBeltPack1x4
        KeyPreviewBeltPack1x4 { keys: deviceViewRoot.previewKeys; large: parent ? parent.large : true; finalAlphaLength: deviceViewRoot.finalAlphaLength }
    }
    readonly property var previewComponent: {
        switch (deviceFormFactor) {
        case 1: return previewPanel16
        case 2: return previewPanel32
        case 3: return previewDesktop
        case 4: return previewBeltPack2x2
        case 5: return previewBeltPack1x4
        }
        return null
    }

    Column {
        id: layout
        x: 20; y: 12
        spacing: 12
    // The device face: its name, a drawing of the device with the small
    // rendering on it, and the large rendering beside it.
    Item {
        id: previewArea
        objectName: "devicePreview"
        visible: !deviceViewRoot.mobile && deviceViewRoot.devicePreviewShown
        width: Math.max(contentRow.width, previewTitle.width)
        height: visible ? Math.max(Utility.getDeviceHeight(deviceViewRoot.effectiveKeyPanelType), 60) + previewTitle.height + 8 : 0
        Text {
            id: previewTitle
            textFormat: Text.PlainText
            text: Utility.getDeviceText(deviceViewRoot.effectiveKeyPanelType).replace("<br>", " ") + qsTr(" DISPLAY PREVIEW")
            font: Fonts.title
            color: Style.textColor.lessImportant
        }
        Row {
            anchors { top: previewTitle.bottom; topMargin: 8 }
            spacing: 24
            Rectangle {
                width: smallPreview.width + 24
                height: smallPreview.height + 24
                radius: 8
                color: Style.panelView.panelBackground
                border.width: 1
                border.color: Style.panelView.borderColor
                Loader { id: smallPreview; x: 12; y: 12; property bool large: false; sourceComponent: deviceViewRoot.previewComponent }
            }
            Loader { property bool large: true; sourceComponent: deviceViewRoot.previewComponent }
        }
    }
    Row {
        id: contentRow
        spacing: 16
        Column {
            id: rowsColumn
            spacing: 12
            // Rows stack bottom to top in the vertical layout.
            rotation: deviceViewRoot.mobile || deviceViewRoot.beltPack ? 0 : 180
            // Rows stack bottom to top, except on the mobile app.
            Repeater {
                model: deviceViewRoot.beltPack ? 1 : (deviceViewRoot.panelMode ? deviceViewRoot.panelMode.keyPanelRows : null)
                delegate: Rectangle {
                    id: rowBox
                    required property var modelData
                    required property int index
                    readonly property var row: deviceViewRoot.beltPack ? null : modelData
                    readonly property int rowIndex: row ? row.rowIndex : 0
                    readonly property var keyPanel: deviceViewRoot.rowKeyPanel(rowIndex)
                    readonly property bool noPage: !deviceViewRoot.mobile && !deviceViewRoot.beltPack && (!keyPanel || !keyPanel.setupPage || keyPanel.setupPage.setupPageIndex === -1)
                    readonly property alias pageWindowItem: pageWindow
                    readonly property var keys: deviceViewRoot.beltPack ? deviceViewRoot.allKeys : (row ? row.keyPanelKeys : null)
                    objectName: "deviceRow" + rowIndex
                    rotation: rowsColumn.rotation
                    visible: !deviceViewRoot.mobile || (!!keys && keys.count > 0)
                    z: deviceViewRoot.mobile || deviceViewRoot.beltPack ? 0 : -rowIndex
                    // Bottom to top: the later row is placed first.
                    y: 0
                    width: keyFlow.width + 24
                    height: keyFlow.height + 24 + (deviceViewRoot.mobile ? 0 : selector.height + 8)
                    radius: 10
                    color: Style.panelView.keyRowBackgroundColor
                    border.width: Utility.isBeltPack(deviceViewRoot.effectiveKeyPanelType) ? 0 : 1
                    border.color: Style.panelView.keyRowBorderColor
                    Grid {
                        id: keyFlow
                        x: 12; y: 12
                        visible: !rowBox.noPage
                        columns: deviceViewRoot.beltPack ? 2 : deviceViewRoot.columns
                        columnSpacing: 6
                        rowSpacing: 8
                        Repeater {
                            model: rowBox.keys
                            delegate: DeviceViewKey {
                                required property var modelData
                                required property int index
                                keyPanelKey: modelData
                                keyIndex: deviceViewRoot.keyIndexOf(rowBox.rowIndex, index)
                                screenIndex: deviceViewRoot.screenIndex
                                widgetId: deviceViewRoot.widgetId
                                viewModel: deviceViewRoot.viewModel
                                showHideBar: deviceViewRoot.showHideBar
                                formFactor: deviceViewRoot.deviceFormFactor
                                effectiveKeyPanelType: deviceViewRoot.effectiveKeyPanelType
                                finalAlphaLength: deviceViewRoot.finalAlphaLength
                                keyLabelsEnabled: deviceViewRoot.keyLabelsEnabled
                                isLeaveListenActiveSupported: deviceViewRoot.isLeaveListenActiveSupported
                                deviceViewRubberband: deviceViewRoot.deviceViewRubberband
                                editor: deviceViewRoot.editor
                                host: deviceViewRoot
                                rightPadding: !deviceViewRoot.mobile && !deviceViewRoot.beltPack && index % deviceViewRoot.columns === 7 ? 24 : 0
                                onCreateNewKeypanel: function (portNumber) { deviceViewRoot.createNewKeypanel(portNumber) }
                                onRightSelectionPressed: deviceViewRoot.rangeSelect(this, "right")
                                onLeftSelectionPressed: deviceViewRoot.rangeSelect(this, "left")
                                onUpSelectionPressed: deviceViewRoot.rangeSelect(this, "up")
                                onDownSelectionPressed: deviceViewRoot.rangeSelect(this, "down")
                                onKeyClicked: deviceViewRoot.lastSelectedItem = this
                                Component.onCompleted: deviceViewRoot.registerKey(this)
                                Component.onDestruction: deviceViewRoot.unregisterKey(this)
                            }
                        }
                    }
                    Rectangle {
                        objectName: "noPageBox"
                        visible: rowBox.noPage
                        x: 12; y: 12
                        width: deviceViewRoot.deviceFormFactor === 3 ? deviceViewRoot.maxKeyWidth / 2
                             : (deviceViewRoot.deviceFormFactor === 5 ? deviceViewRoot.maxKeyWidth / 4 : deviceViewRoot.maxKeyWidth)
                        height: deviceViewRoot.keyHeight
                        color: Colors.black
                        Text { anchors.centerIn: parent; text: qsTr("No Setup Page Assigned"); font: Fonts.large; color: Style.textColor.lessImportant }
                    }
                    DeviceViewSetupPageSelectorButton {
                        id: selector
                        visible: !deviceViewRoot.mobile
                        x: 12
                        anchors { bottom: parent.bottom; bottomMargin: 8 }
                        keyPanel: rowBox.keyPanel
                        formFactor: deviceViewRoot.deviceFormFactor
                        keyRangeIndex: deviceViewRoot.activeKeyPanelIndex === -1 ? -1 : deviceViewRoot.activeKeyPanelIndex + rowBox.rowIndex
                        windowOpen: pageWindow.opened
                        onClicked: pageWindow.opened ? pageWindow.close() : pageWindow.open()
                        DeviceViewSetupPageSelectorWindow {
                            id: pageWindow
                            y: deviceViewRoot.kpEditorHeight - 129 < selector.mapToItem(deviceViewRoot, 0, 0).y + selector.height + height ? -height : selector.height
                            portModel: deviceViewRoot.port
                            keyPanels: deviceViewRoot.port ? deviceViewRoot.port.keyPanels : null
                            setupPages: deviceViewRoot.port ? deviceViewRoot.port.setupPages : null
                            portViewModel: deviceViewRoot.viewModel
                            setupPageIndex: selector.pageIndex
                            deviceFormFactor: deviceViewRoot.deviceFormFactor
                            keyPanelIndex: rowBox.keyPanel ? rowBox.keyPanel.keyPanelIndex : -1
                            mainKpSetupPageIndex: setupPageAdapter.getMainKeypanelSetupPageIndex(keyPanels)
                            activeIsExpansion: !!deviceViewRoot.viewModel && !!deviceViewRoot.viewModel.activeKeyPanel && !!deviceViewRoot.viewModel.activeKeyPanel.effectiveKeyPanel
                                               && (deviceViewRoot.viewModel.activeKeyPanel.effectiveKeyPanel.usage === 2 || deviceViewRoot.viewModel.activeKeyPanel.effectiveKeyPanel.usage === 3)
                            onChanged: function (pageIndex, keyPanelIndex) {
                                if (deviceViewRoot.beltPack) {
                                    portEditorActions.changeSetupPageAssignment(0, pageIndex, deviceViewRoot.port.portIndex)
                                } else {
                                    keyBlockSelectionActions.clearSelectedKeyBlocks(deviceViewRoot.widgetId)
                                    portEditorActions.changeSetupPageAssignment(keyPanelIndex, pageIndex, deviceViewRoot.port.portIndex)
                                }
                            }
                        }
                    }
                }
            }
        }
        DeviceViewScreenSelection {
            visible: deviceViewRoot.mobile
            screenCount: deviceViewRoot.screenCount
            screenIndex: deviceViewRoot.screenIndex
            widgetId: deviceViewRoot.widgetId
        }
        // The phone with the mobile app's face.
        Rectangle {
            objectName: "mobilePreview"
            visible: deviceViewRoot.mobile
            width: 257
            height: phoneColumn.height + 40
            radius: 28
            color: Colors.black
            border.width: 3
            border.color: Style.panelView.borderColor
            Column {
                id: phoneColumn
                anchors.horizontalCenter: parent.horizontalCenter
                y: 20
                spacing: 10
                Text { anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("FENDA"); font: Fonts.title; color: Style.textColor.highlighted }
                MobileAppPreview {
                    keyPanelRows: deviceViewRoot.panelMode ? deviceViewRoot.panelMode.keyPanelRows : null
                    alphaLength: deviceViewRoot.application.applicationAlphaLength
                    keyLabelsEnabled: deviceViewRoot.keyLabelsEnabled && (!deviceViewRoot.showHideBar || deviceViewRoot.showHideBar.labelsShown)
                }
            }
        }
    }
    }

    // The key inspector of the selected key.
    Loader {
        id: inspectorLoader
        active: !!deviceViewRoot.panelMode && deviceViewRoot.panelMode.isInspectorOpen
        sourceComponent: KeyInspectorPopup {
            keyModel: deviceViewRoot.panelMode ? deviceViewRoot.panelMode.inspectorKey : null
            formFactor: deviceViewRoot.deviceFormFactor
            viewModel: deviceViewRoot.viewModel
            currentIndex: keyModel ? deviceViewRoot.getKeyIndex(keyModel.id) : 0
            screenIndex: deviceViewRoot.screenIndex
            keyPanelAlphaSize: deviceViewRoot.finalAlphaLength
            effectiveKeyPanelType: deviceViewRoot.effectiveKeyPanelType
            editor: deviceViewRoot.editor
            onCreateNewKeypanel: function (portNumber) { deviceViewRoot.createNewKeypanel(portNumber) }
            onClosed: {
                portEditorActions.openKeyInspector(deviceViewRoot.widgetId, false, keyModel ? keyModel.id : "", "")
                if (deviceViewRoot.lastSelectedItem)
                    deviceViewRoot.lastSelectedItem.talkBlockItem.forceActiveFocus()
            }
            Component.onCompleted: { deviceViewRoot.placeInspector(this); open() }
        }
    }
    Connections {
        target: deviceViewRoot.panelMode
        ignoreUnknownSignals: true
        function onInspectorKeyChanged() { if (inspectorLoader.item) deviceViewRoot.placeInspector(inspectorLoader.item) }
    }
    function moveKeyInspector() { if (inspectorLoader.item) placeInspector(inspectorLoader.item) }
    // Beside the last selected key, until the user moves the popup.
    function placeInspector(popup) {
        if (!popup || popup.moved)
            return
        let selectedKey = null
        for (let i = 0; i < keyItems.length; ++i)
            if (keyItems[i] && keyItems[i].talkBlockItem.selected)
                selectedKey = keyItems[i]
        if (!selectedKey && panelMode && panelMode.inspectorKey)
            selectedKey = keyAt(getKeyIndex(panelMode.inspectorKey.id))
        if (!selectedKey)
            return
        const p = selectedKey.mapToItem(deviceViewRoot, 0, 0)
        popup.x = p.x - 3
        popup.y = p.y - 69
    }

    MenuPopup {
        id: lightMenu
        property bool talk: false
        property int keyIndex: 0
        property bool keyActive: false
        function openFor(item, isTalk, index, active) { talk = isTalk; keyIndex = index; keyActive = active; popup(item, 0, item.height) }
        KeyStateMenuHeading {}
        KeyStateContextMenuItem {
            text: lightMenu.talk ? (lightMenu.keyActive ? qsTr("Turn Talk Key off") : qsTr("Turn Talk Key on"))
                                 : (lightMenu.keyActive ? qsTr("Turn Listen Key off") : qsTr("Turn Listen Key on"))
            stateColor: lightMenu.keyActive ? (lightMenu.talk ? Colors.orange1 : Style.enabledColor) : "transparent"
            onTriggered: portEditorActions.turnKeyOnOff(deviceViewRoot.widgetId, lightMenu.keyIndex, lightMenu.talk, !lightMenu.keyActive)
        }
    }
}
