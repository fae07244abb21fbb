import QtQuick
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../scripts/utility.js" as Utility
import "listEditorKinds.js" as Kinds

// The header of a member-list editor: list selector, descriptions, member
// statistics and the pending-change control. One document for the four
// editors; `resourceType` picks the kind's texts and actions.
Rectangle {
    id: root
    property int resourceType: 3
    property var editorViewModel: null
    property var viewModel: null // the active list
    property alias selector: selector
    readonly property var kind: Kinds.of(resourceType)
    readonly property bool listShown: !!viewModel && viewModel.resourceIndex > 0
    readonly property var detail: viewModel ? viewModel.resourceDetail : null
    readonly property bool partyLine: resourceType === 1

    implicitHeight: 45
    color: Style.headerBackgroundColor

    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }
    RApplicationSettingsProxy { id: applicationSettings; entityAlias: "applicationSettings" }
    RApplicationStateProxy { id: appState; entityAlias: "appState" }

    function view(index) {
        switch (resourceType) {
        case 3: specialListEditorActions.viewSpecialList(index, kind.widgetId); break
        case 1: partyLineEditorActions.viewPartyLine(index, kind.widgetId); break
        case 14: ifbSpecialListEditorActions.viewIFBSpecialList(index, kind.widgetId); break
        case 13: assignmentGroupEditorActions.viewAssignmentGroup(index, kind.widgetId); break
        }
    }
    function send() {
        switch (resourceType) {
        case 3: specialListEditorActions.applySpecialListChanges(); break
        case 1: partyLineEditorActions.applyPartyLineChanges(); break
        case 14: ifbSpecialListEditorActions.applyIFBSpecialListChanges(); break
        case 13: assignmentGroupEditorActions.applyAssignmentGroupChanges(); break
        }
    }
    function clearChanges() {
        switch (resourceType) {
        case 3: appActions.clearSpecialListChanges(); break
        case 1: appActions.clearPartyLineChanges(); break
        case 14: appActions.clearIFBSpecialListChanges(); break
        case 13: appActions.clearAssignmentGroupChanges(); break
        }
    }

    Row {
        anchors { left: parent.left; leftMargin: 6; verticalCenter: parent.verticalCenter }
        spacing: 10
        ResourceEditorSelectorControl {
            id: selector
            objectName: "selector"
            resourceType: root.resourceType
            currentIndex: root.detail ? root.detail.keyAssignmentIndex : 0
            currentName: Utility.getAlpha(root.detail, appModel.applicationAlphaLength)
            changed: !!root.viewModel && root.viewModel.pendingChangesCount > 0
            isEmpty: !root.listShown
            maximumIndex: activeIntercom[root.kind.countProperty]
            alphaLength: appModel.applicationAlphaLength
            upDownToolTip: root.kind.upDownToolTip
            buttonToolTip: root.kind.buttonToolTip
            searchPlaceholder: root.kind.searchPlaceholder
            rowsModel: root.resourceType === 13 ? appState.agrpResources : appState.intercomManagerItemViewModels
            showSecondaryDescriptions: appModel.showSecondaryDescriptions
            sortedByAlpha: applicationSettings.isSortedByAlpha
            onCurrentItemIndexChanging: (newIndex) => root.view(newIndex)
            // Room is left for the pending-change control at the right edge.
            buttonWidth: Math.max(96, Math.min(200, root.width - (pending.visible ? pending.width : 0) - 60))
        }
        SeparatorBar { visible: root.listShown || root.partyLine; anchors.verticalCenter: parent.verticalCenter }
        ResourceDescriptionView {
            id: descriptions
            objectName: "listDescriptions"
            visible: (root.listShown || root.partyLine) && root.width > selector.width + pending.width + width + 160
            anchors.verticalCenter: parent.verticalCenter
            minimumWidth: 190
            description: root.detail ? root.detail.description : ""
            descriptionChanged: !!root.detail && root.detail.description_changed
            descriptionEx: root.resourceType === 13 || !root.detail ? "" : root.detail.descriptionEx
            descriptionExChanged: root.resourceType !== 13 && !!root.detail && root.detail.descriptionEx_changed
            showSecondLine: appModel.showSecondaryDescriptions
        }
        SeparatorBar { visible: statistics.visible; anchors.verticalCenter: parent.verticalCenter }
        Loader {
            id: statistics
            objectName: "listStatistics"
            anchors.verticalCenter: parent.verticalCenter
            // With the descriptions, where the row leaves it room before the
            // pending-change control (80: the margins, spacings and
            // separators, and a gap).
            visible: descriptions.visible && root.width > selector.width + pending.width + descriptions.width + width + 80
            sourceComponent: root.partyLine ? partyLineStatistics : (root.resourceType === 14 ? ifbSlStatistics : listStatistics)
        }
    }
    Component { id: listStatistics; SpecialListResourceStatisticsView { viewModel: root.viewModel } }
    Component { id: ifbSlStatistics; IFBSpecialListResourceStatisticsView { viewModel: root.viewModel } }
    Component { id: partyLineStatistics; PartyLineResourceStatisticsView { editorViewModel: root.editorViewModel } }

    ResourceEditorPendingChangeControl {
        id: pending
        objectName: "pendingChangeControl"
        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
        visible: root.listShown || root.kind.pendingAlwaysShown
        changeCount: root.viewModel ? root.viewModel.pendingChangesCount : 0
        widgetId: root.kind.widgetId
        countToolTip: root.kind.pendingCountToolTip
        resetToolTip: root.kind.resetToolTip
        sendToolTip: root.kind.sendToolTip
        keyboardAfterSend: selector.selectorButton
        onSendChangesClicked: root.send()
        onClearChangesClicked: root.clearChanges()
    }
}
