import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../listeditors"

// Search bar, resource type buttons and the names editor's pending-change control.
Rectangle {
    id: root
    property var viewModel: null
    property int intercomType: 0
    readonly property alias searchBar: searchBar
    function setSearchFocus() { searchBar.setFocus() }

    color: Style.headerBackgroundColor
    implicitHeight: 45

    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }

    readonly property var types: [
        { text: "P-P", type: 0, counter: "ppNamePendingChangeCount", tip: qsTr("Show all Point-to-Point Names") },
        { text: "PL", type: 1, counter: "plNamePendingChangeCount", tip: qsTr("Show all PL Names") },
        { text: "IFB", type: 2, counter: "ifbNamePendingChangeCount", tip: qsTr("Show all IFB Names") },
        { text: "IFB SL", type: 14, counter: "ifbslNamePendingChangeCount", tip: qsTr("Show all IFB SL Names"), notTarn: true },
        { text: "SL", type: 3, counter: "slNamePendingChangeCount", tip: qsTr("Show all SL Names") },
        { text: "RY", type: 4, counter: "ryNamePendingChangeCount", tip: qsTr("Show all RY Names") },
        { text: "ISO", type: 5, counter: "isoNamePendingChangeCount", tip: qsTr("Show all ISO Names") },
        { text: "UR", type: 9, counter: "urNamePendingChangeCount", tip: qsTr("Show all UR Names") },
        { text: "AGRP", type: 13, counter: "agrpNamePendingChangeCount", tip: qsTr("Show all AGRP Names"), notTarn: true }
    ]

    // A narrow dock cuts the type buttons short rather than drawing them under the pending-change control.
    Item {
        anchors { left: parent.left; leftMargin: 8; right: pending.left; rightMargin: 8; top: parent.top; bottom: parent.bottom }
        clip: true
    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        NameEditorSearchBar {
            id: searchBar
            objectName: "nameEditorSearchBar"
            width: 300
            viewModel: root.viewModel
            onSearchTextChanged: function (text) { nameEditorActions.updateSearchText(text) }
            onMatchCaseClicked: function (value) { nameEditorActions.isMatchCaseActive(value) }
            onWholeWordClicked: function (value) { nameEditorActions.isWholeWordActive(value) }
            onExcludeMatchesClicked: function (value) { nameEditorActions.isExcludeMatchesActive(value) }
        }
        Item { width: 8; height: 1 }
        Repeater {
            model: root.types
            NameEditorResourceButton {
                required property var modelData
                objectName: "typeButton_" + modelData.text
                text: modelData.text
                visible: !modelData.notTarn || root.intercomType !== 13
                selected: root.viewModel ? root.viewModel.activeRole === modelData.type : false
                isChanged: appModel[modelData.counter] > 0
                toolTipText: modelData.tip
                onClicked: nameEditorActions.viewResourceType(modelData.type, 10)
            }
        }
    }
    }

    // The list editors' pending-change control: count, RESET (after asking)
    // and SEND; off without changes and in offline file mode.
    ResourceEditorPendingChangeControl {
        id: pending
        objectName: "namesPendingChanges"
        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
        changeCount: appModel.resourcePendingChangesCount
        widgetId: 10
        countToolTip: qsTr("Number of pending changes in the Names Editor")
        resetToolTip: qsTr("Clear pending changes in the Names Editor")
        sendToolTip: qsTr("Send all pending Names Editor changes to the intercom")
        onSendChangesClicked: nameEditorActions.applyNameEditorChanges()
        onClearChangesClicked: nameEditorActions.clearAllNameEditorChanges()
    }
}
