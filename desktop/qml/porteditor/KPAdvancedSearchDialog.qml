import QtQuick
import App.Component 1.0
import "../controls"

// The advanced search of a port editor key block: every assignable resource
// for the key's panel type, side and level, filtered by role and matrix.
AdvancedSearchDialog {
    id: root
    property string portViewModelId: ""
    property int keyIndex: 0
    property int keyLevel: 0
    property bool isTalkKey: false
    readonly property var filters: root.resourceFilters
    readonly property bool roleFiltersActive: !!filters && filters.areFiltersActive

    listModel: searchProxy

    titleText: isTalkKey ? qsTr("SEARCH FOR ASSIGNMENT FOR TALK LEVEL ") + (keyLevel + 1) + qsTr(" KEY ") + (keyIndex + 1)
                         : qsTr("SEARCH FOR ASSIGNMENT FOR LISTEN KEY ") + (keyIndex + 1)

    MatrixFilterProxyModel {
        id: matrixFilter
        sourceModel: root.stateModel ? root.stateModel.intercomManagerItemViewModels : null
        isFilterActive: !!root.matrixFilters && root.matrixFilters.isFilterActive
        matrixIndexList: root.matrixFilters ? root.matrixFilters.matrixIndexList : []
    }
    DeviceTypeKeyAssignmentFilterProxyModel {
        id: deviceFilter
        sourceModel: matrixFilter
        keypanelEffectiveDeviceType: root.parentKeyBlock ? root.parentKeyBlock.effectiveKeyPanelType : 0
        isTalkKey: root.isTalkKey
    }
    AssignableResourceFilterProxyModel {
        id: roleFilter
        sourceModel: deviceFilter
        areFiltersActive: root.roleFiltersActive
        isP2P: root.roleFiltersActive && root.filters.isPointToPointFilterActive
        isPL: root.roleFiltersActive && root.filters.isPartyLineFilterActive
        isIFB: root.roleFiltersActive && root.filters.isIFBFilterActive
        isSL: root.roleFiltersActive && root.filters.isSpecialListFilterActive
        isIFB_SL: root.roleFiltersActive && root.filters.isIFBSpecialListFilterActive
        isRY: root.roleFiltersActive && root.filters.isRelayFilterActive
        isISO: root.roleFiltersActive && root.filters.isISOFilterActive
        isUR: root.roleFiltersActive && root.filters.isUserResourceFilterActive
        isSPCL: true
        // A changed role filter leaves no current row.
        onAreFiltersActiveChanged: root.currentIndex = -1
        onIsP2PChanged: root.currentIndex = -1
        onIsPLChanged: root.currentIndex = -1
        onIsIFBChanged: root.currentIndex = -1
        onIsSLChanged: root.currentIndex = -1
        onIsIFB_SLChanged: root.currentIndex = -1
        onIsRYChanged: root.currentIndex = -1
        onIsISOChanged: root.currentIndex = -1
        onIsURChanged: root.currentIndex = -1
    }
    KeyAssignmentFilterProxyModel {
        id: levelFilter
        sourceModel: roleFilter
        keyIndex: root.keyIndex
        keyLevel: root.keyLevel
        isTalkKey: root.isTalkKey
    }
    // The list of the base dialog reads this id.
    AssignableResourceSearchProxyModel {
        id: searchProxy
        sourceModel: levelFilter
        searchQuery: root.searchText
        alphaFormat: root.finalAlphaLength
        isCaseSensitive: !!root.searchOptions && root.searchOptions.isMatchCaseActive
        isMatchWholeWord: !!root.searchOptions && root.searchOptions.isWholeWordActive
        isInvertedMatch: !!root.searchOptions && root.searchOptions.isExcludeMatchesActive
        minSearchLength: 0
        isDescriptionSearchEnabled: true
        isDescriptionExSearchEnabled: !!root.intercom && root.intercom.usesSecondaryDescriptions
        isInputAlphasEnabled: !!root.intercom && root.intercom.isInputAlphaEnabled
        showInputAlphas: !root.isTalkKey
        showAllAlphas: false
        sortByChanged: false
        sortByAlpha: !!root.settings && root.settings.isSortedByAlpha
        isTalkKey: root.isTalkKey
        Component.onCompleted: sortList()
    }
    Connections {
        target: root.stateModel ? root.stateModel.intercomManagerItemViewModels : null
        ignoreUnknownSignals: true
        function onResort() { searchProxy.invalidateList() }
    }
}
