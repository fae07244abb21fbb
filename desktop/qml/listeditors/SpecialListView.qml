import QtQuick
import ClipboardAdapter 1.0
import "listEditorKinds.js" as Kinds

// The special list on show: members (ports of this intercom) and its four relays.
MemberListViewFrame {
    id: root
    property var specialListViewModel: editorViewModel
    property bool relaysShown: !!viewModel && viewModel.isRelaySupported
    resourceType: 3
    memberToolTip: qsTr("Member of Special List")
    sideColumnWidth: relaysShown ? 180 : 0
    property int selectedRelay: -1

    onAddRequested: (modelId) => specialListEditorActions.addSpecialListMember(modelId)
    onRemoveRequested: (modelId) => specialListEditorActions.removeSpecialListMember(modelId)
    onSelectRequested: (modelId) => { selectedRelay = -1; specialListEditorActions.setSelectedSpecialListResource(modelId) }
    onClearSelectionRequested: specialListEditorActions.clearSelectedSpecialListResource()

    QClipboard { id: clipboard }

    function pasteEventHandler() {
        if (!clipboard.hasKeyAssignmentResource() || clipboard.getMatrixIndex() !== 0)
            return
        var id = clipboard.getKeyAssignmentResource()
        var role = clipboard.getRole()
        if (role === 0) {
            add(id)
        } else if ((role === 4 || role === 6) && selectedRelay >= 0) {
            specialListEditorActions.setSpecialListRelayIndex(selectedRelay, id)
        }
    }

    sideColumn: Column {
        visible: root.relaysShown
        spacing: 6
        Repeater {
            model: 4
            delegate: MemberKeyBlock {
                id: relayBlock
                required property int index
                objectName: "relayBlock" + index
                width: 170
                model: Kinds.relaySlot(root.viewModel, index)
                changed: Kinds.relaySlotChanged(root.viewModel, index)
                selected: root.selectedRelay === index
                alphaLength: root.addBlock.alphaLength
                showColors: root.colorsShown
                showAssignmentInfo: root.assignmentInfoShown
                editable: true
                showRY: true
                showNull: true
                // Relays, as it takes them dropped; the empty assignment passes on its own.
                allowedRoles: [4]
                showP2P: false; showPL: false; showIFB: false; showIFB_SL: false; showSL: false; showISO: false; showUR: false; showSPCL: false; showRemote: false
                dragKeys: ["RY", "SPCL"]
                acceptDrop: function(role, matrixIndex, portIndex) {
                    return matrixIndex === 0 && (role === 4 || Kinds.isNoAssignment(role, portIndex))
                }
                toolTipText: qsTr("A relay that is activated while a call to the special list is active.\nClick NAME for quick assignment. Double click for Advanced Search.")
                onAssignmentChanged: (modelId) => specialListEditorActions.setSpecialListRelayIndex(index, modelId)
                onDropped: (modelId) => specialListEditorActions.setSpecialListRelayIndex(index, modelId)
                onClearAssignment: specialListEditorActions.clearSpecialListRelayIndex(index)
                onClicked: {
                    root.memberList.currentIndex = -1
                    root.selectedRelay = index
                    if (model)
                        specialListEditorActions.setSelectedSpecialListResource(model.id)
                }
            }
        }
    }
}
