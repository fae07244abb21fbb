import QtQuick
import QtQuick.Window
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import App.Component 1.0
import ClipboardAdapter 1.0
import NameTableViewItemSelectionModel 1.0
import TableViewSelectionAdapter 1.0
import "../controls"
import "../dialogs"
import "../scripts/utility.js" as Utility
import "../scripts/focusChain.js" as FocusChain

// The names table: one row per resource of the shown type (or, in the
// duplicates dialog, per resource with a duplicate name), 21 fixed columns.
FocusScope {
    id: root
    objectName: "nameEditorTableView"

    enum Columns {
        CHANGE_INDICATOR, RESOURCE_TYPE, RESOURCE_INDEX, NAME_4, NAME_6, NAME_8, NAME_8U,
        INPUT_4, INPUT_6, INPUT_8, INPUT_8U, DESCRIPTION, DESCRIPTION_EX,
        LOCAL_VIS, REMOTE_CLIENT_VIS, REMOTE_KEYPANEL_VIS, TAV_VIS, TRUNK_4, TRUNK_6, TRUNK_8, TRUNK_8U
    }

    property var viewModel: null
    property int preferredAlphaLength: 0
    property bool areInputNamesAvailable: false
    property bool areTrunkedNamesAvailable: false
    property bool areUnicodeNamesAvailable: false
    property bool showSecondaryDescriptions: false
    property bool areExtendedDescriptionsAvailable: showSecondaryDescriptions
    property bool areNonLocalScrollEnablesAvailable: true
    property bool duplicateFilterActive: false

    readonly property alias selectedItems: selection
    readonly property bool hasSelectedItems: selection.hasSelection
    readonly property var currIndex: selection.currentIndex
    // The search's rows (the table itself holds only the rows in view).
    readonly property alias rowCount: rowWindow.sourceRowCount
    readonly property alias tableView: table

    readonly property int type: viewModel ? viewModel.activeRole : 0
    property bool showResourceType: false
    readonly property bool show4CharNames: viewModel ? viewModel.are4CharNamesShown : true
    readonly property bool show6CharNames: viewModel ? viewModel.are6CharNamesShown : true
    readonly property bool show8CharNames: viewModel ? viewModel.are8CharNamesShown : true
    readonly property bool showUnicodeNames: areUnicodeNamesAvailable && (viewModel ? viewModel.areUnicodeNamesShown : true)
    readonly property bool showInputNames: areInputNamesAvailable && (viewModel ? viewModel.areInputNamesShown : true) && type === 0
    readonly property bool showDescription1: viewModel ? viewModel.isDescription1Shown : true
    readonly property bool showDescription2: areExtendedDescriptionsAvailable && (viewModel ? viewModel.isDescription2Shown : true) && type !== 13
    property bool showScrollEnables: !duplicateFilterActive && (viewModel ? viewModel.areScrollEnablesShown : true)
    readonly property bool showNonLocalScrollEnables: !duplicateFilterActive && areNonLocalScrollEnablesAvailable && type !== 13
    readonly property bool showTavScrollEnable: !duplicateFilterActive && (viewModel ? viewModel.areScrollEnablesShown : true) && (type === 0 || type === 2)
    readonly property bool showTrunkedNames: areTrunkedNamesAvailable && (viewModel ? viewModel.areTrunkedNamesShown : true) && type !== 13

    // Width of each column; 0 hides it.
    readonly property var columnWidths: [
        18,
        showResourceType ? 37 : 0,
        37,
        show4CharNames ? 60 : 0,
        show6CharNames ? 80 : 0,
        show8CharNames ? 104 : 0,
        showUnicodeNames ? 136 : 0,
        show4CharNames && showInputNames ? 60 : 0,
        show6CharNames && showInputNames ? 80 : 0,
        show8CharNames && showInputNames ? 104 : 0,
        showUnicodeNames && showInputNames ? 136 : 0,
        showDescription1 ? 266 : 0,
        showDescription2 ? 266 : 0,
        showScrollEnables && !duplicateFilterActive ? 60 : 0,
        showScrollEnables && showNonLocalScrollEnables ? 60 : 0,
        showScrollEnables && showNonLocalScrollEnables ? 60 : 0,
        showScrollEnables && showNonLocalScrollEnables && showTavScrollEnable ? 60 : 0,
        show4CharNames && showTrunkedNames ? 60 : 0,
        show6CharNames && showTrunkedNames ? 80 : 0,
        show8CharNames && showTrunkedNames ? 104 : 0,
        showUnicodeNames && showTrunkedNames ? 136 : 0
    ]
    onColumnWidthsChanged: table.contentX = 0
    // A new provider for new widths: the table lays its columns out again at
    // its next polish, also when the change comes while it lays out its cells
    // (where an immediate relayout is refused).
    function widthProvider(widths) { return function (column) { return widths[column] } }

    function groupWidth(first, last) {
        let sum = 0
        let shown = 0
        for (let c = first; c <= last; ++c) {
            if (columnWidths[c] > 0) { sum += columnWidths[c]; ++shown }
        }
        return shown > 0 ? sum + 2 * (shown - 1) : 0
    }
    function headerText(column) {
        const text = String(searchProxy.headerData(column, Qt.Horizontal) || "")
        const preferred = [[3, 7, 17], [4, 8, 18], [5, 9, 19], [6, 10, 20]][preferredAlphaLength] || []
        return preferred.indexOf(column) >= 0 ? text + "*" : text
    }
    function selectionString() { return selectionAdapter.convertItemSelectionModelToString(selection) }

    // Splits clipboard text into lines as the paste reads it (a quoted cell may
    // hold line feeds) and counts the lines that are not blank.
    function countPastedLines(text) {
        let count = 0
        let line = ""
        let quoted = false
        let cellStart = true
        for (let i = 0; i < text.length; ++i) {
            const ch = text[i]
            if (quoted) {
                if (ch === '"') {
                    if (text[i + 1] === '"') { line += ch; ++i } else quoted = false
                } else line += ch
                continue
            }
            if (ch === '"' && cellStart) { quoted = true; line += " "; cellStart = false; continue }
            if (ch === "\n" || ch === "\r") {
                if (line.trim().length > 0) ++count
                line = ""
                cellStart = true
                if (ch === "\r" && text[i + 1] === "\n") ++i
                continue
            }
            cellStart = ch === "\t" || (cellStart && ch === " ")
            line += ch
        }
        if (line.trim().length > 0) ++count
        return count
    }

    function sendPaste() {
        const current = selection.currentIndex
        const id = current.valid ? searchProxy.data(current, 260) : undefined
        if (id === undefined || id === null) return
        nameEditorActions.pasteNames(id, current.row, current.column)
    }
    function pasteNames() {
        if (!clipboardAdapter.hasText) return
        const lines = countPastedLines(clipboardAdapter.getText())
        if (typeFilter.rowCount() === searchProxy.rowCount() || lines === 1)
            sendPaste()
        else
            openHiddenNamesWarning()
    }
    function openHiddenNamesWarning() {
        hiddenNamesWarningLoader.active = true
        hiddenNamesWarningLoader.item.open()
    }
    function copyDuplicates() {
        selectionAdapter.selectAll(selection)
        nameEditorActions.copyNames(selectionString())
    }
    function componentForColumn(column) {
        if (column >= 3 && column <= 10) return column - 2
        if (column >= 17 && column <= 20) return column - 8
        if (column === 11) return EditNamePopup.ComponentElement.Description
        if (column === 12) return EditNamePopup.ComponentElement.DescriptionEx
        return EditNamePopup.ComponentElement.Default
    }
    // An open asked for while the popup is still being made (the editor's
    // content builds over several frames), done once it is there.
    property var pendingPopupOpen: null
    function openNamePopup(nameModel, componentToFocus) {
        popupLoader.active = true
        if (popup === null) {
            pendingPopupOpen = [nameModel, componentToFocus]
            return
        }
        // Without a row given, the popup's own row (just filled) decides.
        const resource = nameModel ? nameModel.intercomManagerItemViewModel.keyAssignmentResource : popup.editedResource
        const code = Utility.getRole(resource)
        popup.showInputNames = root.areInputNamesAvailable && code === "PP"
        popup.showTrunkedNames = root.areTrunkedNamesAvailable && code !== "AGRP"
        popup.showUnicodeNames = root.areUnicodeNamesAvailable
        popup.showSecondaryDescriptions = root.showSecondaryDescriptions && code !== "AGRP"
        popup.focusedComponent = componentToFocus
        popup.open()
    }
    function fillAndOpen(row, column) {
        const index = searchProxy.index(row, 0)
        const id = searchProxy.data(index, 260)
        selection.select(index, ItemSelectionModel.ClearAndSelect | ItemSelectionModel.Rows)
        popupLoader.active = true
        nameEditorActions.fillNameChangeViewModel(id)
        // The row object is not fetched through the model's data(): an object
        // returned from an invokable would be handed to the script engine.
        openNamePopup(null, componentForColumn(column))
    }
    function moveRow(step) {
        const current = selection.currentIndex
        const row = (current.valid ? current.row : 0) + step
        if (row < 0 || row >= searchProxy.rowCount()) return
        const index = searchProxy.index(row, current.valid ? current.column : 2)
        selection.setCurrentIndex(index, ItemSelectionModel.ClearAndSelect | ItemSelectionModel.Rows)
        rowWindow.ensureVisible(row)
        nameEditorActions.fillNameChangeViewModel(searchProxy.data(index, 260))
    }

    RApplicationStateProxy { id: appState; entityAlias: "appState" }
    QClipboard { id: clipboardAdapter }
    QTableViewSelection { id: selectionAdapter }

    NameDuplicateFilterProxyModel {
        id: duplicateFilter
        sourceModel: appState.nameModels
        filterActive: root.duplicateFilterActive
    }
    NameResourceTypeFilterProxyModel {
        id: typeFilter
        sourceModel: duplicateFilter
        isFilterActive: !root.duplicateFilterActive
        targetResourceType: root.type
        onTargetResourceTypeChanged: { table.contentX = 0; rowWindow.offset = 0 }
    }
    NameSearchProxyModel {
        id: searchProxy
        objectName: "nameSearchProxy"
        sourceModel: typeFilter
        minSearchLength: 2
        searchQuery: root.viewModel ? root.viewModel.searchText : ""
        isCaseSensitive: root.viewModel ? root.viewModel.isMatchCaseActive : false
        isMatchWholeWord: root.viewModel ? root.viewModel.isWholeWordActive : false
        isInvertedMatch: root.viewModel ? root.viewModel.isExcludeMatchesActive : false
        searchByPortNumber: true
        isResourceTypeEnabled: root.viewModel ? root.viewModel.isResourceTypeShown : false
        is4CharNamesEnabled: root.show4CharNames
        is6CharNamesEnabled: root.show6CharNames
        is8CharNamesEnabled: root.show8CharNames
        isUnicodeNamesEnabled: root.showUnicodeNames
        isInputAlphasEnabled: root.showInputNames
        isTrunkedAlphasEnabled: root.showTrunkedNames
        isDescriptionSearchEnabled: root.showDescription1
        isDescriptionExSearchEnabled: root.showDescription2
    }
    QNameTableViewItemSelectionModel {
        id: selection
        model: searchProxy
        isResourceTypeVisible: root.columnWidths[1] > 0
        isName4Visible: root.columnWidths[3] > 0
        isName6Visible: root.columnWidths[4] > 0
        isName8Visible: root.columnWidths[5] > 0
        isName8UVisible: root.columnWidths[6] > 0
        isInput4Visible: root.columnWidths[7] > 0
        isInput6Visible: root.columnWidths[8] > 0
        isInput8Visible: root.columnWidths[9] > 0
        isInput8UVisible: root.columnWidths[10] > 0
        isDescription1Visible: root.columnWidths[11] > 0
        isDescription2Visible: root.columnWidths[12] > 0
        isLocalScrollEnableVisible: root.columnWidths[13] > 0
        isRemoteClientScrollEnableVisible: root.columnWidths[14] > 0
        isRemoteKeypanelScrollEnableVisible: root.columnWidths[15] > 0
        isTavScrollEnableVisible: root.columnWidths[16] > 0
        isTrunked4Visible: root.columnWidths[17] > 0
        isTrunked6Visible: root.columnWidths[18] > 0
        isTrunked8Visible: root.columnWidths[19] > 0
        isTrunked8UVisible: root.columnWidths[20] > 0
    }
    // The rows in view, scrolled by its offset: a keystroke in the search
    // changes the texts of these cells and never the table's rows, so the
    // table keeps its cells and lays out only the texts that changed.
    NameWindowModel {
        id: rowWindow
        sourceModel: searchProxy
        selectionModel: selection
        duplicateMarks: root.duplicateFilterActive
        pageRows: Math.max(1, Math.floor(table.height / 24))
        // Rows for the screen's height: a resize of the view inserts no rows,
        // which would make the table reload every cell.
        capacity: Math.ceil(Math.max(Screen.height, table.height) / 24) + 2
    }

    Rectangle { anchors.fill: parent; color: Style.listBackgroundColor }

    // Group headers, then column headers, both following the table's scroll.
    Item {
        id: headers
        width: parent.width
        height: 44
        clip: true
        Row {
            id: groupRow
            x: -table.contentX
            height: 22
            spacing: 2
            readonly property var groups: [
                [0, 2, Utility.resourceTypeToString(root.type)], [3, 6, qsTr("Names")], [7, 10, qsTr("Input Names")],
                [11, 12, qsTr("Descriptions")], [13, 16, qsTr("Scroll Enables")], [17, 20, qsTr("Trunked Names")]
            ]
            Repeater {
                model: groupRow.groups
                Rectangle {
                    required property var modelData
                    width: root.groupWidth(modelData[0], modelData[1])
                    visible: width > 0
                    height: 22
                    color: Style.listHeaderColor
                    Text {
                        anchors.centerIn: parent
                        text: parent.modelData[2]
                        textFormat: Text.PlainText
                        color: Style.textColor.normal
                        font: Fonts.controlBold
                        elide: Text.ElideRight
                        width: Math.min(implicitWidth, parent.width - 4)
                    }
                }
            }
        }
        Row {
            x: -table.contentX
            y: 22
            height: 22
            spacing: 2
            Repeater {
                model: 21
                Rectangle {
                    required property int index
                    width: root.columnWidths[index]
                    height: 22
                    visible: width > 0
                    color: Style.listTableHeaderBackgroundColor
                    border.color: Style.listViewSeperatorColor
                    Text {
                        anchors.centerIn: parent
                        text: table.columns > 0 ? root.headerText(parent.index) : ""
                        textFormat: Text.PlainText
                        color: Style.textColor.lessImportant
                        font: Fonts.control
                    }
                }
            }
        }
    }

    TableView {
        id: table
        objectName: "nameTable"
        anchors { top: headers.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        clip: true
        focus: true
        // Tab reaches the table and its current cell; without one, the next
        // Tab or an arrow takes the first.
        activeFocusOnTab: true
        model: rowWindow
        boundsBehavior: Flickable.StopAtBounds
        interactive: false
        columnSpacing: 2
        columnWidthProvider: root.widthProvider(root.columnWidths)
        rowHeightProvider: function () { return 24 }
        ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }

        // One rectangle and one text per cell, both read from the row window:
        // its text, tone and marks come ready from C++, and a keystroke in the
        // search re-sets only what changed. The mouse is handled once for the
        // whole table (cellMouse below).
        delegate: Rectangle {
            id: cellItem
            required property int column
            required property string cellText
            required property int cellTone
            required property int cellShade
            required property string boxName
            required property bool isCurrent
            required property bool isDuplicate
            readonly property bool isCheckBox: column >= 13 && column <= 16
            objectName: boxName
            implicitHeight: 24
            color: cellShade === 2 ? Style.listSelectionColor : (cellShade === 1 ? Style.darkControlColor : Style.listBackgroundColor)
            // The keyboard's cell, framed inside itself.
            Loader {
                anchors.fill: parent
                z: 1
                active: cellItem.isCurrent && table.activeFocus
                sourceComponent: FocusMark { anchors.margins: 1; shown: true }
            }

            Text {
                objectName: cellItem.isDuplicate ? "duplicateWarning" : ""
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                textFormat: Text.PlainText
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: cellItem.column <= 2 || cellItem.isCheckBox ? Text.AlignHCenter : Text.AlignLeft
                elide: Text.ElideRight
                font: cellItem.isCheckBox ? Fonts.defaultBold : Fonts.control
                color: cellItem.cellTone === 2 ? Style.warningColor
                                               : (cellItem.cellTone === 1 ? Style.pendingChangesColor : Style.textColor.normal)
                text: cellItem.cellText
            }
        }

        Keys.onPressed: function (event) {
            const ctrl = event.modifiers & Qt.ControlModifier
            const shift = event.modifiers & Qt.ShiftModifier
            const arrows = [Qt.Key_Left, Qt.Key_Right, Qt.Key_Up, Qt.Key_Down]
            if (event.key === Qt.Key_Escape) {
                selection.clearSelection()
            } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                if (selection.currentIndex.valid)
                    root.fillAndOpen(selection.currentIndex.row, selection.currentIndex.column)
            } else if (arrows.indexOf(event.key) >= 0) {
                if (shift) selectionAdapter.shiftArrow(event.key, selection)
                else selectionAdapter.arrowKey(event.key, selection)
                root.showCurrent()
            } else if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
                const forward = event.key === Qt.Key_Tab
                const current = selection.currentIndex
                const lastRow = searchProxy.rowCount() - 1
                const lastColumn = root.lastVisibleColumn()
                if (forward)
                    console.log("currentColumn = " + current.column + " lastColumn = " + lastColumn + " currentRow = " + current.row + " lastRow = " + lastRow)
                const atEnd = current.valid && (forward ? (current.row === lastRow && root.columnWidthsAfter(current.column) === 0)
                                                        : (current.row === 0 && root.columnWidthsBefore(current.column) === 0))
                if (!current.valid && forward) {
                    // The table holds the keyboard with no current cell: its first cell.
                    selectionAdapter.arrowKey(Qt.Key_Right, selection)
                    root.showCurrent()
                } else if (atEnd || !current.valid) {
                    // The first item of the window's Tab order outside the table.
                    const target = FocusChain.outside(root, forward)
                    if (forward) console.log("Throwing focus to >>> " + target)
                    if (target) target.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                } else {
                    selectionAdapter.tabNavigate(forward ? 1 : -1, selection)
                    root.showCurrent()
                }
            } else if (event.key === Qt.Key_Space) {
                nameEditorActions.toggleCheckBoxes(root.selectionString())
            } else if (ctrl && event.key === Qt.Key_A) {
                selectionAdapter.selectAll(selection)
            } else if (ctrl && event.key === Qt.Key_C) {
                nameEditorActions.copyNames(root.selectionString())
            } else if (ctrl && event.key === Qt.Key_V) {
                root.pasteNames()
            } else {
                return
            }
            event.accepted = true
        }
    }

    // The table holds the keyboard with no current cell (Tab brought it).
    Item {
        anchors.fill: table
        z: 2
        FocusMark { anchors.margins: 1; shown: table.activeFocus && !selection.currentIndex.valid }
    }

    // Scrolls the current cell into view, rows by the window's offset.
    function showCurrent() {
        const current = selection.currentIndex
        if (!current.valid) return
        rowWindow.ensureVisible(current.row)
        table.positionViewAtColumn(current.column, TableView.Contain)
    }
    function lastVisibleColumn() {
        for (let c = 20; c >= 0; --c) {
            if (columnWidths[c] > 0) return c
        }
        return 0
    }
    // Clicks, right clicks and double clicks of every cell, by the cell under the mouse.
    MouseArea {
        id: cellMouse
        anchors.fill: table
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        property point pressedCell: Qt.point(-1, -1)
        // The cell under the mouse by the search's row; none on a blank row.
        function cellAt(mouse) {
            const p = mapToItem(table.contentItem, mouse.x, mouse.y)
            const cell = table.cellAtPosition(p.x, p.y, true)
            const row = cell.y >= 0 ? rowWindow.sourceRowAt(cell.y) : -1
            return row >= 0 ? Qt.point(cell.x, row) : Qt.point(-1, -1)
        }
        onWheel: function (wheel) {
            rowWindow.scrollBy(wheel.angleDelta.y > 0 ? -1 : (wheel.angleDelta.y < 0 ? 1 : 0))
            const sideways = wheel.angleDelta.x > 0 ? -20 : (wheel.angleDelta.x < 0 ? 20 : 0)
            table.contentX = Math.max(0, Math.min(table.contentX + sideways, Math.max(0, table.contentWidth - table.width)))
        }
        onPressed: function (mouse) {
            table.forceActiveFocus()
            const cell = cellAt(mouse)
            pressedCell = cell
            if (cell.x < 0 || cell.y < 0 || cell.x === 1) return
            const row = cell.y
            const column = cell.x
            const wholeRow = column === 0 || column === 2
            // A check box cell is selected like any other cell (a double
            // click would otherwise toggle it twice); Space toggles the
            // selected boxes.
            if (mouse.button === Qt.RightButton) {
                if (wholeRow) {
                    selectionAdapter.normalClick(row, column, selection)
                    selection.select(searchProxy.index(row, 0), ItemSelectionModel.Select | ItemSelectionModel.Rows)
                }
                selectionAdapter.rightClick(row, column, selection)
            } else if (wholeRow) {
                selectionAdapter.normalClick(row, column, selection)
                selection.select(searchProxy.index(row, 0), ItemSelectionModel.Select | ItemSelectionModel.Rows)
            } else if (mouse.modifiers & Qt.ShiftModifier) {
                selectionAdapter.shiftClick(row, column, selection)
            } else {
                selectionAdapter.normalClick(row, column, selection)
            }
        }
        onPositionChanged: function (mouse) {
            // Drag selection.
            if (!(mouse.buttons & Qt.LeftButton) || pressedCell.x < 3) return
            const cell = cellAt(mouse)
            if (cell.x >= 3 && cell.y >= 0 && (cell.x !== pressedCell.x || cell.y !== pressedCell.y))
                selectionAdapter.shiftClick(cell.y, cell.x, selection)
        }
        onReleased: function (mouse) {
            if (mouse.button !== Qt.RightButton || pressedCell.x < 0 || pressedCell.y < 0 || pressedCell.x === 1) return
            root.menuRow = pressedCell.y
            root.menuColumn = pressedCell.x
            root.menuResourceNumber = rowWindow.resourceNumber(pressedCell.y)
            contextMenuLoader.active = true
            contextMenuLoader.item.popup()
        }
        onDoubleClicked: function (mouse) {
            const cell = cellAt(mouse)
            if (cell.x < 0 || cell.y < 0 || cell.x === 1) return
            root.fillAndOpen(cell.y, cell.x)
        }
    }

    // Rows scroll by the window's offset; over the cells' mouse area.
    ScrollBar {
        id: rowScroll
        objectName: "nameTableRowScroll"
        anchors { top: table.top; right: table.right; bottom: table.bottom }
        orientation: Qt.Vertical
        policy: ScrollBar.AsNeeded
        readonly property int rows: rowWindow.sourceRowCount
        size: rows > rowWindow.pageRows ? rowWindow.pageRows / rows : 1
        position: rows > 0 ? rowWindow.offset / rows : 0
        stepSize: rows > 0 ? 1 / rows : 0
        active: hovered || pressed || shownAfterScroll.running
        // Only a drag or a click on the bar moves the rows; the offset itself sets the position.
        onPositionChanged: if (pressed) rowWindow.offset = Math.round(position * rows)
        Timer { id: shownAfterScroll; interval: 1000 }
        Connections {
            target: rowWindow
            function onOffsetChanged() { shownAfterScroll.restart() }
        }
    }

    function columnWidthsAfter(column) {
        let sum = 0
        for (let c = column + 1; c <= 20; ++c) sum += columnWidths[c]
        return sum
    }
    function columnWidthsBefore(column) {
        let sum = 0
        for (let c = 3; c < column; ++c) sum += columnWidths[c]
        return sum
    }

    property int menuRow: -1
    property int menuColumn: -1
    property int menuResourceNumber: 0
    Loader {
        id: contextMenuLoader
        active: false
        sourceComponent: contextMenuComponent
    }
    Component {
        id: contextMenuComponent
    MenuPopup {
        id: contextMenu
        objectName: "nameTableContextMenu"
        readonly property bool isMac: Qt.platform.os === "osx" || Qt.platform.os === "macos"
        ContextMenuItem {
            text: qsTr("Copy")
            shortcutText: contextMenu.isMac ? "\u2318C" : qsTr("Ctrl+C")
            onTriggered: nameEditorActions.copyNames(root.selectionString())
        }
        ContextMenuItem {
            text: qsTr("Paste")
            enabled: clipboardAdapter.hasText
            shortcutText: contextMenu.isMac ? "\u2318V" : qsTr("Ctrl+V")
            onTriggered: root.pasteNames()
        }
        ContextMenuItem {
            text: qsTr("Set to Default")
            textColor: Style.textColor.warning
            onTriggered: nameEditorActions.resetResourceToDefault(root.selectionString())
        }
        ContextMenuItem {
            text: qsTr("Edit Names for ") + "#" + String(root.menuResourceNumber).padStart(3, "0")
            shortcutText: Qt.platform.os === "windows" ? qsTr("Enter") : qsTr("Return")
            onTriggered: root.fillAndOpen(root.menuRow, root.menuColumn)
        }
    }
    }

    // Made on first use: most openings of the table never show it.
    Loader {
        id: hiddenNamesWarningLoader
        active: false
        sourceComponent: FilteredListWarningDialog {
            onProceed: root.sendPaste()
            onClosed: table.forceActiveFocus()
        }
    }

    // The popup is made the first time a row is edited.
    readonly property var popup: popupLoader.item
    Loader {
        id: popupLoader
        active: false
        sourceComponent: EditNamePopup {
            targetObjectType: 1
            isDuplicateDialog: root.duplicateFilterActive
            editViewModel: root.viewModel ? root.viewModel.editNameVm : null
            modal: true
            onPreviousClicked: root.moveRow(-1)
            onNextClicked: root.moveRow(1)
            onClosed: table.forceActiveFocus()
        }
        onLoaded: {
            const pending = root.pendingPopupOpen
            root.pendingPopupOpen = null
            if (pending !== null)
                root.openNamePopup(pending[0], pending[1])
        }
    }
}
