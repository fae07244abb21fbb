import QtQuick
import QtTest
import "qrc:/qml/porteditor"

// The editor's dock window and the main window's list of editors.
Item {
    id: top
    width: 600; height: 400
    QtObject {
        id: mainWindowStub
        property var globalKpEditors: []
        property bool kpsHidden: false
        property int lengthUpdates: 0
        function updateGlobalKpEditorLength() { lengthUpdates++ }
    }
    KPEditorKDDW { id: dock; editorNumber: 100; parentWindow: mainWindowStub; width: 500; height: 300 }

    TestCase {
        name: "KPEditorKDDW"
        when: windowShown

        function test_1_completion_hides_the_editors_until_one_opens() {
            verify(mainWindowStub.kpsHidden)
            compare(dock.uniqueName, "Keypanel Editor 100")
            compare(dock.title, "Keypanel Editor;100", "no view model while the dock is closed")
        }

        function test_2_closing_for_good_releases_the_port_once() {
            failOnWarning(/./)
            dock.joinGlobalList()
            compare(mainWindowStub.globalKpEditors.length, 1)
            scene.clearCalls()
            dock.closeForGood()
            dock.closeForGood()
            compare(scene.calls(), ["portViewWidgetClosure(100)"])
            compare(mainWindowStub.globalKpEditors.length, 0)
            verify(dock.deleted)
        }
    }
}
