import QtQuick
import QtTest
import "qrc:/qml/controls"

Item {
    id: top
    width: 600; height: 400
    property int accepted: 0
    property int cancelled: 0
    property int own: 0

    ZorvanDialog {
        id: dialog
        title: "Dialog"
        defaultButton: okButton
        cancelButton: cancel
        innerContent: Rectangle { id: body; objectName: "body"; anchors.fill: parent; activeFocusOnTab: true; color: "transparent" }
        toolbar: Row {
            anchors.right: parent.right
            ActionButton { id: okButton; text: "OK"; onClicked: top.accepted++ }
            ToolbarButton { id: cancel; contentText: "Cancel"; onClicked: { top.cancelled++; dialog.close() } }
            ActionButton { id: own; text: "Own"; Keys.onReturnPressed: clicked(); onClicked: top.own++ }
        }
    }
    // One that opens by itself, over a field the user was typing in.
    ZorvanDialog {
        id: unasked
        title: "Unasked"
        opensByItself: true
        defaultButton: unaskedOk
        innerContent: Rectangle { id: unaskedBody; anchors.fill: parent; activeFocusOnTab: true; color: "transparent" }
        toolbar: ActionButton { id: unaskedOk; anchors.right: parent.right; text: "OK"; onClicked: top.accepted++ }
    }
    TestCase {
        name: "DialogKeys"
        when: windowShown

        function init() {
            top.accepted = 0
            top.cancelled = 0
            top.own = 0
            dialog.open()
            tryVerify(function () { return dialog.opened && dialog.holdsKeyboard() })
            // The keyboard on the content, not on a button.
            body.forceActiveFocus()
        }
        function cleanup() { dialog.close() }

        function test_return_takes_the_default_button_and_escape_the_cancel() {
            keyClick(Qt.Key_Return)
            compare(top.accepted, 1)
            keyClick(Qt.Key_Enter)
            compare(top.accepted, 2)
            okButton.enabled = false
            keyClick(Qt.Key_Return)
            compare(top.accepted, 2, "a disabled default button is not pressed")
            okButton.enabled = true
            keyClick(Qt.Key_Escape)
            compare(top.cancelled, 1)
            compare(top.accepted, 2)
            tryVerify(function () { return !dialog.visible })
        }

        // A focused button takes Return itself, once, also where it has a
        // handler of its own.
        // Return and Enter wait until the user has moved the keyboard onto
        // one of its controls; then the default button takes them.
        function test_a_dialog_that_opens_by_itself_waits_for_the_user() {
            dialog.close()
            unasked.open()
            tryVerify(function () { return unasked.opened && unasked.holdsKeyboard() })
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Enter)
            compare(top.accepted, 0)
            keyClick(Qt.Key_Tab)
            verify(unaskedBody.activeFocus)
            keyClick(Qt.Key_Return)
            compare(top.accepted, 1)
            unasked.close()
            tryVerify(function () { return !unasked.visible })
            // Opened again, it waits again.
            unasked.open()
            tryVerify(function () { return unasked.opened && unasked.holdsKeyboard() })
            keyClick(Qt.Key_Return)
            compare(top.accepted, 1)
            unasked.close()
        }

        function test_a_focused_button_takes_return() {
            own.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(top.own, 1)
            cancel.forceActiveFocus()
            keyClick(Qt.Key_Enter)
            compare(top.cancelled, 1)
            compare(top.accepted, 0)
        }
    }
}
