import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Component 1.0

// The modal search of a key block: search field and filters over the resource
// list; "Assign" hands the chosen resource to advancedEdit.
Popup {
    id: root
    property string titleText: ""
    property bool showFilterMenu: true
    property var keyAssignmentId: null
    property int currentIndex: -1
    property int resultsCount: list.resourceListCount
    property int finalAlphaLength: 0
    signal advancedEdit(var modelId)

    readonly property var stateModel: typeof appState !== "undefined" ? appState : null
    readonly property var settings: typeof applicationSettings !== "undefined" ? applicationSettings : null
    readonly property var searchOptions: typeof advSearchOptionModel !== "undefined" ? advSearchOptionModel : null
    readonly property var resourceFilters: typeof advResourceFilterModel !== "undefined" ? advResourceFilterModel : null
    readonly property var matrixFilters: typeof advMatrixFilterModel !== "undefined" ? advMatrixFilterModel : null
    property int listHeight: 478 - 32 - 50 - (showFilterMenu ? 40 : 0) - 44 - 8

    modal: true
    dim: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: Overlay.overlay
    width: 680
    height: column.implicitHeight
    padding: 0
    Overlay.modal: Rectangle { color: Style.dialogs.modalOverlay }
    background: Rectangle { color: Style.dialogs.dialogBackground; border.color: Style.dialogs.borderColor }

    onOpened: {
        list.keyAssignmentId = keyAssignmentId
        list.currentIndex = currentIndex
        assignButton.enabled = false
        search.textInput.forceActiveFocus()
    }
    onClosed: if (typeof parentKeyBlock !== "undefined" && parentKeyBlock) parentKeyBlock.forceActiveFocus()

    function updateResultState() {
        const count = list.resourceListCount
        search.state = count === 1 ? "one" : (count === 0 ? "none" : "multiple")
        assignButton.enabled = count !== 0
        assignButton.brighterTextColor = count === 1
        assignButton.useBorder = count === 1
        assignButton.borderColor = Style.textColor.selectionOn
    }

    contentItem: Column {
        id: column
        width: root.width
        Item {
            width: parent.width; height: 4
            MouseArea { anchors.fill: parent; cursorShape: Qt.SizeVerCursor
                property real startY: 0
                onPressed: function (mouse) { startY = mouse.y }
                onPositionChanged: function (mouse) { root.listHeight = Math.max(100, root.listHeight - (mouse.y - startY)); root.y += mouse.y - startY } }
        }
        Rectangle {
            width: parent.width; height: 32; color: Colors.grey_text_2
            Text { x: 12; anchors.verticalCenter: parent.verticalCenter; text: root.titleText; textFormat: Text.PlainText; font: Fonts.title; color: Style.textColor.dialogTitle }
            DragHandler { target: null; property point start
                onActiveChanged: if (active) start = Qt.point(root.x, root.y)
                onTranslationChanged: { root.x = start.x + translation.x; root.y = start.y + translation.y } }
            CloseDialogButton { anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter; onClicked: root.close() }
        }
        SearchField {
            id: search
            objectName: "advancedSearchField"
            width: parent.width; height: 50
            isAdvancedSearch: true
            searchModel: root.searchOptions
            onReturnEnterPressed: { list.sendModifyKeyAssignment(); root.close() }
        }
        FilterMenu {
            width: parent.width; height: 40
            visible: root.showFilterMenu
            isAdvancedSearch: 1
            resourceModel: root.resourceFilters
            matrixModel: root.matrixFilters
        }
        ResourceListView {
            id: list
            width: parent.width; height: root.listHeight
            isAdvancedSearch: true
            parentHasFocus: true
            isSortedByAlpha: !!root.settings && !!root.settings.isSortedByAlpha
            alphaLength: root.finalAlphaLength
            parentObject: root
            model: typeof searchProxy !== "undefined" ? searchProxy
                   : (root.stateModel && root.stateModel.intercomManagerItemViewModels ? root.stateModel.intercomManagerItemViewModels : null)
            onSortAlphaToggle: if (typeof searchProxy !== "undefined") { searchProxy.sortByAlpha = !searchProxy.sortByAlpha; isSortedByAlpha = searchProxy.sortByAlpha }
            onSortChangedToggle: if (typeof searchProxy !== "undefined") searchProxy.sortByChanged = !searchProxy.sortByChanged
            onEdit: function (modelId) { root.advancedEdit(modelId) }
            onCurrentIndexChanged: root.currentIndex = currentIndex
            onResourceListCountChanged: root.updateResultState()
            Component.onCompleted: if (typeof searchProxy !== "undefined" && searchProxy.sortList) searchProxy.sortList()
        }
        Item {
            width: parent.width; height: 4
            MouseArea { anchors.fill: parent; cursorShape: Qt.SizeVerCursor
                property real startY: 0
                onPressed: function (mouse) { startY = mouse.y }
                onPositionChanged: function (mouse) { root.listHeight = Math.max(100, root.listHeight + (mouse.y - startY)) } }
        }
        Rectangle {
            width: parent.width; height: 44; color: Colors.listTableHeaderBG
            Row {
                anchors.right: parent.right; anchors.rightMargin: 12; anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                ToolbarButton { contentText: qsTr("Cancel"); onClicked: root.close() }
                ToolbarButton {
                    id: assignButton
                    objectName: "assignButton"
                    contentText: qsTr("Assign")
                    important: true
                    enabled: root.currentIndex !== -1
                    onClicked: { root.advancedEdit(list.keyAssignmentId); root.close() }
                }
            }
        }
    }
}
