import QtQuick

// Default separator between groups; dragging it resizes them.
Rectangle {
    id: bar
    property QtObject separator
    color: "#15181d"

    MouseArea {
        anchors.fill: parent
        cursorShape: bar.separator && bar.separator.isVertical ? Qt.SplitHCursor : Qt.SplitVCursor
        property real last
        onPressed: (mouse) => {
            const p = mapToItem(null, mouse.x, mouse.y)
            last = bar.separator.isVertical ? p.x : p.y
            bar.separator.pressed()
        }
        onPositionChanged: (mouse) => {
            const p = mapToItem(null, mouse.x, mouse.y)
            const now = bar.separator.isVertical ? p.x : p.y
            bar.separator.moveBy(now - last)
            last = now
        }
        onReleased: bar.separator.released()
    }
}
