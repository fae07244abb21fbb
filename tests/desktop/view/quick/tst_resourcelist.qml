import QtQuick
import QtTest
import App.Style 1.0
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

    // The resource finder's list. isResorting makes its drags Drag.None: an
    // automatic drag would wait in the platform's drag loop for a real pointer.
    Component {
        id: finderComponent
        ResourceListView { anchors.fill: parent; z: 1; model: resourceRows; alphaLength: 2; isResorting: true }
    }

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

        function rowY(index) { return index * 26 + 13 }

        function test_a_drag_starts_with_a_picture_of_its_row() {
            const finder = createTemporaryObject(finderComponent, top)
            const list = findChild(finder, "resourceList")
            waitForRendering(finder)
            // Row 4: "MIC 5", an IFB special list of the remote matrix, with colours.
            const row = list.itemAtIndex(4)
            const picturesAtStart = []
            row.Drag.activeChanged.connect(function () {
                if (row.Drag.active) picturesAtStart.push(String(row.Drag.imageSource))
            })
            mousePress(list, 100, rowY(4))
            mouseMove(list, 110, rowY(4))
            mouseMove(list, 120, rowY(4))
            verify(!row.Drag.active, "the drag waits for its picture")
            tryVerify(function () { return row.Drag.active })
            compare(picturesAtStart.length, 1)
            verify(picturesAtStart[0] !== "", "the picture was set before the drag started")

            const picture = findChild(finder, "dragPicture")
            verify(!picture.visible)
            compare(picture.keyText, "MIC 5")
            compare(picture.infoText, "IL 05")
            compare(picture.matrixNameText, "REMOTE")
            verify(picture.remoteAssignment)
            compare(String(picture.textColor), "#ffee00")
            compare(String(picture.backgroundColor), "#2040a0")

            mouseRelease(list, 120, rowY(4))
            verify(!row.Drag.active)

            // A local row without colours of its own gets the block's defaults.
            const local = list.itemAtIndex(1)
            mousePress(list, 100, rowY(1))
            mouseMove(list, 110, rowY(1))
            mouseMove(list, 120, rowY(1))
            tryVerify(function () { return local.Drag.active })
            compare(picture.keyText, "DESK 2")
            compare(picture.infoText, "PL 02")
            verify(!picture.remoteAssignment)
            verify(Qt.colorEqual(picture.backgroundColor, Style.keyDefaultBackgroundColor))
            mouseRelease(list, 120, rowY(1))
        }

        function test_a_button_released_before_the_picture_is_ready_starts_no_drag() {
            const finder = createTemporaryObject(finderComponent, top)
            const list = findChild(finder, "resourceList")
            waitForRendering(finder)
            const row = list.itemAtIndex(2)
            mousePress(list, 100, rowY(2))
            mouseMove(list, 110, rowY(2))
            mouseMove(list, 120, rowY(2))
            mouseRelease(list, 120, rowY(2))
            tryVerify(function () { return String(row.Drag.imageSource) !== "" })
            verify(!row.Drag.active)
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
