import QtQuick
import QtTest
import "qrc:/qml/porteditor"

// The key blocks of the key grid: selection clicks, the rubber band and its
// settling time, keyboard range selection, navigation and key commands, all
// seen as the actions they send.
Item {
    id: top
    width: 1500; height: 900

    // The editor root as the blocks use it.
    QtObject {
        id: editorStub
        property int editorNumber: 100
        property bool controlPressed: false
        property bool shiftPressed: false
        property var clipboard: null
        function copySelection() { copies++ }
        property int copies: 0
        function forceActiveFocus() {}
    }
    RubberBand {
        id: band
        anchors.fill: parent
        listenCollideItem: grid.listenKeyCollideItem
        talkCollideItem: grid.talkKeyCollideItem
        viewMode: 0
    }
    KPLiveData {
        id: grid
        editor: editorStub
        viewModel: scene.editorViewModel
        keyModel: scene.editorViewModel.activeSetupPage.keyPanelKeys
        assignedKeyPanelIndex: 0
        keyLabelsEnabled: true
        liveDataRubberband: band
        currentWidgetId: 100
    }
    // What Tab reaches after the grid.
    Rectangle {
        id: afterGrid
        objectName: "afterGrid"
        x: 1400; width: 20; height: 20
        activeFocusOnTab: true
    }

    TestCase {
        id: test
        name: "KeyBlocks"
        when: windowShown

        function listen(k) { return grid.blockAt(k, false, 0) }
        function talk(k, level) { return grid.blockAt(k, true, level) }
        // A point on the block outside its name area.
        function edgeClick(block, button, modifiers) {
            mouseClick(block, block.width / 2, block.height - 2, button === undefined ? Qt.LeftButton : button,
                       modifiers === undefined ? Qt.NoModifier : modifiers)
        }
        function settle() { tryCompare(band, "isDebounced", true, 1000) }

        function init() {
            failOnWarning(/./)   // any QML warning fails the test
            tryVerify(function () { return grid.columnsMade }, 5000, "the grid's columns made")
            settle()
            for (let k = 0; k < 16; ++k) {
                scene.setSelected(k, false, 0, false)
                for (let l = 0; l < 4; ++l) scene.setSelected(k, true, l, false)
            }
            grid.arrowSelectionStatingPos = -1
            editorStub.controlPressed = false
            editorStub.shiftPressed = false
            scene.clearCalls()
        }

        function test_plain_click_on_an_unselected_block_selects_it_alone() {
            edgeClick(talk(3, 0))
            compare(scene.calls(), ["clearSelectedKeyBlocks(100)", "clearSelectedKeyBlocks(100)", "addSelectedKeyBlock(100, id, 3)"])
            compare(grid.arrowSelectionStatingPos, 3)
            verify(talk(3, 0).activeFocus)
        }

        function test_clicks_on_selected_and_modified_clicks() {
            const cases = [
                { name: "plain on selected clears all", selected: true, mods: Qt.NoModifier, calls: ["clearSelectedKeyBlocks(100)"], anchor: -1 },
                { name: "ctrl on selected removes it", selected: true, mods: Qt.ControlModifier, calls: ["removeMultiSelectedKeyBlock(100, 5)"], anchor: 2 },
                { name: "ctrl on unselected adds it", selected: false, mods: Qt.ControlModifier, calls: ["addMultiSelectedKeyBlock(100, 5)"], anchor: 5 },
                { name: "shift selects a range", selected: false, mods: Qt.ShiftModifier, calls: ["selectRangeKeyBlocks(100, 5)"], anchor: 2 }
            ]
            for (const c of cases) {
                init()
                grid.arrowSelectionStatingPos = 2
                scene.setSelected(5, false, 0, c.selected)
                edgeClick(listen(5), Qt.LeftButton, c.mods)
                compare(scene.calls(), c.calls, c.name)
                compare(grid.arrowSelectionStatingPos, c.anchor, c.name)
            }
        }

        function test_right_click_selects_an_unselected_block_and_opens_the_menu() {
            edgeClick(talk(8, 0), Qt.RightButton)
            compare(scene.calls(), ["clearSelectedKeyBlocks(100)", "addSelectedKeyBlock(100, id, 8)"])
            scene.clearCalls()
            scene.setSelected(8, true, 0, true)
            edgeClick(talk(8, 0), Qt.RightButton)
            compare(scene.calls(), [], "a selected block keeps the selection")
            keyClick(Qt.Key_Escape)
        }

        function test_rubber_band_selects_covered_blocks_and_clicks_wait_until_it_settles() {
            // From below the grid up over the talk blocks of keys 0 and 1.
            const a = talk(0, 0).mapToItem(top, 0, 0)
            const b = talk(1, 0).mapToItem(top, 10, 0)
            wait(500)   // no double click with the previous test's press
            mousePress(top, b.x, grid.height + 20)
            mouseMove(top, b.x - 5, grid.height)
            mouseMove(top, a.x + 20, a.y + 30)
            verify(band.active)
            const added = scene.callsOf("addMultiSelectedKeyBlock")
            verify(added.indexOf("addMultiSelectedKeyBlock(100, 0)") >= 0, added)
            verify(added.indexOf("addMultiSelectedKeyBlock(100, 1)") >= 0, added)
            verify(added.indexOf("addMultiSelectedKeyBlock(100, 2)") < 0, added)
            compare(grid.arrowSelectionStatingPos, 0)
            mouseRelease(top, a.x + 20, a.y + 30)
            verify(!band.active)
            verify(!band.isDebounced)
            scene.clearCalls()
            edgeClick(talk(6, 0))
            compare(scene.calls(), [], "clicks are ignored while the band settles")
            settle()
            edgeClick(talk(6, 0))
            verify(scene.calls().length > 0)
        }

        function test_rubber_band_leaving_a_column_removes_its_selected_block() {
            const a = talk(4, 0).mapToItem(top, 0, 0)
            scene.setSelected(4, false, 0, true)
            wait(500)
            mousePress(top, a.x + 2, grid.height + 20)
            mouseMove(top, a.x + 2, grid.height + 10)
            mouseMove(top, a.x - 30, grid.height + 5)
            verify(scene.calls().indexOf("removeMultiSelectedKeyBlock(100, 4)") >= 0, scene.calls())
            mouseRelease(top, a.x - 30, grid.height + 5)
        }

        function test_rubber_band_samples_every_ten_pixels() {
            const block = talk(2, 0)
            const inside = function (x, y, w, h) { return band.blockInside(block, Qt.rect(x, y, w, h)) }
            const p = block.mapToItem(band, 0, 0)
            verify(inside(p.x + 19, p.y - 5, 2, 10), "a marker over the point at 20 px of the top edge")
            verify(!inside(p.x + 21, p.y - 5, 8, 10), "between two sampled points")
            verify(inside(p.x + 69, p.y + block.height / 2 - 1, 2, 2), "the middle line")
        }

        function test_keyboard_range_selection_from_the_anchor() {
            const cases = [
                { key: 3, anchor: 5, right: true, call: "removeMultiSelectedKeyBlock(100, 3)", focus: 4 },
                { key: 5, anchor: 5, right: true, call: "selectRightKeyBlock(100, 5)", focus: 6 },
                { key: 7, anchor: 5, right: false, call: "removeMultiSelectedKeyBlock(100, 7)", focus: 6 },
                { key: 5, anchor: 5, right: false, call: "selectLeftKeyBlock(100, 5)", focus: 4 }
            ]
            for (const c of cases) {
                init()
                grid.arrowSelectionStatingPos = c.anchor
                editorStub.shiftPressed = true
                talk(c.key, 0).forceActiveFocus()
                keyClick(c.right ? Qt.Key_Right : Qt.Key_Left, Qt.ShiftModifier)
                compare(scene.calls(), [c.call])
                verify(talk(c.focus, 0).activeFocus, "focus moves to key " + c.focus)
            }
        }

        function test_tab_walks_listen_row_then_talk_levels_and_leaves_the_grid() {
            editorStub.shiftPressed = true   // no selection while walking
            listen(15).forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(talk(0, 0).activeFocus, "last listen key to key 1 of the top level")
            talk(15, 0).forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(talk(0, 1).activeFocus, "last key of a level to key 1 of the next level")
            // Key 9 alone reaches the fourth level: the last block of the walk.
            // Past the last block, and before the first, Tab and Backtab go
            // on to the items around the grid, so that they are reached too.
            talk(8, 3).forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(afterGrid.activeFocus, "last block of the last level on out of the grid")
            listen(0).forceActiveFocus()
            keyClick(Qt.Key_Backtab)
            verify(!grid.activeFocus, "Backtab from listen key 1 out of the grid")
            listen(1).forceActiveFocus()
            keyClick(Qt.Key_Backtab)
            verify(listen(0).activeFocus, "Backtab within the grid")
        }

        function test_arrows_move_and_stay_at_the_ends() {
            editorStub.shiftPressed = true
            listen(0).forceActiveFocus()
            keyClick(Qt.Key_Left)
            verify(listen(0).activeFocus)
            keyClick(Qt.Key_Up)
            verify(listen(0).activeFocus, "up from a listen key stays")
            keyClick(Qt.Key_Down)
            verify(talk(0, 0).activeFocus)
            keyClick(Qt.Key_Up)
            verify(listen(0).activeFocus)
            talk(15, 0).forceActiveFocus()
            keyClick(Qt.Key_Right)
            verify(talk(15, 0).activeFocus)
        }

        // A plain arrow or Tab onto a block selects it alone, as a click
        // beside its name does, and opens nothing; with Ctrl or Shift held
        // the selection stays as it is.
        function test_keyboard_moves_select_the_block_reached_and_open_nothing() {
            const cases = [
                { key: Qt.Key_Right, ctrl: false, to: [1, true, 0], calls: ["clearSelectedKeyBlocks(100)", "addSelectedKeyBlock(100, id, 1)"] },
                { key: Qt.Key_Down, ctrl: false, to: [0, true, 1], calls: ["clearSelectedKeyBlocks(100)", "addSelectedKeyBlock(100, id, 0)"] },
                { key: Qt.Key_Tab, ctrl: false, to: [1, true, 0], calls: ["clearSelectedKeyBlocks(100)", "addSelectedKeyBlock(100, id, 1)"] },
                { key: Qt.Key_Right, ctrl: true, to: [1, true, 0], calls: [] }
            ]
            for (const c of cases) {
                init()
                talk(0, 0).forceActiveFocus()
                editorStub.controlPressed = c.ctrl
                keyClick(c.key)
                verify(grid.blockAt(c.to[0], c.to[1], c.to[2]).activeFocus, "moved to " + c.to)
                compare(scene.calls(), c.calls, "after " + c.key + (c.ctrl ? " with Ctrl" : ""))
                if (!c.ctrl)
                    compare(grid.arrowSelectionStatingPos, c.to[0], "the anchor for Shift+arrows")
            }
        }

        // Ctrl+C on a block copies what the block shows framed: the
        // selection it is part of, else the block alone, selected first.
        function test_ctrl_c_copies_the_focused_block() {
            talk(3, 0).forceActiveFocus()
            keyClick(Qt.Key_C, Qt.ControlModifier)
            compare(scene.calls(), ["clearSelectedKeyBlocks(100)", "addSelectedKeyBlock(100, id, 3)"])
            tryCompare(editorStub, "copies", 1)
            init()
            scene.setSelected(3, true, 0, true)
            talk(3, 0).forceActiveFocus()
            keyClick(Qt.Key_C, Qt.ControlModifier)
            compare(scene.calls(), [], "a selected block keeps the selection it is part of")
            tryCompare(editorStub, "copies", 2)
        }

        function test_key_commands_of_a_focused_block() {
            talk(2, 1).forceActiveFocus()
            keyClick(Qt.Key_Delete)
            compare(scene.calls(), ["clearKeyAssignment(100, 2, 1, true)"])
            scene.clearCalls()
            keyClick(Qt.Key_V, Qt.ControlModifier)
            compare(scene.calls(), ["pasteCopiedResource(2, \"\", \"\", 100)", "clearSelectedKeyBlocks(100)"])
            scene.clearCalls()
            keyClick(Qt.Key_Return)
            compare(scene.calls(), ["openQuickEdit(id, true)"])
            scene.clearCalls()
            listen(0).forceActiveFocus()
            keyClick(Qt.Key_G, Qt.ControlModifier)
            compare(scene.calls(), ["portRequest(10, 100)"], "go to the local port of the listen key")
        }

        function test_clear_is_offered_for_assigned_talk_levels_and_listen_keys() {
            verify(talk(2, 0).clearEnabled)
            verify(!talk(2, 1).clearEnabled, "an unassigned talk level")
            verify(listen(1).clearEnabled, "a listen key on its default")
        }

        function test_advanced_search_names_the_key_and_assigns_through_the_block() {
            const block = talk(2, 1)
            block.openAdvancedSearch()
            tryVerify(function () { return block.advancedSearchDialog !== null && block.advancedSearchDialog.opened })
            compare(block.advancedSearchDialog.titleText, "SEARCH FOR ASSIGNMENT FOR TALK LEVEL 2 KEY 3")
            block.advancedSearchDialog.advancedEdit(block.keyAssignmentId)
            compare(scene.calls(), ["modifyKeyAssignment(id, 100, 2, 1, true)"])
            block.advancedSearchDialog.close()
            tryVerify(function () { return block.advancedSearchDialog === null })
            listen(3).openAdvancedSearch()
            tryVerify(function () { return listen(3).advancedSearchDialog !== null })
            compare(listen(3).advancedSearchDialog.titleText, "SEARCH FOR ASSIGNMENT FOR LISTEN KEY 4")
            listen(3).advancedSearchDialog.close()
        }

        function test_select_all_clears_then_selects() {
            grid.selectAll()
            compare(scene.calls(), ["clearSelectedKeyBlocks(100)", "selectAllKeyBlocks(100)"])
        }

        function test_quick_assign_opens_for_the_focused_editor_only() {
            const block = talk(1, 0)
            scene.setEditOpen(1, true, 0, true)
            scene.setActiveFocusWidget(7)
            verify(!block.quickSearchVisible)
            scene.setActiveFocusWidget(100)
            verify(block.quickSearchVisible)
            scene.setEditOpen(1, true, 0, false)
            verify(!block.quickSearchVisible)
        }

        // The field opens a moment after it is asked for: a key typed before
        // that reaches it, so does a Return that came with it, and Escape
        // calls the field off.
        function test_keys_typed_before_the_quick_assign_field_opens_reach_it() {
            const block = talk(1, 0)
            scene.setActiveFocusWidget(100)
            block.forceActiveFocus()
            scene.setEditOpen(1, true, 0, true)
            keyClick(Qt.Key_S)   // before the field opened
            keyClick(Qt.Key_L)
            const field = findChild(block, "quickSearchField")
            verify(field !== null && field.activeFocus)
            compare(field.text, "SL")
            keyClick(Qt.Key_Escape)
            scene.setEditOpen(1, true, 0, false)
            tryVerify(function () { return findChild(block, "quickSearchField") === null })

            block.forceActiveFocus()
            scene.clearCalls()
            scene.setEditOpen(1, true, 0, true)
            keyClick(Qt.Key_Escape)
            compare(scene.callsOf("openQuickEdit"), ["openQuickEdit(id, false)"], "Escape before the field opened")
            scene.setEditOpen(1, true, 0, false)   // as the handler answers it
            tryVerify(function () { return findChild(block, "quickSearchField") === null })
            scene.clearCalls()
        }
    }
}
