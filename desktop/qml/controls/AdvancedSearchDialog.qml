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

    // Entities by alias; derived dialogs without context properties pass their proxies.
    property var stateModel: typeof appState !== "undefined" ? appState : null
    property var settings: typeof applicationSettings !== "undefined" ? applicationSettings : null
    property var searchOptions: typeof advSearchOptionModel !== "undefined" ? advSearchOptionModel : null
    property var resourceFilters: typeof advResourceFilterModel !== "undefined" ? advResourceFilterModel : null
    property var matrixFilters: typeof advMatrixFilterModel !== "undefined" ? advMatrixFilterModel : null
    property var intercom: typeof activeIntercom !== "undefined" ? activeIntercom : null
    property var application: typeof appModel !== "undefined" ? appModel : null
    // The rows: a derived dialog sets its search proxy here (an id of the
    // derived document is out of this document's reach).
    property var listModel: typeof searchProxy !== "undefined" ? searchProxy
                            : (stateModel && stateModel.intercomManagerItemViewModels ? stateModel.intercomManagerItemViewModels : null)
    property alias searchField: search
    property alias searchText: search.text
    property alias resourceList: list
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
        search.textInput.forceActiveFocus()
    }
    onClosed: if (typeof parentKeyBlock !== "undefined" && parentKeyBlock) parentKeyBlock.forceActiveFocus()

    // One row for a typed text is the pick; "Assign" needs a current row.
    function updateResultState() {
        const count = list.resourceListCount
        if (count === 1 && search.text.length > 0) {
            search.state = "one"
            list.currentIndex = 0
        } else {
            search.state = count === 0 ? "none" : "multiple"
            // The list itself makes a single row current.
            if (count !== 1)
                list.currentIndex = -1
        }
        const one = search.state === "one"
        assignButton.brighterTextColor = one
        assignButton.useBorder = one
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
            toolTipText: qsTr("Enter search term")
            onTextEdited: { console.log("onTextEdited"); root.updateResultState() }
            onReturnEnterPressed: { list.sendModifyKeyAssignment(); root.close() }
        }
        FilterMenu {
            width: parent.width; height: 40
            visible: root.showFilterMenu
            isAdvancedSearch: 1
            resourceModel: root.resourceFilters
            matrixModel: root.matrixFilters
            stateModel: root.stateModel
            intercom: root.intercom
            application: root.application
        }
        ResourceListView {
            id: list
            width: parent.width; height: root.listHeight
            isAdvancedSearch: true
            parentHasFocus: true
            isSortedByAlpha: !!root.settings && !!root.settings.isSortedByAlpha
            alphaLength: root.finalAlphaLength
            parentObject: root
            model: root.listModel
            stateModel: root.stateModel
            appModelObject: root.application
            intercom: root.intercom
            readonly property bool sortable: !!root.listModel && root.listModel.sortByAlpha !== undefined
            onSortAlphaToggle: if (sortable) { root.listModel.sortByAlpha = !root.listModel.sortByAlpha; isSortedByAlpha = root.listModel.sortByAlpha }
            onSortChangedToggle: if (sortable) root.listModel.sortByChanged = !root.listModel.sortByChanged
            onEdit: function (modelId) { root.advancedEdit(modelId) }
            onCurrentIndexChanged: root.currentIndex = currentIndex
            onResourceListCountChanged: root.updateResultState()
            Component.onCompleted: if (root.listModel && root.listModel.sortList) root.listModel.sortList()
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
