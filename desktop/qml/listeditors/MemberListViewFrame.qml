import QtQuick
import App.Style 1.0
import App.Fonts 1.0
import App.Entity 1.0
import App.Component 1.0
import "../controls"
import "listEditorKinds.js" as Kinds

// What the special list, IFB special list and assignment group views share:
// the add key block, the member list over its sort model, drops on either,
// and the side column slot. Each view sets its kind's values.
Item {
    id: root
    property int resourceType: 3
    property var viewModel: null        // the active list
    property var editorViewModel: null
    property var nullAssignmentResource: null
    property bool colorsShown: true
    property bool assignmentInfoShown: true
    property bool descriptionsShown: true
    property bool isSortedByAlpha: false
    property var dropKeys: ["P-P"]
    // (role, matrixIndex, portIndex) -> bool; the add block and list area
    property var dropTest: function(role, matrixIndex) { return role === 0 && matrixIndex === 0 }
    property var allowedRoles: Kinds.of(resourceType).allowedRoles
    property string memberToolTip: ""
    property alias addBlock: addBlock
    property alias memberList: list
    property alias sideColumn: side.data
    property int sideColumnWidth: 0
    property alias topRight: topRightSlot.data
    // Add-block type switches.
    property bool showP2P: true
    property bool showIFB: false
    property bool showAll: false

    signal createNewKeypanel(int portNumber)
    signal addRequested(var modelId)
    signal removeRequested(var modelId)
    signal selectRequested(var modelId)
    signal clearSelectionRequested()

    function scrollToItem(modelId) { list.scrollToItem(modelId, !addBlock.isAdvancedSearchOpen) }
    function add(modelId) {
        addRequested(modelId)
        scrollToItem(modelId)
    }

    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }

    MemberListSortProxyModel {
        id: sortModel
        sourceModel: root.viewModel ? root.viewModel.memberLists : null
        alphaFormat: appModel.applicationAlphaLength
        sortByAlpha: root.isSortedByAlpha
        Component.onCompleted: sortList()
    }

    Row {
        id: top
        anchors { left: parent.left; top: parent.top; margins: 8 }
        spacing: 8
        MemberKeyBlock {
            id: addBlock
            objectName: "addBlock"
            width: 180
            model: root.nullAssignmentResource
            isAddMembershipKeyBlock: true
            memberModel: root.viewModel ? root.viewModel.memberLists : null
            alphaLength: appModel.applicationAlphaLength
            showColors: root.colorsShown
            showAssignmentInfo: false
            editable: true
            showP2P: root.showP2P || root.showAll
            showIFB: root.showIFB || root.showAll
            showPL: root.showAll
            showSL: root.showAll
            showIFB_SL: root.showAll
            showRY: root.showAll
            showISO: root.showAll
            showUR: root.showAll
            showRemote: root.showAll
            allowedRoles: []
            showSPCL: false; showNull: false
            dragKeys: root.dropKeys
            acceptDrop: root.dropTest
            onAssignmentChanged: (modelId) => root.add(modelId)
            onDropped: (modelId) => root.add(modelId)
            onOpenKeypanelEditor: (port) => root.createNewKeypanel(port)
        }
    }
    Item {
        id: topRightSlot
        anchors { right: parent.right; top: parent.top; margins: 8 }
        width: childrenRect.width
        height: childrenRect.height
    }
    DropArea {
        anchors.fill: list
        keys: root.dropKeys
        function accepted() {
            return root.dropTest(window.dragBoard.getRole(), window.dragBoard.getMatrixIndex(), window.dragBoard.getPortIndex())
        }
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
    MemberListView {
        id: list
        objectName: "memberList"
        anchors { left: parent.left; right: side.left; top: top.bottom; bottom: parent.bottom; margins: 8 }
        sortModel: sortModel
        editorViewModel: root.editorViewModel
        hasExtendedDescriptions: activeIntercom.usesSecondaryDescriptions
        colorsShown: root.colorsShown
        assignmentInfoShown: root.assignmentInfoShown
        descriptionsShown: root.descriptionsShown
        alphaLength: appModel.applicationAlphaLength
        memberToolTip: root.memberToolTip
        allowedRoles: root.allowedRoles
        takeFocusOnScroll: !addBlock.isAdvancedSearchOpen
        onAddAssignment: (modelId) => root.addRequested(modelId)
        onRemoveAssignment: (modelId) => root.removeRequested(modelId)
        onSelectAssignment: (modelId) => root.selectRequested(modelId)
        onClearSelections: root.clearSelectionRequested()
        onCreateNewKeypanel: (port) => root.createNewKeypanel(port)
        Connections {
            target: root
            function onViewModelChanged() { list.currentIndex = -1 }
        }
    }
    Item {
        id: side
        anchors { right: parent.right; top: top.bottom; bottom: parent.bottom; margins: 8 }
        width: root.sideColumnWidth
    }
}
