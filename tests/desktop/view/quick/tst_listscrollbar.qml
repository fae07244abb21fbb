import QtQuick
import QtQuick.Controls
import QtTest
import "qrc:/qml/controls"

// A list's bar shows while the rows overflow the list and goes at once when
// they no longer do: no fade is left running for the window to draw.
Item {
    id: top
    width: 200; height: 100

    ListModel { id: rows }
    ListView {
        id: list
        anchors.fill: parent
        currentIndex: -1
        model: rows
        delegate: Text { required property int index; height: 20; text: "row " + index }
        ScrollBar.vertical: ListScrollBar { id: bar }
    }
    SignalSpy { id: frames; target: top.Window.window; signalName: "frameSwapped" }

    TestCase {
        name: "ListScrollBar"
        when: windowShown

        function fill(count) {
            rows.clear()
            for (let i = 0; i < count; ++i)
                rows.append({})
        }

        function test_shown_while_the_rows_overflow_and_gone_at_once_after() {
            fill(30)
            tryVerify(function () { return bar.visible })
            compare(bar.contentItem.opacity, 0.75)
            verify(bar.size < 1)

            rows.clear()
            // The list lays its rows out before the bar learns they fit.
            tryVerify(function () { return !bar.visible })
            compare(bar.contentItem.opacity, 0, "no fade out")
            // The frame of the emptied list, then none: nothing is animating.
            frames.clear()
            top.Window.window.update()
            tryVerify(function () { return frames.count > 0 })
            frames.clear()
            wait(800)
            compare(frames.count, 0, "frames drawn after the list emptied")
        }
    }
}
