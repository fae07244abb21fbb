import QtQuick
import QtTest
import App.Component 1.0
import "qrc:/qml/controls"

Item {
    id: top
    width: 600; height: 400

    AssignableResourceSearchProxyModel {
        id: proxy
        sourceModel: resourceRows
        alphaFormat: 2
        searchQuery: field.text
        isCaseSensitive: searchOptions.isMatchCaseActive
    }
    SearchField { id: field; width: 400; searchModel: searchOptions }

    TestCase {
        name: "SearchField"
        when: windowShown

        function init() {
            field.text = ""
            searchOptions.isMatchCaseActive = false
        }

        function test_typing_reaches_the_proxy() {
            compare(proxy.rowCount(), 60)
            field.textInput.forceActiveFocus()
            keyClick("S"); keyClick("T"); keyClick("U")
            compare(field.text, "STU")
            compare(proxy.rowCount(), 10, "STUDIO rows only")
            keyClick(Qt.Key_Escape)
            compare(field.text, "")
            compare(proxy.rowCount(), 60)
        }

        function test_match_case_button_asks_the_action_and_filters() {
            field.textInput.forceActiveFocus()
            keyClick("C"); keyClick("A"); keyClick("M")
            compare(proxy.rowCount(), 10)
            field.text = "cam"
            compare(proxy.rowCount(), 10, "case ignored")
            const button = findChild(field, "matchCase")
            mouseClick(button)
            verify(searchOptions.isMatchCaseActive)
            verify(button.isOn)
            compare(button.state, "Mouseover", "hover wins over On")
            compare(proxy.rowCount(), 0, "case now counts")
        }

        function test_options_menu_opens_and_closes() {
            const menu = findChild(field, "optionsMenu")
            const button = findChild(field, "optionsButton")
            verify(!menu.visible)
            mouseClick(button)
            tryVerify(function () { return menu.visible })
            verify(!button.enabled, "disabled while open")
            keyClick(Qt.Key_Escape)
            tryVerify(function () { return !menu.visible })
            verify(button.enabled)
        }

        function test_context_menu_on_right_click() {
            const menu = findChild(field, "contextMenu")
            mouseClick(field.textInput, 10, 10, Qt.RightButton)
            tryVerify(function () { return menu.visible })
            mouseClick(top, 590, 390)
            tryVerify(function () { return !menu.visible })
        }
    }
}
