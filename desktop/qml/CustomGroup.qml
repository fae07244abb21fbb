import QtQuick
import App.Colors 1.0

// Frame of a dock group: the title bar and, with more than one dock, the tab
// bar (both from the view factory), over the area the current dock fills.
Rectangle {
    id: frame
    property QtObject group
    property alias contentArea: content
    color: Colors.background
    border.color: "#000000"

    function markChanged() {
        workspaceActions.setWorkspaceChanged(true)
    }

    Connections {
        target: frame.group
        function onDragStarted() { frame.markChanged() }
        function onDragEnded() { frame.markChanged() }
    }

    Loader {
        id: titleBarLoader
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 1 }
        source: frame.group ? frame.group.titleBarDocument : ""
        onLoaded: item.group = frame.group
    }
    Loader {
        id: tabBarLoader
        anchors { left: parent.left; right: parent.right; top: titleBarLoader.bottom; leftMargin: 1; rightMargin: 1 }
        active: frame.group !== null && frame.group.count > 1
        source: frame.group ? frame.group.tabBarDocument : ""
        onLoaded: item.group = frame.group
    }
    Item {
        id: content
        anchors {
            left: parent.left; right: parent.right; bottom: parent.bottom
            top: tabBarLoader.active ? tabBarLoader.bottom : titleBarLoader.bottom
            margins: 1
        }
    }
}
