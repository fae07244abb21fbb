import QtQuick
import App.Component 1.0
import "../controls"

// The advanced search of a list editor's key block: the resources the block
// allows, on this intercom unless the block takes remote ones, searched with
// the advanced search's options; a pick assigns and closes.
AdvancedSearchDialog {
    id: root
    property string portViewModelId: ""
    property int keyIndex: 0
    property int keyLevel: 0
    property bool isTalkKey: false
    required property bool showP2P
    required property bool showPL
    required property bool showIFB
    required property bool showIFB_SL
    required property bool showSL
    required property bool showRY
    required property bool showISO
    required property bool showUR
    required property bool showSPCL
    required property bool showRemote
    required property bool showNull
    // The members of the list an add block adds to: not offered again.
    property var excludedMembers: null
    // The type filter; the members dialog adds the filter bar's choices.
    property bool typeFiltersActive: true
    property bool offersP2P: showP2P
    property bool offersPL: showPL
    property bool offersIFB: showIFB
    property bool offersIFB_SL: showIFB_SL
    property bool offersSL: showSL
    property bool offersRY: showRY
    property bool offersISO: showISO
    property bool offersUR: showUR

    titleText: qsTr("SEARCH FOR ASSIGNMENT FOR RESOURCE")
    showFilterMenu: false
    listModel: searchProxy

    onOpened: {
        resourceList.portViewModelId = Number(portViewModelId)
        resourceList.keyIndex = keyIndex
        resourceList.keyLevel = keyLevel
        resourceList.isTalkKey = isTalkKey
    }

    MatrixFilterProxyModel {
        id: matrixFilter
        sourceModel: appState.intercomManagerItemViewModels
        isFilterActive: root.showRemote ? root.matrixFilters.isFilterActive : true
        matrixIndexList: root.showRemote ? root.matrixFilters.matrixIndexList : [0]
    }
    DeviceTypeKeyAssignmentFilterProxyModel {
        id: deviceFilter
        sourceModel: matrixFilter
        keypanelEffectiveDeviceType: 0
        isTalkKey: root.isTalkKey
    }
    AssignableResourceFilterProxyModel {
        id: typeFilter
        sourceModel: deviceFilter
        areFiltersActive: root.typeFiltersActive
        isP2P: root.offersP2P
        isPL: root.offersPL
        isIFB: root.offersIFB
        isIFB_SL: root.offersIFB_SL
        isSL: root.offersSL
        isRY: root.offersRY
        isISO: root.offersISO
        isUR: root.offersUR
        isSPCL: root.showSPCL
        showNull: root.showNull
        // Another type choice leaves no current row.
        onAreFiltersActiveChanged: root.resourceList.currentIndex = -1
        onIsP2PChanged: root.resourceList.currentIndex = -1
        onIsPLChanged: root.resourceList.currentIndex = -1
        onIsIFBChanged: root.resourceList.currentIndex = -1
        onIsIFB_SLChanged: root.resourceList.currentIndex = -1
        onIsSLChanged: root.resourceList.currentIndex = -1
        onIsRYChanged: root.resourceList.currentIndex = -1
        onIsISOChanged: root.resourceList.currentIndex = -1
        onIsURChanged: root.resourceList.currentIndex = -1
    }
    NonMemberFilterProxyModel {
        id: notMembers
        sourceModel: typeFilter
        members: root.excludedMembers
    }
    KeyAssignmentFilterProxyModel {
        id: keyFilter
        sourceModel: notMembers
        keyIndex: root.keyIndex
        keyLevel: root.keyLevel
        isTalkKey: root.isTalkKey
    }
    AssignableResourceSearchProxyModel {
        id: searchProxy
        sourceModel: keyFilter
        searchQuery: root.searchText
        alphaFormat: root.finalAlphaLength
        isCaseSensitive: root.searchOptions.isMatchCaseActive
        isMatchWholeWord: root.searchOptions.isWholeWordActive
        isInvertedMatch: root.searchOptions.isExcludeMatchesActive
        minSearchLength: 0
        isDescriptionSearchEnabled: true
        isDescriptionExSearchEnabled: root.intercom.usesSecondaryDescriptions
        isInputAlphasEnabled: root.intercom.isInputAlphaEnabled
        showInputAlphas: !root.isTalkKey
        showAllAlphas: false
        matrixSortOrder: Qt.AscendingOrder
        roleSortOrder: Qt.AscendingOrder
        keyIndexSortOrder: Qt.AscendingOrder
        sortByChanged: false
        sortByAlpha: root.settings.isSortedByAlpha
        isTalkKey: root.isTalkKey
        Component.onCompleted: sortList()
    }
    Connections {
        target: appState.intercomManagerItemViewModels
        function onResort() { searchProxy.invalidateList() }
    }
}
