import QtQuick
import QtTest
import ClipboardAdapter 1.0
import EntityRowAdapter 1.0
import "qrc:/qml/porteditor"

// The list editors' key block: copy keeps the matrix, paste takes local
// resources of the allowed roles and the null special function, going to a
// port uses the last focused keypanel editor, and the keys obey the block's
// permissions.
Item {
    id: top
    width: 600; height: 200
    readonly property var keys: scene.editorViewModel.activeSetupPage.keyPanelKeys
    QEntityRow { id: rows }
    QClipboard { id: clipboardAdapter }
    function topTalk(k) { return rows.at(rows.at(keys, k).talkAssignments, 0).keyAssignmentResource }

    Row {
        spacing: 8
        ResourceKeyBlock { id: partyLine; model: top.topTalk(0); clipboard: clipboardAdapter; alphaLength: 2; allowedRoles: [1] }
        ResourceKeyBlock { id: localPort; model: top.topTalk(1); clipboard: clipboardAdapter; alphaLength: 2; allowedRoles: [0] }
        ResourceKeyBlock { id: remotePort; model: top.topTalk(4); clipboard: clipboardAdapter; alphaLength: 2; allowedRoles: [0] }
        ResourceKeyBlock { id: nullFunction; model: top.topTalk(6); clipboard: clipboardAdapter; alphaLength: 2; allowedRoles: [] }
    }
    SignalSpy { id: pastedIntoPort; target: localPort; signalName: "assignmentChanged" }
    SignalSpy { id: pastedIntoPartyLine; target: partyLine; signalName: "assignmentChanged" }
    SignalSpy { id: clears; target: localPort; signalName: "clearAssignment" }

    TestCase {
        name: "ResourceKeyBlock"
        when: windowShown

        function init() {
            failOnWarning(/./)
            scene.clearCalls()
            pastedIntoPort.clear()
            pastedIntoPartyLine.clear()
            clears.clear()
        }
        function copyFrom(block) {
            block.forceActiveFocus()
            keyClick(Qt.Key_C, Qt.ControlModifier)
        }
        function pasteInto(block) {
            block.forceActiveFocus()
            keyClick(Qt.Key_V, Qt.ControlModifier)
        }

        function test_copy_keeps_the_matrix_of_a_remote_resource() {
            copyFrom(remotePort)
            compare(clipboardAdapter.getMatrixIndex(), 2)
            pasteInto(localPort)
            compare(pastedIntoPort.count, 0, "a remote resource is not pasted into a local-only block")
        }

        function test_paste_takes_allowed_roles_and_the_null_function() {
            copyFrom(localPort)
            pasteInto(partyLine)
            compare(pastedIntoPartyLine.count, 0, "a port into a party line block")
            pasteInto(localPort)
            compare(pastedIntoPort.count, 1)
            compare(pastedIntoPort.signalArguments[0][0], clipboardAdapter.getKeyAssignmentResource())
            copyFrom(nullFunction)
            pasteInto(partyLine)
            compare(pastedIntoPartyLine.count, 1, "the null special function whatever the allowed roles")
        }

        function test_going_to_a_port_uses_the_last_focused_editor() {
            localPort.forceActiveFocus()
            keyClick(Qt.Key_G, Qt.ControlModifier)
            compare(scene.calls(), ["portRequest(21, 2)"])
        }

        function test_permissions_of_the_keys() {
            localPort.forceActiveFocus()
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Return, Qt.AltModifier)
            compare(scene.calls(), [], "no quick assign or advanced search without permission")
            keyClick(Qt.Key_Delete)
            compare(clears.count, 1)
        }

        function test_internal_selection_toggles_on_click() {
            verify(!localPort.selected)
            mouseClick(localPort, localPort.width / 2, localPort.height - 2)
            verify(localPort.selected)
            mouseClick(localPort, localPort.width / 2, localPort.height - 2)
            verify(!localPort.selected)
        }
    }
}
