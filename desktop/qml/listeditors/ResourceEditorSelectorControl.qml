import QtQuick
import QtQuick.Controls
import App.Style 1.0
import App.Fonts 1.0
import App.Entity 1.0
import App.Component 1.0
import EntityRowAdapter 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// Chooses the list an editor shows: arrows for the next and previous number,
// a button opening a searchable window of the lists of the connected
// intercom, and drops of a list of that type. Emits the chosen number only.
Item {
    id: root
    property int resourceType: 3
    property int currentIndex: 0
    property string currentName: ""
    property bool changed: false
    property bool isEmpty: true
    property int maximumIndex: 0
    property int alphaLength: 0
    property string upDownToolTip: ""
    property string buttonToolTipHeadline: qsTr("CTRL + L")
    property string buttonToolTip: ""
    property string searchPlaceholder: ""
    property var rowsModel: null
    property bool showSecondaryDescriptions: true
    property bool sortedByAlpha: false
    // The button's width; a narrow editor gives it less, and the name elides.
    property int buttonWidth: 200
    readonly property bool windowOpen: window.opened
    readonly property Item selectorButton: button

    signal currentItemIndexChanging(int newIndex)

    implicitWidth: row.implicitWidth
    implicitHeight: 40

    function up() {
        if (currentIndex < maximumIndex)
            currentItemIndexChanging(currentIndex + 1)
    }
    function down() {
        if (currentIndex > 1)
            currentItemIndexChanging(currentIndex - 1)
    }
    function toggleWindow() {
        if (window.opened)
            window.close()
        else
            window.open()
    }

    Row {
        id: row
        spacing: 6
        anchors.verticalCenter: parent.verticalCenter
        ResourceSelectorUpDownControl {
            visible: !root.isEmpty
            resourceSelectorToolTip: root.upDownToolTip
            onUpClicked: root.up()
            onDownClicked: root.down()
        }
        Rectangle {
            id: button
            objectName: "selectorButton"
            width: root.buttonWidth
            height: 36
            radius: 3
            enabled: !window.opened
            activeFocusOnTab: true
            color: buttonMouse.containsMouse ? Style.hoverColor : Style.darkControlColor
            border.color: buttonDrop.containsDrag ? Style.hoverBorderColor : Style.listBorderColor
            Keys.onReturnPressed: root.toggleWindow()
            Keys.onEnterPressed: root.toggleWindow()
            FocusMark { shown: parent.activeFocus }
            Row {
                anchors.fill: parent
                anchors.margins: 4
                spacing: 10
                Column {
                    Text { textFormat: Text.PlainText; text: Utility.resourceTypeToString(root.resourceType); font: Fonts.extraSmall; color: Style.textColor.lessImportant }
                    Text { objectName: "selectorIndex"; textFormat: Text.PlainText; text: root.isEmpty ? "-" : String(root.currentIndex); font: Fonts.defaultBold; color: Style.textColor.normal }
                }
                Column {
                    width: 120
                    Text { text: qsTr("NAME"); font: Fonts.extraSmall; color: Style.textColor.lessImportant }
                    Text { objectName: "selectorName"; width: parent.width; text: root.isEmpty ? "-" : root.currentName; textFormat: Text.PlainText; elide: Text.ElideRight; font: Fonts.defaultBold; color: Style.textColor.normal }
                }
            }
            ChangeIndicator { anchors { right: parent.right; top: parent.top; margins: 3 } visible: root.changed }
            MouseArea { id: buttonMouse; anchors.fill: parent; hoverEnabled: true; onClicked: root.toggleWindow() }
            DropArea {
                id: buttonDrop
                anchors.fill: parent
                function accepted() {
                    return window.dragBoard.getRole() === root.resourceType && window.dragBoard.getMatrixIndex() === 0
                }
                onEntered: (drag) => { drag.accepted = accepted() }
                onDropped: (drop) => {
                    if (!accepted()) {
                        drop.accepted = false
                        return
                    }
                    drop.acceptProposedAction()
                    root.currentItemIndexChanging(window.dragBoard.getPortIndex())
                }
            }
            ZorvanToolTip { visible: buttonMouse.containsMouse; headline: root.buttonToolTipHeadline; contentText: root.buttonToolTip }
        }
    }

    Popup {
        id: window
        y: root.height
        width: 500
        height: 418
        padding: 6
        background: Rectangle { color: Style.menuBackgroundColor; border.color: Style.listBorderColor }
        onOpened: {
            search.forceActiveFocus()
            searchModel.sortByAlpha = root.sortedByAlpha
            list.currentIndex = -1
            for (var i = 0; root.currentIndex > 0 && i < list.count; ++i) {
                var item = list.itemAtIndex(i)
                if (item && item.number === root.currentIndex) {
                    list.currentIndex = i
                    list.positionViewAtIndex(i, ListView.Center)
                    break
                }
            }
        }
        onClosed: button.forceActiveFocus()
        // The list of the current row (the one row a search leaves), read
        // from the model: when Return follows the search text at once, the
        // view has not yet made the row nor moved its current index.
        function chooseCurrent() {
            const index = list.count === 1 ? 0 : list.currentIndex
            const entry = index >= 0 && index < list.count ? rows.at(list.model, index) : null
            const resource = entry ? (entry.keyAssignmentResource !== undefined ? entry.keyAssignmentResource : entry) : null
            if (resource)
                choose(resource.keyAssignmentIndex)
        }
        function choose(number) {
            search.text = ""
            close()
            if (number > 0)
                root.currentItemIndexChanging(number)
        }
        Column {
            anchors.fill: parent
            spacing: 4
            TextField {
                id: search
                width: parent.width
                placeholderText: root.searchPlaceholder
                placeholderTextColor: Style.textColor.placeholder
                background: Rectangle { color: Style.darkControlColor; border.color: parent.activeFocus ? Style.focusedColor : Style.listBorderColor; radius: 2 }
                color: list.count === 1 ? Style.selectionBorderColor : (list.count === 0 && text !== "" ? Style.warningColor : Style.textColor.normal)
                onTextChanged: if (list.count === 1) list.currentIndex = 0
                Keys.onDownPressed: list.currentIndex = Math.min(list.count - 1, list.currentIndex + 1)
                Keys.onUpPressed: list.currentIndex = list.currentIndex < 0 ? 0 : Math.max(0, list.currentIndex - 1)
                Keys.onReturnPressed: window.chooseCurrent()
                Keys.onEnterPressed: window.chooseCurrent()
            }
            Row {
                spacing: 8
                Text { width: 50; textFormat: Text.PlainText; text: Utility.resourceTypeToString(root.resourceType); font: Fonts.extraSmallBold; color: Style.textColor.lessImportant }
                Text { width: 120; text: qsTr("Name"); font: Fonts.extraSmallBold; color: Style.textColor.lessImportant
                       MouseArea { anchors.fill: parent; onClicked: searchModel.sortByAlpha = !searchModel.sortByAlpha } }
                Text { width: 140; text: qsTr("Description 1"); font: Fonts.extraSmallBold; color: Style.textColor.lessImportant }
                Text { visible: root.showSecondaryDescriptions; text: qsTr("Description 2"); font: Fonts.extraSmallBold; color: Style.textColor.lessImportant }
            }
            ListView {
                id: list
                objectName: "selectorList"
                width: parent.width
                height: parent.height - search.height - 30
                clip: true
                model: root.resourceType === 13 ? groupSearch : searchModel
                highlightFollowsCurrentItem: true
                // The one row a search leaves is the current one, once the
                // filter has left it (the count follows the text).
                onCountChanged: {
                    if (search.text !== "" && count === 1)
                        currentIndex = 0
                    else if (currentIndex >= count)
                        currentIndex = -1
                }
                delegate: Rectangle {
                    readonly property var resource: modelData ? (modelData.keyAssignmentResource !== undefined ? modelData.keyAssignmentResource : modelData) : null
                    readonly property int number: resource ? resource.keyAssignmentIndex : 0
                    width: ListView.view.width
                    height: 24
                    color: ListView.isCurrentItem ? Style.listSelectionColor : "transparent"
                    Row {
                        spacing: 8
                        anchors.verticalCenter: parent.verticalCenter
                        Text { width: 50; textFormat: Text.PlainText; text: String(number); font: Fonts.defaultFont; color: Style.textColor.normal }
                        Text { width: 120; text: Utility.getAlpha(resource, root.alphaLength); textFormat: Text.PlainText; elide: Text.ElideRight; font: Fonts.defaultFont; color: Style.textColor.normal }
                        Text { width: 140; text: resource && resource.description !== "" ? resource.description : "-"; textFormat: Text.PlainText; elide: Text.ElideRight; font: Fonts.defaultFont; color: Style.textColor.description }
                        Text { visible: root.showSecondaryDescriptions; text: resource && resource.descriptionEx !== "" ? resource.descriptionEx : "-"; textFormat: Text.PlainText; font: Fonts.defaultFont; color: Style.textColor.description }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: list.currentIndex = index
                        onDoubleClicked: window.choose(number)
                    }
                }
            }
        }
    }

    QEntityRow { id: rows }
    AssignmentGroupSearchProxyModel {
        id: groupSearch
        sourceModel: root.resourceType === 13 ? root.rowsModel : null
        searchQuery: search.text
        alphaFormat: root.alphaLength
        minSearchLength: 0
    }
    MatrixFilterProxyModel {
        id: localRows
        sourceModel: root.resourceType === 13 ? null : root.rowsModel
        isFilterActive: true
        matrixIndexList: [0]
    }
    AssignableResourceFilterProxyModel {
        id: typeRows
        sourceModel: localRows
        areFiltersActive: true
        isSL: root.resourceType === 3
        isPL: root.resourceType === 1
        isIFB: root.resourceType === 2
        isIFB_SL: root.resourceType === 14
    }
    AssignableResourceSearchProxyModel {
        id: searchModel
        sourceModel: root.resourceType === 13 ? null : typeRows
        searchQuery: search.text
        alphaFormat: root.alphaLength
        searchByPortNumber: true
        minSearchLength: 0
        isDescriptionSearchEnabled: true
        sortByAlpha: root.sortedByAlpha
    }
}
