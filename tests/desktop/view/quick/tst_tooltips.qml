import QtQuick
import QtQuick.Controls
import QtTest
import "qrc:/qml/controls"

Item {
    id: top
    width: 600; height: 400

    Rectangle { id: first; x: 20; y: 20; width: 80; height: 24
        ZorvanToolTip { id: firstTip; delay: 0; contentText: "first" } }
    Rectangle { id: second; x: 200; y: 20; width: 80; height: 24
        ZorvanToolTip { id: secondTip; delay: 0; contentText: "second" } }
    MenuPopup {
        id: menu
        x: 20; y: 60
        ContextMenuItem { id: entry; text: "Entry"
            ZorvanToolTip { id: entryTip; delay: 0; contentText: "entry" } }
    }

    TestCase {
        name: "ToolTips"
        when: windowShown

        function cleanup() {
            firstTip.visible = false
            secondTip.visible = false
            entryTip.visible = false
            menu.close()
            tryVerify(function () { return !menu.visible })
        }

        function test_one_tool_tip_at_a_time() {
            firstTip.visible = true
            tryVerify(function () { return firstTip.opened })
            secondTip.visible = true
            tryVerify(function () { return secondTip.opened })
            verify(!firstTip.visible, "the first tool tip stays over the second")
        }

        function test_a_menu_closes_a_tool_tip_and_keeps_others_away() {
            firstTip.visible = true
            tryVerify(function () { return firstTip.opened })
            menu.open()
            tryVerify(function () { return menu.opened })
            verify(!firstTip.visible)
            // Asked again while the menu is open, it stays away.
            secondTip.visible = true
            wait(50)
            verify(!secondTip.visible)
            // A tool tip of the menu's own entry shows.
            entryTip.visible = true
            tryVerify(function () { return entryTip.opened })
            // Once the menu has closed tool tips show again.
            menu.close()
            tryVerify(function () { return !menu.visible })
            secondTip.visible = false
            secondTip.visible = true
            tryVerify(function () { return secondTip.opened })
        }
    }
}
