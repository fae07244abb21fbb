import QtQuick
import ClipboardAdapter 1.0
import "../porteditor"

// The key block of the list editors' views: the resource key block with the
// view's part of it, the drops it takes. A drop reaches it through the main
// window's drag board and is taken when acceptDrop says so.
ResourceKeyBlock {
    id: root
    property var dragKeys: []
    // (role, matrixIndex, portIndex) -> bool
    property var acceptDrop: null
    // Editable blocks offer the quick search (a click on the name, Enter)
    // and the advanced search (a double click, Alt+Enter).
    property bool editable: false

    signal dropped(var modelId)

    implicitWidth: 160
    implicitHeight: 44
    allowQuickEdit: editable
    allowAdvanceSearch: editable
    useInternalSelection: false
    // A block that shows input names is a listen side: its searches offer them.
    isTalkKeyType: !useInputAlphaText
    // What may be pasted here (allowedRoles) and what the searches offer
    // (showP2P to showNull) each host says itself.
    clipboard: clipboardAdapter

    QClipboard { id: clipboardAdapter }

    DropArea {
        id: drop
        anchors.fill: parent
        keys: root.dragKeys
        function payloadAccepted() {
            return root.acceptDrop !== null && root.acceptDrop(window.dragBoard.getRole(), window.dragBoard.getMatrixIndex(), window.dragBoard.getPortIndex())
        }
        onEntered: (drag) => { drag.accepted = payloadAccepted() }
        onDropped: (drop) => {
            if (!payloadAccepted()) {
                drop.accepted = false
                return
            }
            drop.acceptProposedAction()
            root.dropped(window.dragBoard.getKeyAssignmentResource())
        }
    }
}
