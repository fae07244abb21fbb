import QtQuick
import App.Style 1.0
import App.Entity 1.0
import App.Component 1.0
import ClipboardAdapter 1.0
import "../controls"

// The party line on show: its permanent members with their talk and listen
// flags and, beside them, the transient members.
Item {
    id: root
    property var viewModel: null
    property var partyLineViewModel: null
    property var nullAssignmentResource: null
    property bool colorsShown: true
    property bool assignmentInfoShown: true
    property bool descriptionsShown: true
    property bool isSortedByAlpha: false
    property bool transientMemberListShown: true
    property bool isSortedByListen: false
    property bool isSortedByTalk: false
    property bool isSortedByNotLT: false
    property bool isSortedByIgnoreLT: true
    property alias memberList: list
    property alias addBlock: addBlock

    signal createNewKeypanel(int portNumber)

    function localPort(role, matrixIndex) { return role === 0 && matrixIndex === 0 }
    function add(modelId) {
        partyLineEditorActions.addPartyLineMember(modelId)
        scrollToItem(modelId)
    }
    function scrollToItem(modelId) { list.scrollToItem(modelId, !addBlock.isAdvancedSearchOpen) }

    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }
    QClipboard { id: clipboard }

    PartyLineSortProxyModel {
        id: sortModel
        sourceModel: root.viewModel ? root.viewModel.permanentMemberLists : null
        alphaFormat: appModel.applicationAlphaLength
        sortByAlpha: root.isSortedByAlpha
        sortByListener: root.isSortedByListen
        sortByTalker: root.isSortedByTalk
        sortByNotLT: root.isSortedByNotLT
        sortByIgnoreLT: root.isSortedByIgnoreLT
        Component.onCompleted: sortList()
    }
    PartyLineSortProxyModel {
        id: transientSortModel
        sourceModel: root.viewModel ? root.viewModel.transientMemberLists : null
        alphaFormat: appModel.applicationAlphaLength
        sortByAlpha: root.isSortedByAlpha
        sortByIgnoreLT: true
        Component.onCompleted: sortList()
    }

    MemberKeyBlock {
        id: addBlock
        objectName: "addBlock"
        anchors { left: parent.left; top: parent.top; margins: 8 }
        width: 180
        model: root.nullAssignmentResource
        isAddMembershipKeyBlock: true
        memberModel: root.viewModel ? root.viewModel.permanentMemberLists : null
        alphaLength: appModel.applicationAlphaLength
        showColors: root.colorsShown
        editable: true
        showP2P: true
        allowedRoles: []
        showPL: false; showIFB: false; showIFB_SL: false; showSL: false; showRY: false; showISO: false; showUR: false; showSPCL: false; showRemote: false; showNull: false
        dragKeys: ["P-P"]
        acceptDrop: root.localPort
        onAssignmentChanged: (modelId) => root.add(modelId)
        onDropped: (modelId) => root.add(modelId)
        onOpenKeypanelEditor: (port) => root.createNewKeypanel(port)
    }
    DropArea {
        anchors.fill: list
        keys: ["P-P"]
        function accepted() { return root.localPort(window.dragBoard.getRole(), window.dragBoard.getMatrixIndex()) }
        onEntered: (drag) => { drag.accepted = accepted() }
        onDropped: (drop) => {
            if (!accepted()) {
                drop.accepted = false
                return
            }
            drop.acceptProposedAction()
            root.add(window.dragBoard.getKeyAssignmentResource())
        }
    }
    PartyLineMemberListView {
        id: list
        objectName: "memberList"
        anchors { left: parent.left; right: transientList.visible ? transientList.left : parent.right; top: addBlock.bottom; bottom: parent.bottom; margins: 8 }
        sortModel: sortModel
        editorViewModel: root.partyLineViewModel
        hasExtendedDescriptions: activeIntercom.usesSecondaryDescriptions
        colorsShown: root.colorsShown
        assignmentInfoShown: root.assignmentInfoShown
        descriptionsShown: root.descriptionsShown
        alphaLength: appModel.applicationAlphaLength
        memberToolTip: qsTr("Permanent member of this party line")
        allowedRoles: [0]
        takeFocusOnScroll: !addBlock.isAdvancedSearchOpen
        onRemoveAssignment: (modelId) => partyLineEditorActions.removePartyLineMember(modelId)
        onSelectAssignment: (modelId) => partyLineEditorActions.setSelectedPartyLineResource(modelId)
        onCreateNewKeypanel: (port) => root.createNewKeypanel(port)
        Keys.onPressed: (event) => {
            var control = (event.modifiers & Qt.ControlModifier) !== 0
            if (control && event.key === Qt.Key_V) {
                if (clipboard.hasKeyAssignmentResource() && clipboard.getRole() === 0 && clipboard.getMatrixIndex() === 0)
                    root.add(clipboard.getKeyAssignmentResource())
                event.accepted = true
            }
        }
        Connections {
            target: root
            function onViewModelChanged() { list.currentIndex = -1 }
        }
    }
    PartyLineTransientListView {
        id: transientList
        objectName: "transientList"
        visible: root.transientMemberListShown
        anchors { right: parent.right; top: addBlock.bottom; bottom: parent.bottom; margins: 8 }
        width: 160
        model: transientSortModel
        alphaLength: appModel.applicationAlphaLength
        onFocusRequested: list.forceActiveFocus()
    }
}
