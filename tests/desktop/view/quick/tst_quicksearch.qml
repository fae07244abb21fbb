import QtQuick
import QtTest
import "qrc:/qml/controls"

Item {
    id: top
    width: 400; height: 300

    QuickSearch { id: quick; x: 20; y: 20; listModel: resourceRows; finalAlphaLength: 2 }
    SignalSpy { id: cleared; target: quick; signalName: "clearAssignment" }
    SignalSpy { id: edits; target: quick; signalName: "quickEdit" }

    TestCase {
        name: "QuickSearch"
        when: windowShown

        function init() { cleared.clear(); edits.clear() }

        function test_escape_closes_without_assigning() {
            quick.open()
            tryVerify(function () { return quick.opened })
            keyClick("X")
            keyClick(Qt.Key_Escape)
            tryVerify(function () { return !quick.visible })
            compare(edits.count, 0)
            compare(cleared.count, 0)
        }

        function test_enter_on_empty_text_clears_the_key() {
            quick.open()
            tryVerify(function () { return quick.opened })
            quick.searchBarText = ""
            keyClick(Qt.Key_Return)
            compare(cleared.count, 1)
            tryVerify(function () { return !quick.visible })
        }
    }
}
