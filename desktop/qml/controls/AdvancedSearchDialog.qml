import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Component 1.0
import App.Docking 1.0

// The modal search of a key block: search field and filters over the resource
// list; "Assign" hands the chosen resource to advancedEdit. Drawn in a window
// of its own, above the window of the key block it came from, at its own size.
Popup {
    id: root
    readonly property DialogHost dialogHost: DialogHost { id: ownHost; dialog: root; color: Style.dialogs.dialogBackground; title: root.titleText }
    readonly property alias ownWindow: ownHost.window
    property string titleText: ""
    property bool showFilterMenu: true
    property var keyAssignmentId: null
    property int currentIndex: -1
    property int resultsCount: list.resourceListCount
    property int finalAlphaLength: 0
    // The key block that opened the dialog; it gets the focus back.
    property Item parentKeyBlock: null
    // The member dialog keeps itself open after a pick, for several in a row.
    property bool keepsOpenAfterPick: false
    property string acceptText: qsTr("Assign")
    property string cancelText: qsTr("Cancel")
    // Shown beside the buttons after a pick, while not empty.
    property string pickNotice: ""
    signal advancedEdit(var modelId)

    // The entities by alias.
    readonly property var stateModel: appState
    readonly property var settings: applicationSettings
    readonly property var searchOptions: advSearchOptionModel
    readonly property var resourceFilters: advResourceFilterModel
    readonly property var matrixFilters: advMatrixFilterModel
    readonly property var intercom: activeIntercom
    readonly property var application: appModel
    // The rows: a derived dialog puts its search proxy here, sorted once
    // when it is complete.
    property var listModel: appState.intercomManagerItemViewModels
    property alias searchField: search
    property alias searchText: search.text
    property alias resourceList: list
    property int listHeight: 478 - 32 - 50 - (showFilterMenu ? 40 : 0) - 44 - 8

    // A pick: reported, then the dialog closes unless it takes several.
    function pick(modelId) {
        if (!modelId)
            return
        advancedEdit(modelId)
        if (!keepsOpenAfterPick)
            close()
    }

    modal: true
    dim: true
    closePolicy: Popup.CloseOnEscape
    // Its window has its size and lies centred over the window it came from.
    x: 0
    y: 0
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
    onClosed: if (parentKeyBlock) parentKeyBlock.forceActiveFocus()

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
                // The window grows upwards: its top edge follows the pointer.
                onPositionChanged: function (mouse) {
                    const before = root.listHeight
                    root.listHeight = Math.max(100, root.listHeight - (mouse.y - startY))
                    root.ownWindow.y -= root.listHeight - before
                } }
        }
        Rectangle {
            width: parent.width; height: 32; color: Colors.grey_text_2
            Text { x: 12; anchors.verticalCenter: parent.verticalCenter; text: root.titleText; textFormat: Text.PlainText; font: Fonts.title; color: Style.textColor.dialogTitle }
            MouseArea { anchors.fill: parent; onPressed: root.ownWindow.startSystemMove() }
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
            onReturnEnterPressed: root.pick(list.currentItem ? list.currentItem.resource.id : null)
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
            isSortedByAlpha: root.settings.isSortedByAlpha
            alphaLength: root.finalAlphaLength
            parentObject: root
            model: root.listModel
            stateModel: root.stateModel
            appModelObject: root.application
            intercom: root.intercom
            onSortAlphaToggle: { root.listModel.sortByAlpha = !root.listModel.sortByAlpha; isSortedByAlpha = root.listModel.sortByAlpha }
            onSortChangedToggle: root.listModel.sortByChanged = !root.listModel.sortByChanged
            onEdit: function (modelId) { root.advancedEdit(modelId) }
            onCurrentIndexChanged: root.currentIndex = currentIndex
            onResourceListCountChanged: root.updateResultState()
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
                objectName: "pickNotice"
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                spacing: 6
                visible: root.pickNotice !== ""
                Text { text: "\u2714"; color: Colors.solutionHint; font: Fonts.defaultBold; anchors.verticalCenter: parent.verticalCenter }
                Text { text: root.pickNotice; textFormat: Text.PlainText; color: Style.textColor.normal; font: Fonts.control
                       anchors.verticalCenter: parent.verticalCenter }
            }
            Row {
                anchors.right: parent.right; anchors.rightMargin: 12; anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                ToolbarButton {
                    id: assignButton
                    objectName: "assignButton"
                    contentText: root.acceptText
                    important: true
                    enabled: root.currentIndex !== -1
                    onClicked: root.pick(list.keyAssignmentId)
                }
                ToolbarButton { objectName: "cancelButton"; contentText: root.cancelText; onClicked: root.close() }
            }
        }
    }
}
