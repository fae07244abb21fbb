import QtQuick
import QtQuick.Controls
import QtTest
import "qrc:/qml/porteditor"

// The editor as a whole: the view its display mode selects, the special and
// unsupported ports, its key bindings and the rubber band over its content.
Item {
    id: top
    width: 1500; height: 900
    KPEditor {
        id: editor
        anchors.fill: parent
        editorNumber: 100
        editorViewModel: scene.editorViewModel
        viewModel: scene.editorViewModel.activePort
    }
    // Somewhere outside the editor for the keyboard to go.
    Rectangle {
        id: outside
        x: 1490; width: 10; height: 10
        activeFocusOnTab: true
    }

    TestCase {
        name: "KPEditor"
        when: windowShown

        // The content shown; a key grid once it has made its columns.
        function content() {
            const item = findChild(editor, "contentLoader").item
            if (item && item.objectName === "kpLiveData")
                tryVerify(function () { return item.columnsMade }, 5000, "the grid's columns made")
            return item
        }
        function init() {
            failOnWarning(/./)
            scene.setDisplayMode(0)
            scene.setKeypanelType(193)
            scene.clearCalls()
        }

        function test_display_mode_selects_the_view() {
            const cases = [[0, "kpLiveData"], [1, "setupPageManager"], [2, "deviceView"]]
            for (const c of cases) {
                scene.setDisplayMode(c[0])
                tryCompare(content(), "objectName", c[1])
            }
        }

        function test_special_and_unsupported_ports() {
            const overlay = findChild(editor, "specialPortOverlay")
            scene.setKeypanelType(3)
            verify(overlay.visible, "a trunk port cannot be edited")
            verify(!findChild(editor, "kpToolBar").parent.visible, "no tool bar for a special port")
            scene.setKeypanelType(245)
            verify(overlay.visible)
            scene.setKeypanelType(257)
            verify(!overlay.visible)
            compare(editor.contentKind, "unsupported")
            scene.setKeypanelType(193)
            compare(editor.contentKind, "grid")
        }

        // A bar beside the keys in each direction they do not fit, and the
        // wheel moves the keys down, or across while only the width is short.
        function test_scroll_bars_and_the_wheel_follow_what_does_not_fit() {
            const area = findChild(editor, "contentArea")
            const across = findChild(editor, "horizontalScrollBar")
            const down = findChild(editor, "verticalScrollBar")
            const viewport = findChild(editor, "contentViewport")
            editor.anchors.fill = undefined
            const cases = [
                // width, height, bar across, bar down, the bar a notch moves
                [1500, 900, false, false, null],
                [600, 900, true, false, across],
                [1500, 250, false, true, down],
                [600, 250, true, true, down],
            ]
            for (const c of cases) {
                const name = c[0] + "x" + c[1]
                editor.width = c[0]
                editor.height = c[1]
                compare(across.policy === ScrollBar.AlwaysOn, c[2], name + " bar across")
                compare(down.policy === ScrollBar.AlwaysOn, c[3], name + " bar down")
                // Beside the keys, not over them.
                compare(viewport.width, area.width - (c[3] ? down.width : 0), name)
                compare(viewport.height, area.height - (c[2] ? across.height : 0), name)
                across.position = 0
                down.position = 0
                mouseWheel(area, area.width / 2, area.height / 2, 0, -120)
                compare(across.position > 0, c[4] === across, name + " wheel across")
                compare(down.position > 0, c[4] === down, name + " wheel down")
                if (c[4] === across) {
                    across.position = 0
                    mouseWheel(across, across.width / 2, across.height / 2, 0, -120)
                    verify(across.position > 0, name + " wheel over the bar")
                }
            }
            editor.anchors.fill = top
        }

        function test_select_all_and_copy_keys() {
            findChild(editor, "focusScope").forceActiveFocus()
            keyClick(Qt.Key_A, Qt.ControlModifier)
            compare(scene.calls(), ["clearSelectedKeyBlocks(100)", "selectAllKeyBlocks(100)"])
            scene.clearCalls()
            keyClick(Qt.Key_Delete, Qt.ControlModifier)
            compare(scene.calls(), ["showClearKeypanelEditorWindow(true)"])
        }

        function test_modifier_flags_follow_the_keys() {
            findChild(editor, "focusScope").forceActiveFocus()
            keyPress(Qt.Key_Control)
            verify(editor.controlPressed)
            keyRelease(Qt.Key_Control)
            verify(!editor.controlPressed)
            keyPress(Qt.Key_Shift)
            verify(editor.shiftPressed)
            keyRelease(Qt.Key_Shift)
            verify(!editor.shiftPressed)
        }

        // A Ctrl held as the keyboard leaves the editor is released elsewhere:
        // the editor does not keep it held.
        function test_modifier_flags_drop_when_the_keyboard_leaves() {
            findChild(editor, "focusScope").forceActiveFocus()
            keyPress(Qt.Key_Control)
            keyPress(Qt.Key_Shift)
            verify(editor.controlPressed && editor.shiftPressed)
            outside.forceActiveFocus()
            keyRelease(Qt.Key_Shift)
            keyRelease(Qt.Key_Control)
            verify(!editor.controlPressed && !editor.shiftPressed)
        }

        // F2 (the dock's focus) gives the keyboard to the key that had it
        // last, else the first key's top talk level, opening nothing and
        // leaving the selection; a Tab that the editor's own items leave to it
        // reaches the first key of the walk (with Backtab the last) as by the
        // keyboard, which selects it.
        function test_f2_and_tab_bring_the_keyboard_to_the_keys() {
            const grid = content()
            findChild(editor, "focusScope").forceActiveFocus()
            editor.focusKey()
            verify(grid.blockAt(0, true, 0).activeFocus, "the first key's top talk level")
            grid.blockAt(3, true, 0).forceActiveFocus()
            findChild(editor, "kpStatusBar").forceActiveFocus()
            editor.focusKey()
            verify(grid.blockAt(3, true, 0).activeFocus, "the key that had the keyboard last")
            compare(scene.callsOf("openQuickEdit"), [], "F2 opens no quick assign")
            compare(scene.callsOf("addSelectedKeyBlock"), [], "F2 selects nothing")

            findChild(editor, "kpStatusBar").forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(grid.blockAt(0, false, 0).activeFocus, "Tab: listen key 1")
            compare(scene.callsOf("addSelectedKeyBlock"), ["addSelectedKeyBlock(100, id, 0)"])
            wait(0)
            compare(scene.callsOf("openQuickEdit"), [], "Tab opens no quick assign")
            const order = grid.walkOrder()
            findChild(editor, "kpStatusBar").forceActiveFocus()
            keyClick(Qt.Key_Backtab)
            verify(order[order.length - 1].activeFocus, "Backtab: the last block of the walk")

            // The keys of a trunk port lie under a layer that takes no input.
            scene.setKeypanelType(3)
            outside.forceActiveFocus()
            editor.focusKey()
            verify(findChild(editor, "focusScope").activeFocus && !grid.activeFocus)
        }

        function test_rubber_band_starts_on_empty_content() {
            const band = findChild(editor, "rubberBand")
            const grid = content()
            const block = grid.blockAt(0, true, 0)
            const p = block.mapToItem(top, block.width / 2, 0)
            const below = grid.mapToItem(top, 0, grid.height).y + 5
            wait(500)
            mousePress(top, p.x, below)
            mouseMove(top, p.x, below - 10)
            mouseMove(top, p.x + 2, p.y + 10)
            verify(band.active)
            verify(scene.calls().indexOf("addMultiSelectedKeyBlock(100, 0)") >= 0, scene.calls())
            mouseRelease(top, p.x + 2, p.y + 10)
            verify(!band.active)
        }

        // Focus shows the editor's port in the Properties dock, but not while
        // the editor waits for another port: the Properties dock shows that
        // one already, and going back to the old port would unsubscribe it.
        function test_focus_shows_the_port_unless_another_is_on_its_way() {
            const cases = [[1, 1], [0, 1], [5, 0]]   // port requested, ports shown
            for (const c of cases) {
                editor.isFocused = false
                scene.setRequestedPortIndex(c[0])
                scene.clearCalls()
                editor.isFocused = true
                compare(scene.callsOf("setKeyAssignmentResourceSelectedObject").length, c[1], "requested " + c[0])
            }
            editor.isFocused = false
            scene.setRequestedPortIndex(1)
        }

        // Tool tips of the grid's blocks, lights and buttons are made when
        // hovered, not with the grid: hundreds of them made it slow to build.
        function toolTipsIn(item) {
            let found = []
            const walk = function (o) {
                if (String(o).indexOf("ZorvanToolTip") === 0) { found.push(o); return }
                if (o.item)   // a Loader's
                    walk(o.item)
                const data = o.data
                if (data)
                    for (let i = 0; i < data.length; ++i) walk(data[i])
            }
            walk(item)
            return found
        }
        function test_grid_makes_a_tool_tip_only_when_hovered() {
            const grid = content()
            compare(toolTipsIn(grid).length, 0)
            const block = grid.blockAt(1, true, 0)
            mouseMove(block, block.width / 2, block.height / 2)
            tryVerify(function () { return toolTipsIn(grid).length === 1 })
            compare(toolTipsIn(grid)[0].contentText, block.toolTipText)
            mouseMove(top, 1, 1)
            tryVerify(function () { return toolTipsIn(grid).length === 0 })
        }

        // Only a shown unassigned block makes the canvas of its dashed outline.
        function test_only_shown_unassigned_blocks_make_an_outline() {
            const grid = content()
            let canvases = 0
            const walk = function (o) {
                if (String(o).indexOf("QQuickCanvasItem") === 0) ++canvases
                const data = o.data
                if (data)
                    for (let i = 0; i < data.length; ++i) walk(data[i])
            }
            let unassigned = 0
            for (let k = 0; k < 16; ++k)
                for (let level = -1; level < 4; ++level) {   // -1: the listen block
                    const block = level < 0 ? grid.blockAt(k, false, 0) : grid.blockAt(k, true, level)
                    if (!block)
                        continue
                    walk(block)
                    if (block.visible && !block.assigned) ++unassigned
                }
            verify(unassigned > 0, "the scene has shown unassigned blocks")
            compare(canvases, unassigned)
        }

        // While the editor changes over to another port its view model may
        // be gone for a moment (its entry is found again): the grid and bars
        // stay, no landing page in between and no grid built again after.
        function test_view_model_gone_for_a_moment_keeps_the_grid() {
            const before = content()
            compare(before.objectName, "kpLiveData")
            const kinds = []
            const follow = function () { kinds.push(editor.contentKind) }
            editor.contentKindChanged.connect(follow)
            try {
                editor.editorViewModel = null
                editor.editorViewModel = scene.editorViewModel
                compare(kinds, [], "content kinds shown in between")
                verify(content() === before, "the grid shown before stays")
            } finally {
                editor.contentKindChanged.disconnect(follow)
                editor.editorViewModel = Qt.binding(function () { return scene.editorViewModel })
            }
        }

        // Another port's answers come before its pages, the first one
        // without the page count, the next with it, and the page's keys
        // after them. Until the count comes the editor keeps its grid and
        // bars: no landing page in between, no second grid after. The grid
        // keeps its columns and blocks too, and gives them the new port's
        // keys when its page comes. Until the keys come, the grid draws the
        // keys it drew (taking no clicks) under the title it had: never an
        // empty grid, never the new title over the old keys.
        function blocksOf(grid) {
            const blocks = []
            for (let k = 0; k < 16; ++k)
                for (let level = -1; level < 4; ++level)
                    blocks.push(level < 0 ? grid.blockAt(k, false, 0) : grid.blockAt(k, true, level))
            return blocks
        }
        function test_a_port_change_keeps_the_grid_and_gives_it_the_new_keys() {
            const loader = findChild(editor, "contentLoader")
            const loaded = []
            const onLoaded = function () { loaded.push(loader.item ? loader.item.objectName : "") }
            loader.loaded.connect(onLoaded)
            const grid = content()
            const columns = findChild(grid, "keyColumns")
            let made = 0
            const countMade = function () { ++made }
            columns.itemAdded.connect(countMade)
            const blocks = blocksOf(grid)
            const assignments = blocks.map(function (b) { return b.assignment })
            // Each key read once: every read has its column's blocks read theirs.
            const first = grid.column(0)
            let keyReads = 0
            const countRead = function () { ++keyReads }
            first.keyChanged.connect(countRead)
            verify(blocks.every(function (b) { return b !== null }), "a block for every level")

            const drawnBefore = blocks.map(drawn)
            verify(drawnBefore.filter(Boolean).length >= 32, "a listen and a talk block drawn for every key")
            const stillShown = function (when) {
                verify(editor.title.indexOf("STUD : Page 1;") === 0, when + ": " + editor.title)
                for (let i = 0; i < blocks.length; ++i)
                    verify(drawn(blocks[i]) === drawnBefore[i] && blocks[i].assignment === assignments[i],
                           when + ": block " + i + " drawn as before")
                scene.clearCalls()
                mouseClick(blocks[1])
                compare(scene.calls(), [], when + ": a click on a key kept drawn")
            }
            editor.keysWaitMs = 60000
            scene.setRequestedPortIndex(4)
            try {
                receivePortFour(function () {
                    stillShown("the port's first answer")
                    compare(editor.contentKind, "grid")
                    verify(findChild(editor, "kpToolBar").parent.visible, "the bars stay")
                }, function () {
                    stillShown("the port's pages without their keys")
                })
                verify(editor.title.indexOf("EDIT : Page 1;") === 0, editor.title)
                verify(!editor.keysHeld)
                verify(blocks.filter(drawn).length >= 32, "the new port's keys drawn")
                compare(loaded, [], "contents loaded over the port change")
                verify(content() === grid, "the grid shown before shows the new port's keys")
                compare(columns.count, 16)
                compare(made, 0, "key columns made over the port change")
                const after = blocksOf(grid)
                for (let i = 0; i < blocks.length; ++i) {
                    const name = "key " + Math.floor(i / 5) + " level " + (i % 5 - 1)
                    verify(after[i] === blocks[i], name + " kept")
                    verify(!!after[i].assignment && after[i].assignment !== assignments[i], name + " shows the new port's level")
                    compare(after[i].keyPanelKey, grid.column(Math.floor(i / 5)).key, name)
                }
                for (let k = 0; k < 16; ++k)
                    compare(grid.column(k).key.label, "K" + (k + 1))
                compare(keyReads, 1, "the first column's key read over the port change")
                compare(findChild(grid, "keyLabel").text, "K1")
            } finally {
                editor.keysWaitMs = 500
                loader.loaded.disconnect(onLoaded)
                columns.itemAdded.disconnect(countMade)
                first.keyChanged.disconnect(countRead)
                // The scene's own port again, for the other tests.
                scene.rebuild(193, 1, 1, 16, 1)
            }
        }
        // A new grid makes its columns a few at a time, the row of them out
        // of the window until all are made: nothing of a half-made grid is
        // drawn or clicked. A page of fewer keys drops the columns over, and
        // a page of more adds only the missing ones.
        function test_grid_makes_its_columns_a_few_at_a_time() {
            const loader = findChild(editor, "contentLoader")
            scene.setDisplayMode(1)
            tryCompare(loader.item, "objectName", "setupPageManager")
            scene.setDisplayMode(0)
            const grid = loader.item
            compare(grid.objectName, "kpLiveData")
            grid.columnStepMs = 0   // a column a step
            const made = function () { let n = 0; while (grid.column(n)) ++n; return n }
            compare(made(), 0, "columns made with the grid")
            const seen = []
            for (let turn = 0; turn < 500 && !grid.columnsMade; ++turn) {
                const n = made()
                if (n > 0 && seen.indexOf(n) < 0) {
                    seen.push(n)
                    compare(grid.column(0).Window.window, null, n + " of 16 columns made: in the window")
                    compare(grid.opacity, 0, n + " of 16 columns made: drawn")
                }
                wait(0)
            }
            verify(grid.columnsMade)
            verify(seen.length > 1, "columns made over several steps: " + seen)
            verify(grid.column(0).Window.window !== null, "the made grid in the window")
            compare(grid.opacity, 1)
            const assignments = []
            for (let k = 0; k < 16; ++k)
                assignments.push(grid.blockAt(k, true, 0).assignment)
            verify(assignments.every(function (a, i) { return !!a && assignments.indexOf(a) === i }), "each column its own key")
            compare(grid.column(5).key.label, "LABEL5")

            const columns = findChild(grid, "keyColumns")
            let added = 0
            const countAdded = function () { ++added }
            columns.itemAdded.connect(countAdded)
            try {
                scene.rebuild(193, 1, 1, 8, 1)
                tryCompare(columns, "count", 8)
                verify(grid.columnsMade)
                scene.rebuild(193, 1, 1, 16, 1)
                tryVerify(function () { return grid.columnsMade && columns.count === 16 })
                compare(added, 8, "columns made for the page of sixteen keys after eight")
            } finally {
                columns.itemAdded.disconnect(countAdded)
                scene.rebuild(193, 1, 1, 16, 1)
            }
        }
        // Keys that do not come: the editor shows the port it has after a
        // while, its title over a grid that draws none of the old keys.
        function test_keys_that_do_not_come_end_the_wait() {
            const grid = content()
            const block = grid.blockAt(0, true, 0)
            verify(drawn(block))
            editor.keysWaitMs = 50
            scene.setRequestedPortIndex(4)
            try {
                receivePortFour(null, null, false)
                tryVerify(function () { return editor.title.indexOf("EDIT : Page 1;") === 0 }, 2000, editor.title)
                verify(!editor.keysHeld)
                verify(!drawn(block), "the old keys drawn under the new port")
            } finally {
                editor.keysWaitMs = 500
                scene.rebuild(193, 1, 1, 16, 1)
            }
            tryVerify(function () { return drawn(grid.blockAt(0, true, 0)) }, 2000, "the scene's keys drawn again")
        }
        // Whether an item is drawn: in the window, shown and opaque with
        // every ancestor.
        function drawn(item) {
            if (!item || !item.Window.window)
                return false
            for (let i = item; i; i = i.parent)
                if (!i.visible || i.opacity === 0)
                    return false
            return true
        }
        function receivePortFour(afterFirstAnswer, afterPages, withKeys, portIndex) {
            const port = '{"messageType":3,"responseId":100,"pendingPortChangeCount":0,"port":{"portIndex":'
                       + (portIndex === undefined ? 3 : portIndex) + ',%1'
                       + '"keyPanelInfo":[{"keypanelIndex":0,"setupPageIndex":0,"configuredKeypanelType":193,"configuredUsage":1}]}}'
            verify(scene.receiveAnswer(port.arg("")))
            wait(20)
            if (afterFirstAnswer)
                afterFirstAnswer()
            verify(scene.receiveAnswer(port.arg('"pageCount":2,')))
            wait(20)
            if (afterPages)
                afterPages()
            if (withKeys === false)
                return
            // Each key with a listen level and four talk levels, as the
            // scene's port has them.
            const level = function (index) {
                return '{"levelIndex":' + index + ',"matrixIndex":0,"resourceType":0,"resourceIndex":' + (20 + index) + '}'
            }
            let keys = []
            for (let k = 0; k < 16; ++k)
                keys.push('{"keyIndex":' + k + ',"label":"K' + (k + 1) + '","rxAssignments":[' + level(0) + '],"txAssignments":['
                          + [0, 1, 2, 3].map(level).join(",") + ']}')
            verify(scene.receiveAnswer('{"messageType":7,"portIndex":3,"setupPageIndex":0,"responseId":100,"key":['
                                       + keys.join(",") + ']}'))
            wait(20)
        }

        function test_paste_from_the_tool_bar() {
            findChild(editor, "pasteButton").clicked()
            compare(scene.calls(), ["pasteCopiedResource(-1, \"\", \"\", 100)", "clearSelectedKeyBlocks(100)"])
        }
    }
}
