import QtQuick
import QtTest
import App.Style 1.0
import DragAdapter 1.0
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

    // The resource finder's list, and a key's drop area beside its rows.
    Component {
        id: finderComponent
        ResourceListView { anchors.fill: parent; z: 1; model: resourceRows; alphaLength: 2 }
    }
    // The main window's one drag adapter.
    QtObject { id: window; readonly property QtObject dragBoard: QDrag {} }
    DropArea {
        id: keyArea
        x: 600; width: 100; height: 400; z: 2
        keys: ["PL", "IFB SL"]
        property var drops: []
        onDropped: function (drop) { drops.push(drop.keys.join(",")); drop.accept() }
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

        // The row's picture follows the pointer; the drop area under the
        // release takes the row's role tag, and the drag adapter holds the row.
        function test_a_dragged_row_follows_the_pointer_and_drops_on_a_key() {
            const finder = createTemporaryObject(finderComponent, top)
            const list = findChild(finder, "resourceList")
            waitForRendering(finder)
            keyArea.drops = []
            // Row 4: "MIC 5", an IFB special list of the remote matrix, with colours.
            const row = list.itemAtIndex(4)
            const ghost = findChild(row, "rowDrag")
            mousePress(list, 100, rowY(4))
            mouseMove(list, 110, rowY(4))
            mouseMove(list, 120, rowY(4))
            verify(ghost.active)
            compare(ghost.keys, ["IFB SL"])
            compare(window.dragBoard.getRole(), 14)
            compare(window.dragBoard.getPortIndex(), 5)

            const picture = findChild(finder, "dragPicture")
            compare(ghost.source, picture)
            verify(!picture.visible)
            compare(picture.keyText, "MIC 5")
            compare(picture.infoText, "IL 05")
            compare(picture.matrixNameText, "REMOTE")
            verify(picture.remoteAssignment)
            compare(String(picture.textColor), "#ffee00")
            compare(String(picture.backgroundColor), "#2040a0")

            mouseMove(list, 400, rowY(4))
            mouseMove(list, 650, rowY(4))
            const centre = ghost.mapToItem(top, ghost.width / 2, ghost.height / 2)
            fuzzyCompare(centre.x, 650, 1)
            // The picture is drawn there: the block's blue left of its text.
            waitForRendering(top)
            const side = ghost.mapToItem(top, 4, ghost.height / 2)
            const drawn = grabImage(top).pixel(side.x, side.y)
            verify(drawn.b - drawn.r > 0.25 && drawn.b > drawn.g, "drawn " + drawn)
            mouseRelease(list, 650, rowY(4))
            verify(!ghost.active)
            compare(ghost.source, null)
            compare(keyArea.drops, ["IFB SL"])

            // A local row without colours of its own gets the block's defaults;
            // released over the list itself, it drops nothing.
            mousePress(list, 100, rowY(1))
            mouseMove(list, 110, rowY(1))
            mouseMove(list, 120, rowY(1))
            verify(findChild(list.itemAtIndex(1), "rowDrag").active)
            compare(picture.keyText, "DESK 2")
            compare(picture.infoText, "PL 02")
            verify(!picture.remoteAssignment)
            verify(Qt.colorEqual(picture.backgroundColor, Style.keyDefaultBackgroundColor))
            mouseRelease(list, 120, rowY(1))
            compare(keyArea.drops.length, 1)
        }

        // In the finder a press shows the row's resource in the Properties
        // dock and makes it the only one selected.
        function test_a_pressed_row_is_shown_and_selected_alone() {
            const finder = createTemporaryObject(finderComponent, top)
            const list = findChild(finder, "resourceList")
            waitForRendering(finder)
            resourceSelectionActions.calls = []
            propertyEditorActions.shown = []
            mouseClick(list, 100, rowY(3))
            const id = String(list.itemAtIndex(3).resource.id)
            compare(propertyEditorActions.shown, [id])
            compare(resourceSelectionActions.calls, ["clear", "add " + id])
        }

        function test_a_list_that_resorts_starts_no_drag() {
            const finder = createTemporaryObject(finderComponent, top, { "isResorting": true })
            const list = findChild(finder, "resourceList")
            waitForRendering(finder)
            mousePress(list, 100, rowY(2))
            mouseMove(list, 110, rowY(2))
            mouseMove(list, 120, rowY(2))
            verify(!findChild(list.itemAtIndex(2), "rowDrag").active)
            mouseRelease(list, 120, rowY(2))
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
