import QtQuick
import QtTest
import App.Docking 1.0
import "../../../../desktop/qml/main"

// An editor dock loads its content on first opening, at once or over several
// frames; the content takes the focus when it arrives, only if the dock is
// still open then.
Item {
    id: root
    width: 600
    height: 400

    DockingArea { id: area; uniqueName: "EditorDockArea"; anchors.fill: parent }
    Component {
        id: dockComponent
        EditorDock { contentSource: Qt.resolvedUrl("editordock/Content.qml") }
    }

    TestCase {
        name: "EditorDock"
        when: windowShown

        function init() { failOnWarning(/.*/) }

        function test_contentArrives_data() {
            return [
                // Focus at once follows the dock's own placement, checked elsewhere.
                { tag: "at once", asynchronous: false, closeAtOnce: false, focused: undefined },
                { tag: "over frames", asynchronous: true, closeAtOnce: false, focused: true },
                { tag: "over frames, closed before it arrives", asynchronous: true, closeAtOnce: true, focused: false },
            ]
        }
        function test_contentArrives(data) {
            const dock = createTemporaryObject(dockComponent, root,
                                               { uniqueName: "Editor " + data.tag, asynchronousContent: data.asynchronous })
            verify(dock)
            const opened = createTemporaryObject(signalSpyComponent, root, { target: dock, signalName: "opened" })
            dock.open()
            compare(opened.count, 1)
            if (!data.asynchronous)
                verify(dock.content !== null, "content in place when opened() is reported")
            if (data.closeAtOnce)
                dock.close()
            tryVerify(function () { return dock.content !== null })
            if (data.focused !== undefined)
                compare(dock.content.activeFocus, data.focused)
        }
    }
    Component { id: signalSpyComponent; SignalSpy {} }
}
