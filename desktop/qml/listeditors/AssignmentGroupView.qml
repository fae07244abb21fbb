import QtQuick
import ClipboardAdapter 1.0

// The assignment group on show: members of any type and intercom.
MemberListViewFrame {
    id: root
    property var assignmentGroupViewModel: editorViewModel
    resourceType: 13
    showAll: true
    allowedRoles: [0, 1, 2, 3, 4, 5, 9, 14]
    dropKeys: ["P-P", "PL", "IFB", "SL", "IFB SL", "RY", "ISO", "UR"]
    dropTest: function() { return true }
    memberToolTip: qsTr("Member of Assignment Group")

    onAddRequested: (modelId) => assignmentGroupEditorActions.addAssignmentGroupMember(modelId)
    onRemoveRequested: (modelId) => assignmentGroupEditorActions.removeAssignmentGroupMember(modelId)
    onSelectRequested: (modelId) => assignmentGroupEditorActions.setSelectedAssignmentGroupResource(modelId)
    onClearSelectionRequested: assignmentGroupEditorActions.clearSelectedAssignmentGroupResource()

    QClipboard { id: clipboard }

    function pasteEventHandler() {
        if (clipboard.hasKeyAssignmentResource() && clipboard.getMatrixIndex() === 0)
            add(clipboard.getKeyAssignmentResource())
    }
}
