import QtQuick
import QtTest
import "qrc:/qml/porteditor"

// The device view of a 32-key panel: rows bottom to top, keyboard range
// selection between the rows, select all and the page choice of a row; and
// the keypanel list of the status bar with more keypanels than room.
Item {
    id: top
    width: 1500; height: 900
    property var view: null
    property var list: null
    QtObject {
        id: editorStub
        property int editorNumber: 100
        property bool controlPressed: false
        property bool shiftPressed: true   // no quick assign while moving
    }
    Component {
        id: viewComponent
        DeviceView { editor: editorStub; widgetId: 100; viewModel: scene.editorViewModel }
    }
    Component {
        id: listComponent
        KeypanelPanelListControl {
            y: 800
            keyPanelList: scene.editorViewModel.activePort.hardwareKeyPanels
            selectedIndex: 0
            maxWidth: 2 * 134 + 63
        }
    }

    // What Tab reaches before and after the view.
    Rectangle { id: beforeView; x: 1480; width: 10; height: 10; activeFocusOnTab: true }
    Item { id: viewSlot; anchors.fill: parent }
    Rectangle { id: afterView; x: 1490; width: 10; height: 10; activeFocusOnTab: true }

    TestCase {
        name: "DeviceView"
        when: windowShown

        function initTestCase() {
            scene.rebuild(201, 2, 2, 16, 5)
            top.view = viewComponent.createObject(viewSlot)
            top.list = listComponent.createObject(top)
        }
        function init() {
            failOnWarning(/./)
            scene.clearCalls()
        }

        function test_rows_stack_bottom_to_top_with_the_first_keys_below() {
            const lowKey = top.view.keyAt(0)
            const highKey = top.view.keyAt(16)
            verify(lowKey && highKey)
            compare(highKey.numberText, "17")
            verify(highKey.mapToItem(top, 0, 0).y < lowKey.mapToItem(top, 0, 0).y, "keys 17 to 32 above keys 1 to 16")
        }

        function test_shift_up_selects_up_to_the_same_position_in_the_upper_row() {
            top.view.arrowSelectionStatingPos = 3
            top.view.keyAt(3).talkBlockItem.forceActiveFocus()
            keyClick(Qt.Key_Up, Qt.ShiftModifier)
            compare(scene.calls(), ["selectRangeKeyBlocks(100, 19)"])
            verify(top.view.keyAt(19).talkBlockItem.activeFocus)
        }

        function test_arrows_move_between_rows_and_stay_at_the_ends() {
            top.view.keyAt(5).talkBlockItem.forceActiveFocus()
            keyClick(Qt.Key_Up)
            verify(top.view.keyAt(21).talkBlockItem.activeFocus)
            keyClick(Qt.Key_Up)
            verify(top.view.keyAt(21).talkBlockItem.activeFocus, "no row above the top one")
            keyClick(Qt.Key_Down)
            verify(top.view.keyAt(5).talkBlockItem.activeFocus)
            top.view.keyAt(15).talkBlockItem.forceActiveFocus()
            keyClick(Qt.Key_Right)
            verify(top.view.keyAt(15).talkBlockItem.activeFocus)
        }

        // Tab walks the keys row by row, and past the last key of the upper
        // row (or before the first of the lower one) leaves the view.
        function test_tab_walks_the_rows_and_leaves_the_view() {
            top.view.keyAt(14).talkBlockItem.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(top.view.keyAt(15).talkBlockItem.activeFocus)
            keyClick(Qt.Key_Tab)
            verify(top.view.keyAt(16).talkBlockItem.activeFocus, "from the end of the lower row to the upper row")
            keyClick(Qt.Key_Backtab)
            verify(top.view.keyAt(15).talkBlockItem.activeFocus, "back to the end of the lower row")
            top.view.keyAt(31).talkBlockItem.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(afterView.activeFocus, "past key 32 out of the view")
            top.view.keyAt(0).talkBlockItem.forceActiveFocus()
            keyClick(Qt.Key_Backtab)
            verify(beforeView.activeFocus, "before key 1 out of the view")
        }

        function test_select_all() {
            top.view.selectAll()
            compare(scene.calls(), ["clearSelectedKeyBlocks(100)", "selectAllKeyBlocks(100)"])
        }

        function test_page_choice_of_a_row() {
            // The upper row shows keypanel 1: its third page, then none.
            const pageWindow = top.view.rowPageWindow(1)
            pageWindow.changed(2, 1)
            pageWindow.changed(-1, 1)
            compare(scene.calls(), ["clearSelectedKeyBlocks(100)", "changeSetupPageAssignment(1, 2, 1)",
                                    "clearSelectedKeyBlocks(100)", "changeSetupPageAssignment(1, -1, 1)"])
        }

        function test_keypanel_list_overflow() {
            compare(top.list.visibleCount, 2)
            verify(top.list.showOverflowButton)
            compare(findChild(top.list, "overflowButton").children[0].text, "+3 EXP")
            // Every entry past the first carries the changed expansion keypanel.
            compare(top.list.overFlowChangeCount, 3)
        }
    }
}
