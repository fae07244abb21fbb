import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Component 1.0
import "qrc:/qml/scripts/utility.js" as Utility

// The bar of resource-type and matrix filters. Filters change only through
// searchOptionActions; the target is 1 in the advanced search, 0 in the finder.
Item {
    id: root
    property int isAdvancedSearch: 0
    property var resourceModel: null
    property var matrixModel: null
    property bool isVisible: true

    readonly property bool hasActions: searchOptionActions !== null
    // Entities by alias; containers without context properties pass their proxies.
    property var intercom: activeIntercom
    property var application: appModel
    property var stateModel: appState
    readonly property bool filtersActive: !!resourceModel && !!resourceModel.areFiltersActive
    readonly property bool matrixActive: !!matrixModel && !!matrixModel.isFilterActive
    readonly property bool noIfbSpecialLists: !!intercom && intercom.intercomType === 13
    readonly property bool trunkingShown: !!application && application.intercomConnectionStatus === 2 && !!intercom && !!intercom.isTrunkingActive

    // One row per type: label, flag of the filter model, action, tool tip.
    readonly property var filterTypes: [
        { label: "P-P", flag: "isPointToPointFilterActive", action: "activatePointToPointFilter", tip: qsTr("Show point-to-point resources (also known as ports)") },
        { label: "PL", flag: "isPartyLineFilterActive", action: "activatePartyLineFilter", tip: qsTr("Show party line resources (also known as conferences)") },
        { label: "IFB", flag: "isIFBFilterActive", action: "activateIFBFilter", tip: qsTr("Show IFB resources (interrupt foldback, also known as in-ear monitor)") },
        { label: "IFB SL", flag: "isIFBSpecialListFilterActive", action: "activateIFBSpecialListFilter", tip: qsTr("Show IFB special list resources") },
        { label: "SL", flag: "isSpecialListFilterActive", action: "activateSpecialListFilter", tip: qsTr("Show special list resources") },
        { label: "RY", flag: "isRelayFilterActive", action: "activateRelayFilter", tip: qsTr("Show relay resources (also known as GPIO outputs)") },
        { label: "ISO", flag: "isISOFilterActive", action: "activateISOFilter", tip: qsTr("Show ISO resources (isolated ports)") },
        { label: "UR", flag: "isUserResourceFilterActive", action: "activateUserResourceFilter", tip: qsTr("Show UPL resources (used in user programmable logic)") }
    ].filter(function (t) { return !(root.noIfbSpecialLists && t.label === "IFB SL") })

    // Whether the bar shows the filter button of filterTypes[index] (else the menu has its item).
    function buttonShown(index) {
        const button = buttons.itemAt(index)
        return !!button && button.visible
    }
    function flagOf(type) { return !!resourceModel && !!resourceModel[type.flag] }
    function toggleType(type) { if (hasActions) searchOptionActions[type.action](isAdvancedSearch, !flagOf(type)) }
    function clearAll() {
        if (!hasActions) return
        searchOptionActions.clearFilters(isAdvancedSearch)
        searchOptionActions.enableMatrixFiltering(isAdvancedSearch, false)
        searchOptionActions.clearMatrixFilters(isAdvancedSearch)
    }

    implicitHeight: 40
    visible: isVisible

    Row {
        id: filterGroup
        x: 14; y: 8
        spacing: 6
        ComboButton {
            id: filterButton
            objectName: "filterButton"
            text: qsTr("Filter")
            selected: root.filtersActive
            rightDisabled: filterMenu.visible
            onLeftClicked: if (root.hasActions) searchOptionActions.activateFilters(root.isAdvancedSearch, !root.filtersActive)
            onRightClicked: filterMenu.visible ? filterMenu.close() : filterMenu.popup(filterButton, 0, filterButton.height)
        }
        ResetFilterButton {
            objectName: "resetFilters"
            visible: root.filtersActive || root.matrixActive
            onClicked: root.clearAll()
            HoverHandler { id: resetHover }
            ZorvanToolTip { visible: resetHover.hovered; contentText: qsTr("Clear all filters") }
        }
    }

    Row {
        id: buttonRow
        anchors { left: filterGroup.right; leftMargin: 8; verticalCenter: filterGroup.verticalCenter }
        spacing: 4
        readonly property real room: root.width - filterGroup.width - 14 - 8 - 14
        MatrixMenuButton {
            id: matrixButton
            visible: root.trunkingShown
            text: root.matrixModel ? root.matrixModel.buttonDisplayText : ""
            state: root.matrixActive ? "On" : (hovered.hovered ? "Mouseover" : "Default")
            HoverHandler { id: hovered }
            onClicked: matrixMenu.popup(matrixButton, 0, matrixButton.height)
            ZorvanToolTip { visible: hovered.hovered; contentText: qsTr("Show resources from selected local and remote matrices only") }
        }
        Repeater {
            id: buttons
            model: root.filterTypes
            FilterButton {
                required property var modelData
                required property int index
                objectName: "filter_" + modelData.label
                text: modelData.label
                // Shown only while it fits in the bar.
                visible: x + width < buttonRow.room
                readonly property bool on: root.flagOf(modelData)
                state: (hoverAreaOut.containsMouse ? "Mouseover" : "") + (!root.filtersActive ? "Default" : (on ? "Enabled" : "Hidden"))
                onClicked: root.toggleType(modelData)
                ZorvanToolTip { visible: parent.hoverAreaOut.containsMouse; contentText: parent.modelData.tip }
            }
        }
    }

    MenuPopup {
        id: filterMenu
        objectName: "filterMenu"
        width: 140
        Instantiator {
            model: root.filterTypes
            delegate: ContextMenuItem {
                required property var modelData
                required property int index
                text: modelData.label
                checkable: true
                checked: root.filtersActive && root.flagOf(modelData)
                readonly property bool inMenu: buttons.count >= 0 && !root.buttonShown(index)
                visible: inMenu
                onTriggered: root.toggleType(modelData)
            }
            onObjectAdded: function (index, object) { filterMenu.insertItem(index, object) }
            onObjectRemoved: function (index, object) { filterMenu.removeItem(object) }
        }
        MenuSeparator {}
        ContextMenuItem { text: qsTr("Clear all filters"); textColor: Style.textColor.warning
            onTriggered: if (root.hasActions) searchOptionActions.clearFilters(root.isAdvancedSearch) }
    }

    MatrixResourceGANTRELDefinedFilterProxyModel {
        id: matrices
        sourceModel: root.stateModel && root.stateModel.matrixResources ? root.stateModel.matrixResources : null
    }

    MenuPopup {
        id: matrixMenu
        width: 164
        ContextMenuItem { height: 20; text: qsTr("All Intercoms"); checkable: true; checked: !root.matrixActive
            onTriggered: if (root.hasActions) { searchOptionActions.enableMatrixFiltering(root.isAdvancedSearch, false); searchOptionActions.clearMatrixFilters(root.isAdvancedSearch) } }
        ContextMenuItem { height: 20; text: qsTr("Selected"); checkable: true; checked: root.matrixActive
            onTriggered: if (root.hasActions) { searchOptionActions.enableMatrixFiltering(root.isAdvancedSearch, true); searchOptionActions.activateMatrixFilterByIndex(root.isAdvancedSearch, 0, true) } }
        Instantiator {
            model: matrices
            delegate: ContextMenuItem {
                required property var modelData
                readonly property int matrixIndex: modelData ? modelData.matrixIndex : -1
                readonly property bool listed: !!root.matrixModel && !!root.matrixModel.matrixIndexList && root.matrixModel.matrixIndexList.indexOf(matrixIndex) >= 0
                text: Utility.getAlpha(modelData, root.application ? root.application.applicationAlphaLength : 0) + (matrixIndex === 0 ? qsTr(" (Local)") : "")
                checkable: true
                checked: listed
                onTriggered: if (root.hasActions) searchOptionActions.activateMatrixFilterByIndex(root.isAdvancedSearch, matrixIndex, !listed)
            }
            onObjectAdded: function (index, object) { matrixMenu.insertItem(2 + index, object) }
            onObjectRemoved: function (index, object) { matrixMenu.removeItem(object) }
        }
    }
}
