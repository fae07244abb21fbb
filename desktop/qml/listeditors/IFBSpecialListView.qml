import QtQuick
import App.Style 1.0
import App.Entity 1.0
import ClipboardAdapter 1.0
import AlphaUtilityAdapter 1.0
import "listEditorKinds.js" as Kinds

// The IFB special list on show: member IFBs of this intercom and, top right,
// its listen source.
MemberListViewFrame {
    id: root
    property var ifbSpecialListViewModel: editorViewModel
    property bool listenSourceSelected: false
    resourceType: 14
    showP2P: false
    showIFB: true
    dropKeys: ["IFB"]
    dropTest: function(role, matrixIndex) { return role === 2 && matrixIndex === 0 }
    memberToolTip: qsTr("Member of IFB Special List")

    onAddRequested: (modelId) => ifbSpecialListEditorActions.addIFBSpecialListMember(modelId)
    onRemoveRequested: (modelId) => ifbSpecialListEditorActions.removeIFBSpecialListMember(modelId)
    onSelectRequested: (modelId) => { listenSourceSelected = false; ifbSpecialListEditorActions.setSelectedIFBSpecialListResource(modelId) }
    onClearSelectionRequested: ifbSpecialListEditorActions.clearSelectedIFBSpecialListResource()

    QClipboard { id: clipboard }
    RIntercomDeviceProxy { id: intercom; entityAlias: "activeIntercom" }

    function pasteEventHandler() {
        if (!clipboard.hasKeyAssignmentResource() || clipboard.getMatrixIndex() !== 0)
            return
        var id = clipboard.getKeyAssignmentResource()
        var role = clipboard.getRole()
        if (role === 0 || role === 6)
            ifbSpecialListEditorActions.changeIFBSpecialListListenSource(id)
        else if (role === 2)
            add(id)
    }

    readonly property var listenResource: viewModel && viewModel.listenSource && viewModel.listenSource.keyAssignmentIndex > 0
                                          ? viewModel.listenSource : nullAssignmentResource
    QAlphaUtility {
        id: alpha
        keyAssignmentResource: root.listenResource
        alphaFormat: root.addBlock.alphaLength
        useInputAlpha: intercom.isInputAlphaEnabled
    }

    topRight: Column {
        visible: !!root.viewModel && root.viewModel.isListenSource_set
        spacing: 2
        Text { text: qsTr("Listen Source"); color: Style.textColor.lessImportant }
        MemberKeyBlock {
            objectName: "listenSourceBlock"
            width: 170
            model: root.listenResource
            useInputAlphaText: true
            inputAlphaText: alpha.alpha
            changed: !!root.viewModel && root.viewModel.isListenSource_changed
            selected: root.listenSourceSelected
            showColors: root.colorsShown
            showAssignmentInfo: root.assignmentInfoShown
            editable: true
            showP2P: true
            showNull: true
            alphaLength: root.addBlock.alphaLength
            // Local ports, as it takes them dropped; the empty assignment passes on its own.
            allowedRoles: [0]
            showPL: false; showIFB: false; showIFB_SL: false; showSL: false; showRY: false; showISO: false; showUR: false; showSPCL: false; showRemote: false
            dragKeys: ["P-P", "SPCL"]
            acceptDrop: function(role, matrixIndex, portIndex) {
                return matrixIndex === 0 && (role === 0 || Kinds.isNoAssignment(role, portIndex))
            }
            toolTipText: qsTr("The port that is listened to when the listen key has an AT assignment and the talk key is assigned to this IFB SL.")
            onAssignmentChanged: (modelId) => ifbSpecialListEditorActions.changeIFBSpecialListListenSource(modelId)
            onDropped: (modelId) => ifbSpecialListEditorActions.changeIFBSpecialListListenSource(modelId)
            onClearAssignment: if (root.nullAssignmentResource) ifbSpecialListEditorActions.changeIFBSpecialListListenSource(root.nullAssignmentResource.id)
            onOpenKeypanelEditor: (port) => root.createNewKeypanel(port)
            onClicked: {
                root.memberList.currentIndex = -1
                root.listenSourceSelected = true
                if (model)
                    ifbSpecialListEditorActions.setSelectedIFBSpecialListResource(model.id)
            }
        }
    }
}
