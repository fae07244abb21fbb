import QtQuick
import QtQuick.Controls
import App.Style 1.0
import App.Fonts 1.0
import App.Component 1.0
import ClipboardAdapter 1.0
import "../controls"
import "../scripts/utility.js" as Utility
import "listEditorKinds.js" as Kinds

// Member search, copy, paste and clear of a member-list editor; the party
// line's also sets the selected member's talker and listener flags.
Rectangle {
    id: root
    property int resourceType: 3
    property var viewModel: null   // the editor view model
    property var activeList: null
    property var allowedRoles: kind.allowedRoles
    property int finalAlphaLength: 0
    readonly property var kind: Kinds.of(resourceType)
    readonly property bool partyLine: resourceType === 1

    signal pasteEvent(var modelId)
    signal scrollToItem(var modelId)

    function setSearchFocus() { search.forceActiveFocus() }
    function copy() {
        clipboard.clear()
        clipboard.setKeyAssignmentResource(viewModel ? viewModel.selectedResource : "", kind.copyRole, 0)
    }
    function paste() {
        if (!clipboard.hasKeyAssignmentResource() || clipboard.getMatrixIndex() !== 0)
            return
        if (partyLine && !Kinds.contains(allowedRoles, clipboard.getRole()))
            return
        var id = clipboard.getKeyAssignmentResource()
        pasteEvent(id)
        if (partyLine || resourceType === 14)
            scrollToItem(id)
    }
    function clearAll() {
        switch (resourceType) {
        case 3: specialListEditorActions.clearAllSpecialListMembers(); break
        case 1: partyLineEditorActions.clearAllPartyLineMembers(); break
        case 14: ifbSpecialListEditorActions.clearAllIFBSpecialList(); break
        case 13: assignmentGroupEditorActions.clearAllAssignmentGroupMembers(); break
        }
    }

    // A party line's SET buttons stand beside the others while the editor is
    // wide enough, else on a row of their own below them, never cut off by
    // the dock's edge.
    readonly property bool setBeside: !partyLine || mainRow.width + setRow.width + 24 <= width
    implicitHeight: setBeside ? 54 : 90
    color: Style.resourceEditor.secondaryBackground
    clip: true

    QClipboard { id: clipboard }

    Row {
        id: mainRow
        x: 8
        y: root.setBeside ? (root.height - height) / 2 : 8
        spacing: 8
        TextField {
            id: search
            objectName: "memberSearch"
            // Narrower in a narrow editor, so that the buttons beside it stay inside.
            width: Math.max(90, Math.min(170, root.width - 280))
            maximumLength: 8
            rightPadding: clearSearch.visible ? clearSearch.width + 6 : 6
            placeholderText: qsTr("Search for member")
            placeholderTextColor: Style.textColor.placeholder
            background: Rectangle { color: Style.darkControlColor; border.color: parent.activeFocus ? Style.focusedColor : Style.listBorderColor; radius: 2 }
            onActiveFocusChanged: {
                if (!activeFocus)
                    text = ""
                else if (text !== "")
                    popup.open()
            }
            onTextChanged: {
                if (text === "")
                    popup.close()
                else if (activeFocus)
                    popup.open()
                if (results.count === 1)
                    results.currentIndex = 0
            }
            color: results.count === 1 ? Style.selectionBorderColor : (results.count === 0 && text !== "" ? Style.warningColor : Style.textColor.normal)
            Keys.onDownPressed: results.currentIndex = results.currentIndex < 0 ? 0 : Math.min(results.count - 1, results.currentIndex + 1)
            Keys.onUpPressed: results.currentIndex = results.currentIndex < 0 ? 0 : Math.max(0, results.currentIndex - 1)
            Keys.onReturnPressed: choose()
            Keys.onEnterPressed: choose()
            Keys.onEscapePressed: popup.close()
            function choose() {
                if (results.currentItem)
                    root.scrollToItem(results.currentItem.resourceId)
                popup.close()
                root.forceActiveFocus()
            }
            ResetFilterButton {
                id: clearSearch
                objectName: "memberSearchClear"
                anchors { right: parent.right; rightMargin: 3; verticalCenter: parent.verticalCenter }
                buttonSize: 18
                visible: search.text !== ""
                onClicked: search.text = ""
            }
            ZorvanToolTip { visible: search.hovered; headline: root.kind.searchHeadline; contentText: root.kind.searchToolTip }
            Popup {
                id: popup
                y: search.height
                width: 300
                height: 160
                closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
                background: Rectangle { color: Style.menuBackgroundColor; border.color: Style.listBorderColor }
                ListView {
                    id: results
                    anchors.fill: parent
                    clip: true
                    model: root.partyLine ? partyLineSearch : memberSearch
                    delegate: Rectangle {
                        readonly property var resourceId: modelData && modelData.memberDetail ? modelData.memberDetail.id : ""
                        width: ListView.view.width
                        height: 22
                        color: ListView.isCurrentItem ? Style.listSelectionColor : "transparent"
                        Row {
                            spacing: 8
                            anchors.verticalCenter: parent.verticalCenter
                            Text { text: modelData ? Utility.getAlpha(modelData.memberDetail, root.finalAlphaLength) : ""; textFormat: Text.PlainText; font: Fonts.defaultFont; color: Style.textColor.normal }
                            Text { textFormat: Text.PlainText; text: modelData && modelData.memberDetail ? Utility.resourceTypeToString(modelData.memberDetail.role) : ""; font: Fonts.extraSmall; color: Style.textColor.lessImportant }
                        }
                        MouseArea { anchors.fill: parent; onClicked: results.currentIndex = index; onDoubleClicked: root.scrollToItem(parent.resourceId) }
                    }
                }
            }
        }
        SeparatorBar { anchors.verticalCenter: parent.verticalCenter }
        ToolbarButtonEditor { objectName: "copyButton"; role: 1; editor: root.kind.toolBarEditor; buttonText: qsTr("Copy"); onClicked: root.copy() }
        ToolbarButtonEditor { objectName: "pasteButton"; role: 2; editor: root.kind.toolBarEditor; buttonText: qsTr("Paste"); onClicked: root.paste() }
        ToolbarButtonEditor { objectName: "clearButton"; role: 3; editor: root.kind.toolBarEditor; buttonText: qsTr("Clear"); onClicked: clearDialog.active = true }
    }
    Row {
        id: setRow
        objectName: "setButtons"
        visible: root.partyLine
        x: root.setBeside ? mainRow.x + mainRow.width + 8 : 8
        y: root.setBeside ? (root.height - height) / 2 : mainRow.y + mainRow.height + 8
        spacing: 8
        SeparatorBar { anchors.verticalCenter: parent.verticalCenter }
        Text { visible: root.partyLine; anchors.verticalCenter: parent.verticalCenter; text: qsTr("SET"); font: Fonts.extraSmallBold; color: Style.textColor.lessImportant }
        Repeater {
            model: root.partyLine ? [
                { text: qsTr("Talker"), talker: true, value: true, tip: qsTr("Set selected member as talker."), headline: qsTr("ALT + T") },
                { text: qsTr("Listener"), talker: false, value: true, tip: qsTr("Set selected member as listener."), headline: qsTr("ALT + L") },
                { text: qsTr("Not Talker"), talker: true, value: false, tip: qsTr("Set selected member to not a talker."), headline: qsTr("ALT + T") },
                { text: qsTr("Not Listener"), talker: false, value: false, tip: qsTr("Set selected member to not a listener."), headline: qsTr("ALT + L") }] : []
            delegate: ToolbarButton {
                id: flagButton
                contentText: modelData.text
                onClicked: {
                    var id = root.viewModel ? root.viewModel.selectedResource : ""
                    if (modelData.talker)
                        partyLineEditorActions.setSelectedPartyLineMemberTalker(id, modelData.value)
                    else
                        partyLineEditorActions.setSelectedPartyLineMemberListener(id, modelData.value)
                }
                ZorvanToolTip { visible: flagButton.containsMouse; headline: modelData.headline; contentText: modelData.tip }
            }
        }
    }

    MemberListSearchProxyModel {
        id: memberSearch
        sourceModel: root.partyLine || !root.activeList ? null : root.activeList.memberLists
        searchQuery: search.text
        alphaFormat: root.finalAlphaLength
        minSearchLength: 0
    }
    PartyLineSearchProxyModel {
        id: partyLineSearch
        sourceModel: root.partyLine && root.activeList ? root.activeList.permanentMemberLists : null
        searchQuery: search.text
        alphaFormat: root.finalAlphaLength
        minSearchLength: 0
    }
    Loader {
        id: clearDialog
        active: false
        sourceComponent: EditorClearDialog {
            role: root.resourceType
            visible: true
            onOkClicked: root.clearAll()
            onVisibleChanged: if (!visible) Qt.callLater(function() { clearDialog.active = false })
        }
    }
}
