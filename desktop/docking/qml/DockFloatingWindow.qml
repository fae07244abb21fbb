import QtQuick
import QtQuick.Window

// Default floating window: one group inside a thin frame.
Window {
    id: window
    property QtObject floatingWindow
    property alias contentArea: content
    title: floatingWindow ? floatingWindow.title : ""
    color: "#000000"

    // Its border, outside the group: pressed, the window system resizes the
    // window from that edge (or corner), as it would from a frame of its own.
    MouseArea {
        id: border
        anchors.fill: parent
        hoverEnabled: true
        property int edges: 0
        readonly property int corner: 16
        function edgesAt(x, y) {
            let found = 0
            if (x < corner)
                found |= Qt.LeftEdge
            else if (x >= width - corner)
                found |= Qt.RightEdge
            if (y < corner)
                found |= Qt.TopEdge
            else if (y >= height - corner)
                found |= Qt.BottomEdge
            return found
        }
        cursorShape: {
            const horizontal = edges & (Qt.LeftEdge | Qt.RightEdge)
            const vertical = edges & (Qt.TopEdge | Qt.BottomEdge)
            if (horizontal && vertical)
                return (edges === (Qt.LeftEdge | Qt.TopEdge) || edges === (Qt.RightEdge | Qt.BottomEdge))
                    ? Qt.SizeFDiagCursor : Qt.SizeBDiagCursor
            return horizontal ? Qt.SizeHorCursor : (vertical ? Qt.SizeVerCursor : Qt.ArrowCursor)
        }
        onPositionChanged: (mouse) => { edges = edgesAt(mouse.x, mouse.y) }
        onPressed: (mouse) => window.floatingWindow.startResize(edgesAt(mouse.x, mouse.y))
    }

    Item {
        id: content
        anchors.fill: parent
        anchors.margins: 4
    }
}
