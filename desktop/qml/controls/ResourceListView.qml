import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import AlphaUtilityAdapter 1.0
import ClipboardAdapter 1.0
import "../porteditor" as PortEditor
import "qrc:/qml/scripts/utility.js" as Utility

// The table of intercom resources of the resource finder and the advanced
// search. Rows are manager items (keyAssignmentResource, changeCount); only
// the rows in view get delegates.
FocusScope {
    id: root
    property alias model: list.model
    property bool parentHasFocus: false
    property bool isAdvancedSearch: false
    property bool isMemberSearch: false
    property int portViewModelId: -1
    property int keyIndex: -1
    property int keyLevel: -1
    property bool isTalkKey: false
    property var keyAssignmentId: null
    property alias currentIndex: list.currentIndex
    property alias currentItem: list.currentItem
    property alias resourceListCount: list.count
    property int alphaLength: 0
    property bool isResorting: false
    property bool isDragging: false
    property var parentObject: null
    property bool isSortedByAlpha: false

    // Entities by alias; containers without context properties pass their proxies.
    property var stateModel: appState
    property var appModelObject: appModel
    property var intercom: activeIntercom
    readonly property var mainWindow: window
    readonly property bool inputAlphasEnabled: !!intercom && !!intercom.isInputAlphaEnabled
    readonly property bool showSecondDescriptions: !!appModelObject && !!appModelObject.showSecondaryDescriptions
    readonly property bool trunkingActive: !!intercom && !!intercom.isTrunkingActive
    readonly property bool kpsHidden: !!mainWindow.kpsHidden

    // Column widths as the user drags the header edges; a hidden column takes none.
    property int pendingChangesWidth: 20
    property int resourceNumberWidth: 40
    property int alphaColumnWidth: 64
    property int inputAlphaColumnWidth: 64
    property int resourceTypeWidth: 64
    property int matrixColumnWidth: 64
    property int description1ColumnWidth: isAdvancedSearch ? 230 : 115
    readonly property int minimumColumnWidth: 24
    readonly property int alphaWidth: (isAdvancedSearch && !isTalkKey && inputAlphasEnabled) ? 0 : alphaColumnWidth
    readonly property int inputAlphaWidth: (inputAlphasEnabled && !(isAdvancedSearch && isTalkKey)) ? inputAlphaColumnWidth : 0
    readonly property int matrixWidth: trunkingActive ? matrixColumnWidth : 0
    // The last description shown fills what the other columns leave; with
    // second descriptions the first keeps its own width, so its head is not
    // squeezed away by the second.
    readonly property int descriptionsWidth: width - pendingChangesWidth - resourceNumberWidth - alphaWidth - inputAlphaWidth
                                             - resourceTypeWidth - matrixWidth - 7 * 2 - 12
    readonly property int description1Width: showSecondDescriptions ? description1ColumnWidth : Math.max(40, descriptionsWidth)
    readonly property int description2Width: showSecondDescriptions ? Math.max(40, descriptionsWidth - description1ColumnWidth) : 0

    signal searchIntercom()
    signal sortAlphaToggle()
    signal sortChangedToggle()
    signal openKeypanelEditor(int portIndex)
    signal edit(var modelId)

    function resourceAt(index) {
        const item = index >= 0 && index < list.count ? list.itemAtIndex(index) : null
        return item ? item.resource : null
    }
    function sendModifyKeyAssignment() {
        const resource = list.currentItem ? list.currentItem.resource : null
        if (resource) edit(resource.id)
    }
    function getMatrixAlpha(matrixResource) {
        return matrixResource ? Utility.getAlpha(matrixResource, alphaLength) : ""
    }
    function isMultipleSelection() {
        return !!stateModel && !!stateModel.imKeyAssignmentSelectionModels && stateModel.imKeyAssignmentSelectionModels.count > 1
    }
    function isSelected(index, modelData) {
        if (index === -1 || !modelData || !modelData.keyAssignmentResource)
            return false
        return isAdvancedSearch ? index === list.currentIndex : !!modelData.keyAssignmentResource.isSelected
    }
    function openResource(resource, isAlt, focusEditors) {
        if (!resource || !resource.matrixResource || resource.matrixResource.matrixIndex !== 0)
            return
        const index = resource.keyAssignmentIndex
        switch (resource.role) {
        case 0:
            if (isAlt || !mainWindow.checkKpEditorsOpen()) {
                mainWindow.addKeypanelWidget(index)
            } else {
                portEditorActions.portRequest(index, vsModel.activeFocusKeypanelEditor)
                if (focusEditors) mainWindow.setKpFocus()
            }
            break
        case 1:
            console.log("Viewing Party Line # " + index)
            partyLineEditorActions.viewPartyLine(index, 2)
            mainWindow.setPLFocus()
            break
        case 2:
            console.log("Viewing IFB # " + index)
            ifbEditorActions.viewIFB(index, 3)
            mainWindow.setIFBFocus()
            break
        case 3:
            console.log("Viewing Special List # " + index)
            specialListEditorActions.viewSpecialList(index, 5)
            mainWindow.setSLFocus()
            break
        case 14:
            console.log("Viewing IFB Special List # " + index)
            ifbSpecialListEditorActions.viewIFBSpecialList(index, 4)
            mainWindow.setIFBSLFocus()
            break
        default:
            break
        }
    }
    function onEnterShortcutPressed(resource, isAlt) { openResource(resource, isAlt, false) }
    // The keyboard into the list from outside (Down in a search field): the
    // current row, else the first one, as Down from no row takes it.
    function enterByKeyboard() {
        list.forceActiveFocus(Qt.TabFocusReason)
        if (list.currentItem)
            list.currentItem.forceActiveFocus(Qt.TabFocusReason)
        else
            list.step(false, false)
    }
    function choose(resource) {
        if (!resource) return
        edit(resource.id)
        if (!isMemberSearch && parentObject) parentObject.close()
    }
    function selectOnly(resource) {
        if (!resource) return
        resourceSelectionActions.clearSelectedResources()
        resourceSelectionActions.addSelectedResource(resource.id)
    }
    function showInPropertyEditor(resource) {
        if (resource)
            propertyEditorActions.setKeyAssignmentResourceSelectedObject(resource.id)
    }

    // The right edge of a column head: dragging it sets that column's width.
    component ColumnResizer: MouseArea {
        property string column: ""
        property real pressX: 0
        property int startWidth: 0
        objectName: "resizer_" + column
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: 6
        cursorShape: Qt.SplitHCursor
        preventStealing: true
        onPressed: function (mouse) { pressX = mapToItem(root, mouse.x, 0).x; startWidth = root[column] }
        onPositionChanged: function (mouse) {
            if (pressed)
                root[column] = Math.max(root.minimumColumnWidth, Math.round(startWidth + mapToItem(root, mouse.x, 0).x - pressX))
        }
    }

    // The picture a dragged row carries: a key block filled from the row and
    // grabbed to an image; it is never shown itself.
    PortEditor.KeyBlock {
        id: dragPicture
        objectName: "dragPicture"
        visible: false
        assigned: true
        mouseAreaEnabled: false
        activeFocusOnTab: false
        toolTipText: ""
    }
    function fillDragPicture(resource) {
        const matrix = resource.matrixResource
        dragPicture.keyText = Utility.getAlpha(resource, alphaLength) || ""
        dragPicture.infoText = Utility.getInfoText(resource)
        dragPicture.matrixNameText = getMatrixAlpha(matrix)
        dragPicture.remoteAssignment = !!matrix && matrix.matrixIndex !== 0
        dragPicture.textColor = resource.textColor ? resource.textColor : Style.textColor.normal
        dragPicture.backgroundColor = resource.backgroundColor ? resource.backgroundColor : Style.keyDefaultBackgroundColor
    }

    QClipboard { id: clipboard }
    // The list holds the keyboard with no row of its own (Tab brought it).
    Item {
        anchors.fill: list
        z: 2
        FocusMark { anchors.margins: 1; shown: list.activeFocus && !(list.currentItem && list.currentItem.activeFocus) }
    }
    Connections {
        target: root.appModelObject
        ignoreUnknownSignals: true
        function onIntercomConnectionStatusChanged() { if (root.appModelObject.intercomConnectionStatus === 0) clipboard.clear() }
    }

    Row {
        id: header
        objectName: "header"
        height: 26
        width: parent.width
        clip: true
        spacing: 2
        ListViewHeaderButton { width: root.pendingChangesWidth; text: ""; onClicked: root.sortChangedToggle() }
        ListViewHeaderButton { width: root.resourceNumberWidth; text: qsTr("#"); sortAble: false
            ColumnResizer { column: "resourceNumberWidth" } }
        ListViewHeaderButton { objectName: "nameHeader"; width: root.alphaWidth; visible: width > 0; text: qsTr("Name"); sortState: root.isSortedByAlpha; onClicked: root.sortAlphaToggle()
            ColumnResizer { column: "alphaColumnWidth" } }
        ListViewHeaderButton { objectName: "inputHeader"; width: root.inputAlphaWidth; visible: width > 0; text: qsTr("Input"); sortAble: false
            ColumnResizer { column: "inputAlphaColumnWidth" } }
        ListViewHeaderButton { width: root.resourceTypeWidth; text: qsTr("Type"); sortAble: false
            ColumnResizer { column: "resourceTypeWidth" } }
        ListViewHeaderButton { width: root.description1Width; text: qsTr("Description 1"); sortAble: false
            ColumnResizer { enabled: root.showSecondDescriptions; column: "description1ColumnWidth" } }
        ListViewHeaderButton { width: root.description2Width; visible: width > 0; text: qsTr("Description 2"); sortAble: false }
        ListViewHeaderButton { width: root.matrixWidth; visible: width > 0; text: qsTr("Matrix"); sortAble: false
            ColumnResizer { column: "matrixColumnWidth" } }
    }

    ListView {
        id: list
        objectName: "resourceList"
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        clip: true
        currentIndex: -1
        focus: true
        // Tab reaches the list; Down takes its first row, Up and Down move on.
        activeFocusOnTab: true
        snapMode: ListView.SnapToItem
        boundsBehavior: Flickable.StopAtBounds
        highlightMoveDuration: 0
        reuseItems: false
        // No rows made ahead in the background: a search changes the rows
        // with every key, and a row still being made when its row goes away
        // is a warning of the view.
        cacheBuffer: 0
        ScrollBar.vertical: ListScrollBar {}

        onCurrentIndexChanged: {
            const resource = root.resourceAt(currentIndex)
            if (resource) root.keyAssignmentId = resource.id
        }
        onCountChanged: {
            if (root.isAdvancedSearch && count === 1) {
                currentIndex = 0
                const resource = root.resourceAt(0)
                if (resource) root.keyAssignmentId = resource.id
            }
        }
        Keys.onPressed: function (event) {
            if (event.key === Qt.Key_C && (event.modifiers & Qt.ControlModifier)) {
                const resource = root.resourceAt(currentIndex)
                if (resource) {
                    clipboard.clear()
                    clipboard.setKeyAssignmentResource(resource.id, resource.role, resource.matrixResource ? resource.matrixResource.matrixIndex : 0)
                }
                return
            }
            const up = event.key === Qt.Key_Up
            if (!up && event.key !== Qt.Key_Down)
                return
            step(up, (event.modifiers & Qt.ControlModifier) !== 0)
            event.accepted = true
        }
        // One row up or down, not past the ends; without Control, in the
        // finder, the row reached is the one selected and shown.
        function step(up, control) {
            if ((up && currentIndex <= 0) || (!up && currentIndex >= count - 1))
                return
            if (!control && !root.isAdvancedSearch)
                resourceSelectionActions.clearSelectedResources()
            currentIndex += up ? -1 : 1
            const resource = root.resourceAt(currentIndex)
            if (!control && !root.isAdvancedSearch && resource) {
                root.showInPropertyEditor(resource)
                resourceSelectionActions.addSelectedResource(resource.id)
            }
            // The row takes the keyboard, so that Return and Ctrl+G reach it.
            if (currentItem)
                currentItem.forceActiveFocus(Qt.TabFocusReason)
        }

        delegate: Rectangle {
            id: row
            required property int index
            required property var modelData
            readonly property var resource: modelData ? modelData.keyAssignmentResource : null
            readonly property bool selected: root.isSelected(index, modelData)
            readonly property bool hovered: rowArea.containsMouse
            readonly property color textColor: (hovered || selected) ? Style.textColor.hovered : Style.textColor.normal
            readonly property color lessColor: (hovered || selected) ? Style.textColor.hovered : Style.textColor.lessImportant
            property bool justSelected: false
            width: ListView.view.width
            height: 26
            color: selected ? Style.listSelectionColor : (hovered ? Style.hoverColor : Style.listBackgroundColor)
            border.width: (root.parentHasFocus && selected && !(root.isMultipleSelection() && activeFocus)) ? 1 : 0
            border.color: Style.selectionBorderColor

            QAlphaUtility {
                id: inputAlpha
                keyAssignmentResource: row.resource
                alphaFormat: root.alphaLength
                inputAlphas: root.stateModel && root.stateModel.inputAlphaResources ? root.stateModel.inputAlphaResources : null
                useInputAlpha: root.inputAlphasEnabled
                unicodeSupported: !!root.intercom && !!root.intercom.isUnicodeSupported
            }

            Row {
                anchors.fill: parent
                spacing: 2
                Item { width: root.pendingChangesWidth; height: parent.height
                    ChangeIndicator { anchors.centerIn: parent; visible: !!row.modelData && row.modelData.changeCount > 0 } }
                ListViewCell { width: root.resourceNumberWidth; height: parent.height; color: row.textColor
                    text: row.resource ? String(row.resource.keyAssignmentIndex) : "" }
                ListViewCell { width: root.alphaWidth; visible: width > 0; height: parent.height; color: row.textColor
                    text: Utility.getAlpha(row.resource, root.alphaLength) || "" }
                ListViewCell { width: root.inputAlphaWidth; visible: width > 0; height: parent.height; color: row.textColor; text: inputAlpha.alpha }
                ListViewCell { width: root.resourceTypeWidth; height: parent.height; color: row.textColor
                    text: row.resource ? Utility.resourceTypeToString(row.resource.role) : "" }
                ListViewCell { width: root.description1Width; height: parent.height; color: row.lessColor
                    text: row.resource && row.resource.description ? row.resource.description : "-" }
                ListViewCell { width: root.description2Width; visible: width > 0; height: parent.height; color: row.lessColor
                    text: row.resource && row.resource.descriptionEx ? row.resource.descriptionEx : "-" }
                ListViewCell { width: root.matrixWidth; visible: width > 0; height: parent.height; color: row.lessColor
                    text: row.resource ? root.getMatrixAlpha(row.resource.matrixResource) : "" }
            }

            // The keyboard's mark on the row that has it, inside the row.
            FocusMark { anchors.margins: 1; shown: row.activeFocus }
            // Dashed frame (dashes of 2, gaps of 4) of the focused row in a
            // multiple selection or off the selection, inside the focus mark;
            // drawn only while shown.
            Loader {
                anchors { fill: parent; margins: 5 }
                active: row.activeFocus && (root.isMultipleSelection() || !row.selected)
                sourceComponent: Canvas {
                    onPaint: {
                        const ctx = getContext("2d")
                        ctx.reset()
                        ctx.fillStyle = Style.selectionBorderColor
                        for (let x = 0; x < width; x += 6) {
                            ctx.fillRect(x, 0, Math.min(2, width - x), 1)
                            ctx.fillRect(x, height - 1, Math.min(2, width - x), 1)
                        }
                        for (let y = 0; y < height; y += 6) {
                            ctx.fillRect(0, y, 1, Math.min(2, height - y))
                            ctx.fillRect(width - 1, y, 1, Math.min(2, height - y))
                        }
                    }
                    onWidthChanged: requestPaint()
                }
            }

            // The row's resource dragged onto a key: a picture of it follows
            // the pointer; the drop areas filter on its role text.
            PortEditor.PointerDrag {
                id: rowDrag
                objectName: "rowDrag"
                keys: {
                    const tags = { 0: "P-P", 1: "PL", 2: "IFB", 3: "SL", 4: "RY", 5: "ISO", 6: "SPCL", 9: "UR", 14: "IFB SL" }
                    const tag = row.resource ? tags[row.resource.role] : undefined
                    return tag !== undefined ? [tag] : []
                }
                proposedAction: Qt.CopyAction
                supportedActions: Qt.CopyAction
            }
            function beginDrag() {
                if (root.isAdvancedSearch || root.isResorting || !row.resource)
                    return
                root.isDragging = true
                window.dragBoard.clear()
                window.dragBoard.setKeyAssignmentResource(row.resource.id, -1, -1, false, 0, row.resource.role,
                                                          row.resource.matrixResource ? row.resource.matrixResource.matrixIndex : 0,
                                                          row.resource.keyAssignmentIndex)
                root.fillDragPicture(row.resource)
                rowDrag.begin(rowArea, Qt.point(rowArea.mouseX, rowArea.mouseY), dragPicture)
            }
            function endDrag() {
                dragProxy.x = 0
                dragProxy.y = 0
                rowDrag.end()
                root.isDragging = false
            }

            MouseArea {
                id: rowArea
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                drag.target: root.isAdvancedSearch ? null : dragProxy
                drag.threshold: 2
                drag.onActiveChanged: if (drag.active) row.beginDrag()
                onPositionChanged: function (mouse) { if (rowDrag.active) rowDrag.moveTo(rowArea, Qt.point(mouse.x, mouse.y)) }
                property bool secondPress: false
                onPressed: function (mouse) {
                    if (secondPress) { row.justSelected = true; return }
                    list.currentIndex = row.index
                    row.forceActiveFocus()
                    if (row.resource) root.keyAssignmentId = row.resource.id
                    if (root.isAdvancedSearch || !row.resource) return
                    root.showInPropertyEditor(row.resource)
                    // Ranges are not supported: Shift adds nothing, Control acts as a plain click.
                    const noShift = (mouse.modifiers & Qt.ShiftModifier) === 0
                    if (mouse.button === Qt.LeftButton && noShift && !row.selected) {
                        root.selectOnly(row.resource)
                        row.justSelected = true
                    } else if (mouse.button === Qt.RightButton) {
                        root.selectOnly(row.resource)
                    }
                }
                onReleased: function (mouse) {
                    secondPress = false
                    if (rowDrag.active) { row.endDrag(); row.justSelected = false; return }
                    if (row.justSelected) { row.justSelected = false; return }
                    if (mouse.button === Qt.LeftButton && (mouse.modifiers & Qt.ShiftModifier) === 0 && !!row.resource && row.resource.isSelected
                           )
                        resourceSelectionActions.clearSelectedResources()
                    else if (mouse.button === Qt.RightButton)
                        rowMenuLoader.active = true
                }
                onDoubleClicked: function (mouse) {
                    secondPress = true
                    if (mouse.button !== Qt.LeftButton) return
                    if (root.isAdvancedSearch) root.choose(row.resource)
                    else root.openResource(row.resource, (mouse.modifiers & Qt.AltModifier) !== 0, true)
                }
            }
            Item { id: dragProxy }

            Keys.onReturnPressed: function (event) { enter(event) }
            Keys.onEnterPressed: function (event) { enter(event) }
            function enter(event) {
                if (root.isAdvancedSearch) root.choose(row.resource)
                else root.openResource(row.resource, (event.modifiers & Qt.AltModifier) !== 0, false)
            }
            Keys.onPressed: function (event) {
                const control = (event.modifiers & Qt.ControlModifier) !== 0
                if (control && event.key === Qt.Key_G && !root.kpsHidden && row.resource && row.resource.matrixResource
                        && row.resource.matrixResource.matrixIndex === 0) {
                    if (row.resource.role === 0) {
                        if (event.modifiers & Qt.ShiftModifier) root.openKeypanelEditor(row.resource.keyAssignmentIndex)
                        else
                            portEditorActions.portRequest(row.resource.keyAssignmentIndex, vsModel.activeFocusKeypanelEditor)
                    } else {
                        root.openResource(row.resource, false, false)
                    }
                    event.accepted = true
                } else if (control && event.key === Qt.Key_C && root.stateModel) {
                    clipboard.setKeyAssignmentResources(root.stateModel.imKeyAssignmentSelectionModels, null, -1)
                }
            }

            // The row's menu is built when the user asks for it: an eager menu
            // in every row cost the list a menu per visible row each time it filled.
            Loader {
                id: rowMenuLoader
                active: false
                sourceComponent: MenuPopup {
                    id: rowMenu
                    width: 320
                    readonly property bool local: !!row.resource && !!row.resource.matrixResource && row.resource.matrixResource.matrixIndex === 0
                    readonly property string alpha: Utility.getAlpha(row.resource, root.alphaLength) || ""
                    readonly property bool isMac: !!root.mainWindow.isMac
                    ContextMenuItem {
                        text: qsTr("Copy"); enabled: !!row.resource && !!row.resource.id
                        shortcutText: rowMenu.isMac ? "\u2318C" : qsTr("Ctrl+C")
                        onTriggered: {
                            clipboard.clear()
                            clipboard.setKeyAssignmentResource(row.resource.id, row.resource.role, row.resource.matrixResource ? row.resource.matrixResource.matrixIndex : 0)
                        }
                    }
                    MenuSeparator {}
                    ContextMenuItem {
                        text: qsTr("Go to") + " " + rowMenu.alpha
                        enabled: !root.isAdvancedSearch && rowMenu.local && !!row.resource
                                 && ((row.resource.role === 0 && !root.kpsHidden) || [1, 2, 3, 14].indexOf(row.resource.role) >= 0)
                        shortcutText: rowMenu.isMac ? "\u2318G" : qsTr("Ctrl+G")
                        onTriggered: root.openResource(row.resource, false, false)
                    }
                    ContextMenuItem {
                        visible: !!row.resource && row.resource.role === 0
                        text: qsTr("Open") + " " + rowMenu.alpha + " " + qsTr("in new editor")
                        enabled: !root.isAdvancedSearch && !root.kpsHidden && rowMenu.local
                        shortcutText: rowMenu.isMac ? "\u2318+Shift+G" : qsTr("Ctrl+Shift+G")
                        onTriggered: root.mainWindow.addKeypanelWidget(row.resource.keyAssignmentIndex)
                    }
                    onClosed: Qt.callLater(function () { rowMenuLoader.active = false })
                    Component.onCompleted: popup()
                }
            }
        }
    }
}
