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

    // A block without searches; each instance says what it shows and takes.
    component Block: ResourceKeyBlock {
        clipboard: clipboardAdapter
        alphaLength: 2
        allowQuickEdit: false
        allowAdvanceSearch: false
        isTalkKeyType: true
        showP2P: true; showPL: true; showIFB: true; showIFB_SL: true; showSL: true; showRY: true
        showISO: true; showUR: true; showSPCL: true; showRemote: true; showNull: true
    }
    Row {
        spacing: 8
        Block { id: partyLine; model: top.topTalk(0); allowedRoles: [1] }
        Block { id: localPort; model: top.topTalk(1); allowedRoles: [0] }
        Block { id: remotePort; model: top.topTalk(4); allowedRoles: [0] }
        Block { id: nullFunction; model: top.topTalk(6); allowedRoles: [] }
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

        // Each of these a host must give: a block made without one is not made.
        function test_a_block_needs_what_its_host_must_say_data() {
            return ["model", "alphaLength", "allowQuickEdit", "allowAdvanceSearch", "allowedRoles", "showP2P", "showPL",
                    "showIFB", "showIFB_SL", "showSL", "showRY", "showISO", "showUR", "showSPCL", "showRemote", "showNull",
                    "isTalkKeyType"].map(function (name) { return { tag: name, left: name } })
        }
        function test_a_block_needs_what_its_host_must_say(data) {
            const given = { model: "null", alphaLength: "2", allowQuickEdit: "false", allowAdvanceSearch: "false", allowedRoles: "[]",
                            showP2P: "false", showPL: "false", showIFB: "false", showIFB_SL: "false", showSL: "false", showRY: "false",
                            showISO: "false", showUR: "false", showSPCL: "false", showRemote: "false", showNull: "false", isTalkKeyType: "true" }
            const text = function () {
                return 'import "qrc:/qml/porteditor"; ResourceKeyBlock { '
                       + Object.keys(given).map(function (name) { return name + ": " + given[name] }).join("; ") + " }"
            }
            const whole = Qt.createQmlObject(text(), top)
            verify(whole !== null, "made with all of them")
            whole.destroy()
            delete given[data.left]
            let refused = ""
            try {
                Qt.createQmlObject(text(), top)
            } catch (error) {
                refused = error.qmlErrors.map(function (e) { return e.message }).join("; ")
            }
            verify(refused.indexOf("Required property " + data.left + " was not initialized") >= 0, refused)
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
