import QtQuick
import App.Component 1.0
import App.Fonts 1.0
import App.Style 1.0
import EntityRowAdapter 1.0
import "../controls"
import "qrc:/qml/scripts/utility.js" as Utility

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
    // The members of the list an add block adds to: not offered again.
    property var excludedMembers: null
    // What takes the pick, as the refusal names it ("this list").
    property string takerName: qsTr("this block")
    // Why the typed name finds nothing to take; empty while it finds some.
    property string refusal: ""

    listModel: searchModel

    // A, an: the types as a refusal names one resource, and as it lists what is taken.
    readonly property var typeNames: ({
        0: [qsTr("a port"), qsTr("ports")], 1: [qsTr("a party line"), qsTr("party lines")],
        2: [qsTr("an IFB"), qsTr("IFBs")], 3: [qsTr("a special list"), qsTr("special lists")],
        4: [qsTr("a relay"), qsTr("relays")], 5: [qsTr("an ISO"), qsTr("ISOs")],
        9: [qsTr("a user resource"), qsTr("user resources")], 14: [qsTr("an IFB special list"), qsTr("IFB special lists")]
    })
    function takenRoles() {
        const roles = []
        const shown = [[0, showP2P], [1, showPL], [2, showIFB], [14, showIFB_SL], [3, showSL], [4, showRY], [5, showISO], [9, showUR]]
        for (let i = 0; i < shown.length; ++i)
            if (shown[i][1])
                roles.push(shown[i][0])
        return roles
    }
    function typeName(role, plural) {
        const names = typeNames[role]
        return names ? names[plural ? 1 : 0] : (plural ? qsTr("resources") : qsTr("a resource"))
    }
    function listed(words) {
        return words.length < 2 ? words.join("") : words.slice(0, -1).join(", ") + " " + qsTr("and") + " " + words[words.length - 1]
    }
    function updateRefusal() {
        const typed = forceUpper(searchBarText)
        if (typed === "" || quickSearchListView.count > 0) {
            refusal = ""
            return
        }
        // The resource the text names, of any type: an exact name first.
        let named = null
        for (let i = 0; i < 5000; ++i) {
            const row = rows.at(anyMatch, i)
            if (!row)
                break
            const resource = row.keyAssignmentResource
            if (!resource)
                continue
            if (named === null)
                named = resource
            if (forceUpper(Utility.getAlpha(resource, finalAlphaLength) || "") === typed) {
                named = resource
                break
            }
        }
        const roles = takenRoles()
        if (named === null) {
            refusal = roles.length === 1 ? qsTr("No %1 is named %2").arg(typeName(roles[0], false).replace(/^an? /, "")).arg(typed)
                                         : qsTr("Nothing %1 takes is named %2").arg(takerName).arg(typed)
            return
        }
        const name = Utility.getAlpha(named, finalAlphaLength) || typed
        if (notMembers.isMember(named.id)) {
            refusal = qsTr("%1 is in %2 already").arg(name).arg(takerName)
            return
        }
        refusal = qsTr("%1 is %2: %3 takes %4 only").arg(name).arg(typeName(named.role, false)).arg(takerName)
                  .arg(listed(roles.map(function (role) { return typeName(role, true) })))
    }
    onSearchBarTextChanged: Qt.callLater(updateRefusal)
    Connections {
        target: root.quickSearchListView
        function onCountChanged() { Qt.callLater(root.updateRefusal) }
    }
    QEntityRow { id: rows }

    // Beside the red frame, the reason it is red.
    Rectangle {
        visible: root.refusal !== ""
        y: -height - 2
        width: reasonText.implicitWidth + 12
        height: reasonText.implicitHeight + 6
        radius: 3
        color: Style.menuBackgroundColor
        border.color: Style.textColor.warning
        Text {
            id: reasonText
            objectName: "quickSearchReason"
            anchors.centerIn: parent
            text: root.refusal
            textFormat: Text.PlainText
            font: Fonts.control
            color: Style.textColor.warning
        }
    }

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
    NonMemberFilterProxyModel {
        id: notMembers
        sourceModel: allowedRows
        members: root.excludedMembers
    }
    AssignableResourceSearchProxyModel {
        id: searchModel
        sourceModel: notMembers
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
    // The same search over every assignable type of this intercom, members
    // included: what the typed name would be, for the refusal.
    AssignableResourceFilterProxyModel {
        id: anyType
        sourceModel: localRows
        areFiltersActive: false
    }
    AssignableResourceSearchProxyModel {
        id: anyMatch
        sourceModel: anyType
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
        Component.onCompleted: sortList()
    }
}
