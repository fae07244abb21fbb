import QtQuick
import "qrc:/qml/scripts/utility.js" as Utility

// The advanced search of a list editor's add block: the same search, with the
// filter bar's type choices on top of what the block allows; each pick adds a
// member and the dialog stays open for the next one.
ResourceAdvancedSearchDialog {
    id: root
    readonly property bool master: resourceFilters.areFiltersActive
    function offers(allowed, chosen) { return !showFilterMenu ? allowed : allowed && master && chosen }

    acceptText: qsTr("Add")
    cancelText: qsTr("Close")
    keepsOpenAfterPick: true
    resourceList.isMemberSearch: true
    // With the filter bar, its master switch decides whether types are filtered.
    typeFiltersActive: !showFilterMenu || master
    offersP2P: offers(showP2P, resourceFilters.isPointToPointFilterActive)
    offersPL: offers(showPL, resourceFilters.isPartyLineFilterActive)
    offersIFB: offers(showIFB, resourceFilters.isIFBFilterActive)
    offersIFB_SL: offers(showIFB_SL, resourceFilters.isIFBSpecialListFilterActive)
    offersSL: offers(showSL, resourceFilters.isSpecialListFilterActive)
    offersRY: offers(showRY, resourceFilters.isRelayFilterActive)
    offersISO: offers(showISO, resourceFilters.isISOFilterActive)
    offersUR: offers(showUR, resourceFilters.isUserResourceFilterActive)

    onAdvancedEdit: {
        const row = resourceList.currentItem
        if (!row)
            return
        pickNotice = Utility.getAlpha(row.resource, finalAlphaLength) + " " + qsTr("added to list")
        noticeTimer.restart()
    }
    Timer { id: noticeTimer; interval: 3000; onTriggered: root.pickNotice = "" }
}
