import QtQuick
import QtQuick.Controls
import QtTest
import App.Docking 1.0
import "qrc:/qml/main"

// A dock whose content arrives late takes the keyboard only where the user
// has not put it elsewhere meanwhile: in the dock, or in a popup opened over
// it, but not in the rest of the window.
Item {
    width: 400; height: 300
    DockingArea { id: area; uniqueName: "Focus-1"; width: 400; height: 240 }
    EditorDock { id: dock; uniqueName: "Late content" }
    TextInput { id: outside; y: 250; width: 100; height: 20 }
    Popup { id: popup; TextInput { id: inPopup; width: 100; height: 20 } }

    TestCase {
        name: "EditorDockFocus"
        when: windowShown

        function initTestCase() { area.addDockWidget(dock, DockLocation.Left) }

        function test_the_keyboard_in_a_popup_is_taken_elsewhere_not() {
            verify(dock.Window.window !== null, "the dock is in the window")
            outside.forceActiveFocus()
            tryVerify(function () { return outside.activeFocus })
            verify(!dock.focusIsTaken(), "focus in the window outside the dock")
            popup.open()
            inPopup.forceActiveFocus()
            tryVerify(function () { return inPopup.activeFocus })
            verify(dock.focusIsTaken(), "focus in a popup")
            popup.close()
        }
    }
}
