import QtQuick
import App.Colors 1.0

// Separator between dock groups; dragging resizes them.
Rectangle {
    id: bar
    property QtObject separator
    color: Colors.background

    function markChanged() {
        workspaceActions.setWorkspaceChanged(true)
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: bar.separator && bar.separator.isVertical ? Qt.SplitHCursor : Qt.SplitVCursor
        property real last
        function along(mouse) {
            const p = mapToItem(null, mouse.x, mouse.y)
            return bar.separator.isVertical ? p.x : p.y
        }
        onPressed: (mouse) => {
            last = along(mouse)
            bar.separator.pressed()
        }
        onPositionChanged: (mouse) => {
            const now = along(mouse)
            bar.separator.moveBy(now - last)
            last = now
            bar.markChanged()
        }
        onReleased: bar.separator.released()
        onDoubleClicked: {
            bar.separator.equalize()
            bar.markChanged()
        }
    }
}
