import QtQuick
import App.Component 1.0
import "../controls"

// Quick assign of a list editor's key block: the resources of this intercom
// that the block allows, searched by the typed name and in resource order.
QuickSearch {
    id: root
    required property bool showP2P
    required property bool showPL
    required property bool showIFB
    required property bool showIFB_SL
    required property bool showSL
    required property bool showRY
    required property bool showISO
    required property bool showUR
    required property bool showSPCL
    required property bool showNull

    listModel: searchModel

    MatrixFilterProxyModel {
        id: localRows
        sourceModel: appState.intercomManagerItemViewModels
        isFilterActive: true
        matrixIndexList: [0]
    }
    AssignableResourceFilterProxyModel {
        id: allowedRows
        sourceModel: localRows
        areFiltersActive: true
        isP2P: root.showP2P
        isPL: root.showPL
        isIFB: root.showIFB
        isIFB_SL: root.showIFB_SL
        isSL: root.showSL
        isRY: root.showRY
        isISO: root.showISO
        isUR: root.showUR
        isSPCL: root.showSPCL
        showNull: root.showNull
    }
    AssignableResourceSearchProxyModel {
        id: searchModel
        sourceModel: allowedRows
        searchQuery: root.searchBarText
        alphaFormat: root.finalAlphaLength
        isCaseSensitive: false
        isMatchWholeWord: false
        isInvertedMatch: false
        searchByPortNumber: false
        minSearchLength: 0
        isDescriptionSearchEnabled: false
        isDescriptionExSearchEnabled: false
        isInputAlphasEnabled: root.intercom.isInputAlphaEnabled
        showInputAlphas: !root.isTalkKey
        showAllAlphas: false
        matrixSortOrder: Qt.AscendingOrder
        roleSortOrder: Qt.AscendingOrder
        keyIndexSortOrder: Qt.AscendingOrder
        sortByChanged: false
        sortByAlpha: false
        isTalkKey: root.isTalkKey
        onSourceModelChanged: sortList()
        Component.onCompleted: sortList()
    }
}
