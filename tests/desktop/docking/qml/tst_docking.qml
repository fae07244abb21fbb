import QtQuick
import QtTest
import App.Docking 1.0

// What a user does with the docks: places them, switches and closes tabs,
// floats and docks back with the title bar buttons, re-opens closed docks.
Item {
    id: root
    width: 900
    height: 600

    DockingArea { id: area; uniqueName: "QuickArea"; anchors.fill: parent }
    DockWidget { id: left; uniqueName: "Left"; title: "Left"; Rectangle { anchors.fill: parent; color: "#7a4a4a" } }
    DockWidget {
        id: right
        uniqueName: "Right"
        title: "Right"
        Rectangle {
            anchors.fill: parent
            color: "#4a7a4a"
            TextInput { id: rightInput; objectName: "rightInput"; anchors.fill: parent; text: "edit" }
        }
    }
    DockWidget { id: third; uniqueName: "Third"; title: "Third"; Rectangle { anchors.fill: parent; color: "#4a4a7a" } }

    LayoutSaver { id: saver }
    Component {
        id: editorComponent
        DockWidget { Rectangle { anchors.fill: parent; color: "#4a6078" } }
    }

    function find(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = find(item.children[i], name)
            if (found)
                return found
        }
        return null
    }
    function groupOf(dock) { return dock.group }
    function button(dock, name) { return find(dock.group, name) }

    TestCase {
        name: "Docking"
        when: windowShown

        function init() {
            failOnWarning(/.*/)
            area.addDockWidget(left, DockLocation.Left)
            area.addDockWidget(right, DockLocation.Right, left, Qt.size(300, 0))
            right.addDockWidgetAsTab(third)
            area.forceLayout()
        }
        function cleanup() {
            left.close(); right.close(); third.close()
            wait(0)
        }

        function test_placementAndTabs() {
            compare(area.dockNames(), ["Left", "Right", "Third"])
            verify(third.isTabbed && third.isCurrentTab)
            verify(third.visible && !right.visible)
            const tab = find(third.group, "tab_Right")
            verify(tab !== null, "tab of Right")
            mouseClick(tab)
            verify(right.isCurrentTab)
            verify(right.visible && !third.visible)
            fuzzyCompare(right.group.width, 300, 4)
            verify(left.group.x + left.group.width < right.group.x)
        }

        function test_focusFollowsTheDock() {
            mouseClick(find(third.group, "tab_Right"))
            rightInput.forceActiveFocus()
            verify(right.isFocused)
            verify(!left.isFocused)
        }

        function test_floatAndDockBackWithTheTitleBar() {
            mouseClick(button(third, "floatButton"))
            verify(third.isFloating)
            verify(!right.isTabbed)
            compare(area.dockNames(), ["Left", "Right"])
            // The floating window's own title bar docks it back as a tab.
            mouseClick(button(third, "floatButton"))
            verify(!third.isFloating)
            verify(third.group === right.group)

            mouseClick(button(left, "floatButton"))
            verify(left.isFloating)
            area.forceLayout()
            fuzzyCompare(right.group.width, 900, 1)
            mouseClick(button(left, "floatButton"))
            area.forceLayout()
            verify(!left.isFloating)
            verify(left.group.x + left.group.width < right.group.x)
        }

        function test_dragAFloatingWindowOntoTheArea() {
            mouseClick(button(third, "floatButton"))
            verify(third.isFloating)
            const bar = find(third.group, "titleBar")
            const start = bar.mapToGlobal(10, 10)
            const target = left.group.mapToGlobal(left.group.width / 2, left.group.height / 2)
            // The window follows the pointer; the release lands over Left's middle.
            mousePress(bar, 10, 10)
            mouseMove(bar, 10 + target.x - start.x, 10 + target.y - start.y)
            mouseRelease(bar, 10, 10)
            verify(!third.isFloating)
            verify(third.group === left.group)
            verify(third.isCurrentTab)
        }

        function test_dragATitleBarOutOfTheArea() {
            const bar = find(left.group, "titleBar")
            mousePress(bar, 20, 10)
            mouseMove(bar, 60, 80)
            verify(left.isFloating)
            mouseRelease(bar, 60, 80)
            // Its window opens under the pointer.
            const pointer = bar.mapToGlobal(60, 80)
            const window = left.group.Window.window
            fuzzyCompare(window.x, pointer.x - 40, 1)
            fuzzyCompare(window.y, pointer.y - 15, 1)
            area.forceLayout()
            fuzzyCompare(right.group.width, 900, 1)

            // From a group of tabs only the current one leaves, however far the drag goes.
            const tabs = find(third.group, "titleBar")
            mousePress(tabs, 20, 10)
            mouseMove(tabs, 60, 80)
            mouseMove(tabs, 120, 160)
            mouseRelease(tabs, 120, 160)
            verify(third.isFloating)
            verify(right.isOpen && !right.isFloating)
        }

        function test_maximiseAndRestore() {
            mouseClick(button(third, "maximizeButton"))
            verify(third.isFloating)
            verify(third.isMaximized)
            // Restored, it is back where it was: a tab of Right.
            mouseClick(button(third, "maximizeButton"))
            verify(!third.isMaximized)
            verify(!third.isFloating)
            verify(third.group === right.group)
            // A floating one maximised and restored floats on.
            mouseClick(button(left, "floatButton"))
            mouseClick(button(left, "maximizeButton"))
            verify(left.isMaximized)
            mouseClick(button(left, "maximizeButton"))
            verify(left.isFloating && !left.isMaximized)
            mouseClick(button(left, "floatButton"))
            verify(!left.isFloating)
            mouseClick(button(third, "maximizeButton"))
            mouseClick(button(third, "floatButton"))   // shows "minimise": docks back
            verify(!third.isFloating && !third.isMaximized)
        }

        function test_closeAndReopen() {
            mouseClick(button(third, "closeButton"))
            verify(!third.isOpen)
            verify(!right.isTabbed)
            third.open()
            verify(third.group === right.group)

            // A tab's own close button closes that tab only.
            mouseClick(find(find(third.group, "tab_Right"), "tabClose"))
            verify(!right.isOpen)
            verify(third.isOpen)
            right.open()
            verify(right.group === third.group)

            mouseClick(button(left, "closeButton"))
            verify(!left.isOpen)
            area.forceLayout()
            fuzzyCompare(third.group.width, 900, 1)
            left.show()
            area.forceLayout()
            verify(left.group.x < third.group.x)
        }

        function test_separatorDrag() {
            area.forceLayout()
            const before = left.group.width
            let separator = null
            for (let i = 0; i < area.children.length; ++i) {
                if (area.children[i].separator)
                    separator = area.children[i]
            }
            verify(separator !== null)
            // Moved in the area's coordinates, as a real pointer moves.
            const x = separator.x + 2
            mousePress(area, x, 100)
            mouseMove(area, x - 60, 100)
            mouseMove(area, x - 120, 100)
            mouseRelease(area, x - 120, 100)
            area.forceLayout()
            fuzzyCompare(left.group.width, before - 120, 2)
        }

        function test_restoreMakesDocksThroughTheQmlFactory() {
            const editor = editorComponent.createObject(root, { uniqueName: "Keypanel Editor 100", title: "Keypanel Editor 100" })
            left.addDockWidgetAsTab(editor)
            const saved = saver.serialize()
            DockRegistry.deleteDockWidget(editor)
            verify(DockRegistry.dockByName("Keypanel Editor 100") === null)

            let asked = []
            let restoring = false
            DockRegistry.dockWidgetFactory = function(name) {
                asked.push(name)
                restoring = DockRegistry.isRestoring && saver.restoreInProgress
                return editorComponent.createObject(root, { uniqueName: name, title: name })
            }
            verify(saver.restore(saved))
            DockRegistry.dockWidgetFactory = undefined
            compare(asked, ["Keypanel Editor 100"])
            verify(restoring)
            verify(!saver.restoreInProgress)
            const made = DockRegistry.dockByName("Keypanel Editor 100")
            verify(made !== null && made.isOpen)
            verify(made.group === left.group)
            compare(area.dockNames(), ["Left", "Keypanel Editor 100", "Right", "Third"])
            DockRegistry.deleteDockWidget(made)
        }
    }
}
