import QtQuick
import QtTest
import "qrc:/qml/controls"

Item {
    id: top
    width: 700; height: 400

    ResourceListView {
        id: view
        anchors.fill: parent
        model: resourceRows
        isAdvancedSearch: true
        alphaLength: 2
        parentObject: closer
    }
    QtObject { id: closer; property int closed: 0; function close() { closed++ } }
    SignalSpy { id: edits; target: view; signalName: "edit" }

    TestCase {
        name: "ResourceListView"
        when: windowShown

        function init() {
            findChild(view, "resourceList").currentIndex = -1
            edits.clear()
            closer.closed = 0
        }

        function test_starts_without_a_current_row() {
            const fresh = Qt.createQmlObject('import "qrc:/qml/controls"; ResourceListView { width: 600; height: 200; model: resourceRows }', top)
            compare(fresh.currentIndex, -1)
            fresh.destroy()
        }

        function test_keyboard_moves_the_current_row_and_enter_chooses() {
            const list = findChild(view, "resourceList")
            mouseClick(list, 100, 10)
            compare(list.currentIndex, 0)
            verify(view.keyAssignmentId !== null)
            keyClick(Qt.Key_Up)
            compare(list.currentIndex, 0, "Up stops at the first row")
            keyClick(Qt.Key_Down); keyClick(Qt.Key_Down)
            compare(list.currentIndex, 2)
            list.currentItem.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(edits.count, 1)
            compare(edits.signalArguments[0][0], list.currentItem.resource.id)
            compare(closer.closed, 1)
        }

        function test_double_click_chooses_in_the_advanced_search() {
            const list = findChild(view, "resourceList")
            mouseDoubleClickSequence(list, 100, 40)
            compare(edits.count, 1)
            compare(list.currentIndex, 1)
            compare(closer.closed, 1)
        }
    }
}
