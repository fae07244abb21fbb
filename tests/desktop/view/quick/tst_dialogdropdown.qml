import QtQuick
import QtTest
import "qrc:/qml/controls"

Item {
    id: top
    width: 600; height: 400

    ZorvanDialog {
        id: dialog
        title: "Dialog"
        dialogWidth: 300
        dialogHeight: 120
        onEscapePressed: close()
        innerContent: ZorvanComboBox {
            id: combo
            x: 20; y: 20
            width: 140
            model: ["4 characters", "6 characters", "8 characters"]
        }
    }
    SignalSpy { id: escapes; target: dialog; signalName: "escapePressed" }

    AdvancedSearchDialog {
        id: search
        titleText: "Search"
        listModel: resourceRows
    }

    TestCase {
        name: "DialogDropDown"
        when: windowShown

        // Escape closes the open list only; a second one closes the dialog.
        function test_escape_in_an_open_list_closes_only_the_list() {
            dialog.open()
            // Keys go to the window that has the keyboard: the dialog's own,
            // once the window system has activated it.
            tryVerify(function () { return dialog.opened && dialog.ownWindow.activeFocusItem !== null })
            mouseClick(combo)
            tryVerify(function () { return combo.popup.opened })
            keyClick(Qt.Key_Escape)
            tryVerify(function () { return !combo.popup.visible })
            verify(dialog.visible)
            compare(escapes.count, 0)
            combo.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            compare(escapes.count, 1)
            tryVerify(function () { return !dialog.visible })
        }
    
        // The choice never changes unseen: the box shows its focus mark
        // whenever it has the keyboard, Up and Down leave a closed list's
        // choice alone, and the list opens by Return, Space or Alt+Down,
        // where Down moves and Return takes.
        function test_keys_change_the_choice_only_in_the_open_list() {
            dialog.open()
            tryVerify(function () { return dialog.opened && dialog.ownWindow.activeFocusItem !== null })
            combo.currentIndex = 0
            const mark = findChild(combo, "focusMark")
            verify(mark)
            combo.focus = false
            verify(!mark.visible)
            mouseClick(combo)
            tryVerify(function () { return combo.popup.opened })
            keyClick(Qt.Key_Escape)
            tryVerify(function () { return !combo.popup.visible })
            verify(combo.activeFocus)
            verify(mark.visible, "focused by a click, the box is marked")
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_End)
            compare(combo.currentIndex, 0)
            verify(!combo.popup.visible)
            keyClick(Qt.Key_Return)
            tryVerify(function () { return combo.popup.opened })
            compare(combo.currentIndex, 0, "opening takes no item")
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryVerify(function () { return !combo.popup.visible })
            compare(combo.currentIndex, 1)
            keyClick(Qt.Key_Down, Qt.AltModifier)
            tryVerify(function () { return combo.popup.opened })
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Space)
            tryVerify(function () { return !combo.popup.visible })
            compare(combo.currentIndex, 2)
            verify(dialog.visible)
            dialog.close()
            tryVerify(function () { return !dialog.visible })
        }

        // In the advanced search, Escape in the open filter menu closes the menu only.
        function test_escape_in_the_search_dialogs_menu_closes_only_the_menu() {
            search.open()
            tryVerify(function () { return search.opened && search.ownWindow.activeFocusItem !== null })
            const button = findChild(search.contentItem, "filterButton")
            verify(button)
            mouseClick(button, button.width - 6, button.height / 2)
            const menu = findChild(search.contentItem, "filterMenu")
            tryVerify(function () { return menu.opened })
            keyClick(Qt.Key_Escape)
            tryVerify(function () { return !menu.visible })
            wait(50)
            verify(search.visible)
            search.close()
        }
    }
}
