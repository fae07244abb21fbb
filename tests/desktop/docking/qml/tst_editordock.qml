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
    // Where the user puts the keyboard while contents are still to come.
    Item { id: elsewhere; objectName: "elsewhere"; width: 10; height: 10 }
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

        // The start layout's docks hold their contents back until the
        // window's first frame, then make them: the last dock to ask for the
        // keyboard gets it, whichever content comes first, and none takes it
        // from where the user put it meanwhile.
        function test_deferredContent_data() {
            return [
                { tag: "last asked", userFocus: false },
                { tag: "user focused elsewhere", userFocus: true },
            ]
        }
        function test_deferredContent(data) {
            const first = createTemporaryObject(dockComponent, root, { uniqueName: "Early " + data.tag, contentDeferred: true })
            const last = createTemporaryObject(dockComponent, root, { uniqueName: "Late " + data.tag, contentDeferred: true })
            verify(first && last)
            area.addDockWidget(first, DockLocation.Left)
            area.addDockWidget(last, DockLocation.Right)
            verify(first.isOpen && last.isOpen)
            wait(50)
            verify(first.content === null && last.content === null, "no content while deferred")
            if (data.userFocus)
                elsewhere.forceActiveFocus()
            // The later dock's content is let go first, so it may well arrive first.
            last.contentDeferred = false
            first.contentDeferred = false
            tryVerify(function () { return first.content !== null && last.content !== null })
            wait(20)
            compare(last.content.activeFocus, !data.userFocus)
            compare(first.content.activeFocus, false)
            compare(elsewhere.activeFocus, data.userFocus)
            first.close()
            last.close()
        }
    }
    Component { id: signalSpyComponent; SignalSpy {} }
}
