import QtQuick
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// The IFB editor's header: IFB selector, descriptions, pending changes (the
// IFB's own and its output gain's).
Rectangle {
    id: root
    required property var viewModel // the IfbModel
    property alias selector: selector
    readonly property bool loaded: !!viewModel && viewModel.resourceIndex > 0
    readonly property var detail: viewModel ? viewModel.resourceDetail : null
    readonly property int changeCount: viewModel ? viewModel.pendingChangesCount + viewModel.pendingOutputGainChangesCount : 0
    implicitHeight: 45
    color: Style.headerBackgroundColor

    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }
    RApplicationSettingsProxy { id: applicationSettings; entityAlias: "applicationSettings" }
    RApplicationStateProxy { id: appState; entityAlias: "appState" }

    Row {
        anchors { left: parent.left; leftMargin: 6; verticalCenter: parent.verticalCenter }
        spacing: 10
        ResourceEditorSelectorControl {
            id: selector
            objectName: "selector"
            resourceType: 2
            currentIndex: root.detail ? root.detail.keyAssignmentIndex : 0
            currentName: Utility.getAlpha(root.detail, appModel.applicationAlphaLength)
            changed: root.changeCount > 0
            isEmpty: !root.loaded
            maximumIndex: activeIntercom.ifbCount
            alphaLength: appModel.applicationAlphaLength
            upDownToolTip: qsTr("Switch to previous/next IFB.")
            buttonToolTip: qsTr("Open IFB in editor")
            searchPlaceholder: qsTr("Search IFBs")
            rowsModel: appState.intercomManagerItemViewModels
            showSecondaryDescriptions: appModel.showSecondaryDescriptions
            sortedByAlpha: applicationSettings.isSortedByAlpha
            onCurrentItemIndexChanging: (newIndex) => ifbEditorActions.viewIFB(newIndex, 3)
        }
        SeparatorBar { visible: descriptions.visible; anchors.verticalCenter: parent.verticalCenter }
        ResourceDescriptionView {
            id: descriptions
            visible: root.loaded && root.width > selector.width + pending.width + width + 80
            anchors.verticalCenter: parent.verticalCenter
            minimumWidth: 190
            description: root.detail ? root.detail.description : ""
            descriptionChanged: !!root.detail && root.detail.description_changed
            descriptionEx: root.detail ? root.detail.descriptionEx : ""
            descriptionExChanged: !!root.detail && root.detail.descriptionEx_changed
            showSecondLine: appModel.showSecondaryDescriptions
        }
    }
    ResourceEditorPendingChangeControl {
        id: pending
        objectName: "pendingChangeControl"
        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
        visible: root.loaded
        changeCount: root.changeCount
        widgetId: 3
        countToolTip: qsTr("Number of pending changes to this IFB")
        resetToolTip: qsTr("Clear pending changes to this IFB")
        sendToolTip: qsTr("Send all pending IFB changes to the intercom")
        keyboardAfterSend: selector.selectorButton
        onSendChangesClicked: ifbEditorActions.applyIFBChanges()
        onClearChangesClicked: appActions.clearIfbChanges()
    }
}
