import QtQuick
import EntityRowAdapter 1.0
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Component 1.0
import AlphaUtilityAdapter 1.0
import "../controls"
import "qrc:/qml/scripts/utility.js" as Utility

// Chooses the port of an editor from the local matrix's ports.
Popup {
    id: root
    QEntityRow { id: rows }
    property var portSelectorViewModel: null
    property alias model: searchProxy
    property int parentItemWidth: 0
    property bool isSortedByAlpha: settings.isSortedByAlpha
    property alias searchText: field.text
    readonly property int editorNumber: portSelectorViewModel ? portSelectorViewModel.widgetId : -1
    readonly property var shownPort: portSelectorViewModel ? portSelectorViewModel.activePort : null
    readonly property var stateModel: appState
    readonly property var settings: applicationSettings
    readonly property var application: appModel
    readonly property var intercom: activeIntercom
    readonly property int alphaLength: application.applicationAlphaLength
    readonly property bool inputAlphas: intercom.isInputAlphaEnabled
    readonly property bool secondary: application.showSecondaryDescriptions
    // The descriptions take what the other columns leave of the popup, at
    // most their own widths: with the input names they would run past it.
    readonly property int descriptionRoom: width - 56 - 95 - (inputAlphas ? 95 : 0)
    readonly property int descriptionWidth: secondary ? Math.min(165, Math.floor(descriptionRoom / 2)) : Math.min(330, descriptionRoom)
    signal sortAlphaToggle()

    width: 500
    height: 418
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle { color: Style.dialogBackgroundColor; border.color: Style.dialogs.borderColor }

    onSortAlphaToggle: { isSortedByAlpha = !isSortedByAlpha; searchProxy.sortByAlpha = isSortedByAlpha }
    onOpened: {
        isSortedByAlpha = settings.isSortedByAlpha
        searchProxy.sortByAlpha = isSortedByAlpha
        field.forceActiveFocus()
        list.currentIndex = -1
        if (shownPort && shownPort.portIndex > 0) {
            for (let i = 0; i < list.count; ++i) {
                const r = rowResource(i)
                if (r && r.keyAssignmentIndex === shownPort.portIndex) {
                    list.currentIndex = i
                    list.positionViewAtIndex(i, ListView.Center)
                    break
                }
            }
        }
    }

    function rowResource(i) {
        const item = rows.at(searchProxy, i)
        return item ? (item.keyAssignmentResource !== undefined ? item.keyAssignmentResource : item) : null
    }
    // Takes the current row: a different port is requested into this editor.
    // The one row a search leaves is taken even when the list dropped its
    // current row while it applied the search's removals.
    function choose() {
        const r = rowResource(list.count === 1 ? 0 : list.currentIndex)
        if (r && (!shownPort || r.keyAssignmentIndex !== shownPort.portIndex))
            portEditorActions.portRequest(r.keyAssignmentIndex, editorNumber)
        field.text = ""
        close()
    }
    // The search field tells by its text and border how many ports it leaves.
    property color searchBorderColor: Style.selectionBorderColor
    function restyle() {
        if (list.count === 1) {
            field.color = Style.textColor.selectionOn
            searchBorderColor = Style.textColor.selectionOn
            list.currentIndex = 0
        } else if (list.count === 0) {
            field.color = Style.warningColor
            searchBorderColor = Style.warningColor
        } else {
            field.color = Style.textColor.active
            searchBorderColor = Style.selectionBorderColor
        }
    }

    MatrixFilterProxyModel {
        id: matrixFilter
        sourceModel: root.stateModel.intercomManagerItemViewModels
        isFilterActive: true
        matrixIndexList: [0]
    }
    AssignableResourceFilterProxyModel {
        id: roleFilter
        sourceModel: matrixFilter
        areFiltersActive: true
        isP2P: true
    }
    AssignableResourceSearchProxyModel {
        id: searchProxy
        sourceModel: roleFilter
        searchQuery: field.text
        alphaFormat: root.alphaLength
        isCaseSensitive: false
        isMatchWholeWord: false
        isInvertedMatch: false
        searchByPortNumber: true
        minSearchLength: 0
        isDescriptionSearchEnabled: true
        isDescriptionExSearchEnabled: root.intercom.usesSecondaryDescriptions
        isInputAlphasEnabled: root.inputAlphas
        showAllAlphas: true
        sortByChanged: false
        Component.onCompleted: sortList()
    }
    Connections {
        target: root.stateModel.intercomManagerItemViewModels
        ignoreUnknownSignals: true
        function onResort() { searchProxy.invalidateList() }
    }

    contentItem: Column {
        spacing: 0
        Rectangle {
            width: root.width; height: 44
            color: Style.dialogs.headerBarBackground
            TextField {
                id: field
                objectName: "portSearchField"
                anchors { left: parent.left; right: parent.right; margins: 8; verticalCenter: parent.verticalCenter }
                placeholderText: qsTr("Search Ports")
                font: Fonts.medium
                color: Style.textColor.active
                background: Rectangle {
                    objectName: "portSearchBorder"
                    color: Style.dialogBackgroundColor
                    radius: 2
                    border.width: 1
                    border.color: root.searchBorderColor
                }
                onTextChanged: root.restyle()
                Keys.onUpPressed: list.currentIndex = Math.max(0, list.currentIndex - 1)
                Keys.onDownPressed: list.currentIndex = Math.min(list.count - 1, list.currentIndex + 1)
                Keys.onReturnPressed: root.choose()
                Keys.onEnterPressed: root.choose()
                ResetFilterButton {
                    visible: field.text !== ""
                    anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                    onClicked: { field.text = ""; list.currentIndex = -1 }
                }
            }
        }
        Row {
            height: 28
            ListViewHeaderButton { text: qsTr("Port"); width: 56; sortAble: false }
            ListViewHeaderButton { text: qsTr("Name"); width: 95; sortState: root.isSortedByAlpha; onClicked: root.sortAlphaToggle() }
            ListViewHeaderButton { text: qsTr("Input"); width: 95; visible: root.inputAlphas; sortAble: false }
            ListViewHeaderButton { text: qsTr("Description 1"); width: root.descriptionWidth; sortAble: false }
            ListViewHeaderButton { text: qsTr("Description 2"); width: root.descriptionWidth; visible: root.secondary; sortAble: false }
        }
        ListView {
            id: list
            objectName: "portList"
            width: root.width
            height: root.height - 72
            clip: true
            model: searchProxy
            currentIndex: -1
            onCountChanged: root.restyle()
            Keys.onReturnPressed: root.choose()
            Keys.onEnterPressed: root.choose()
            delegate: Rectangle {
                id: row
                required property var modelData
                required property int index
                readonly property var resource: modelData ? (modelData.keyAssignmentResource !== undefined ? modelData.keyAssignmentResource : modelData) : null
                width: list.width; height: 24
                QAlphaUtility {
                    id: inputAlpha
                    keyAssignmentResource: row.resource
                    alphaFormat: root.alphaLength
                    inputAlphas: root.stateModel.inputAlphaResources
                    useInputAlpha: root.inputAlphas
                    unicodeSupported: root.intercom.isUnicodeSupported
                }
                color: ListView.isCurrentItem ? Style.listSelectionColor : (index % 2 ? Style.listBackgroundColor : Style.tableViewStyle.alternateBackgroundColor)
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    ListViewCell { width: 56; text: parent.parent.resource ? String(parent.parent.resource.keyAssignmentIndex) : "" }
                    ListViewCell { width: 95; text: Utility.getAlpha(parent.parent.resource, root.alphaLength) }
                    ListViewCell { width: 95; visible: root.inputAlphas; text: inputAlpha.alpha }
                    ListViewCell { width: root.descriptionWidth; text: parent.parent.resource && parent.parent.resource.description !== "" ? parent.parent.resource.description : "-" }
                    ListViewCell { width: root.descriptionWidth; visible: root.secondary; text: parent.parent.resource && parent.parent.resource.descriptionEx !== "" ? parent.parent.resource.descriptionEx : "-" }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: { list.currentIndex = index; list.forceActiveFocus() }
                    onDoubleClicked: { list.currentIndex = index; root.choose() }
                }
            }
        }
    }
}
