import QtQuick

// Default group frame: title bar, tabs while it holds more than one dock,
// and the area its current dock fills.
Rectangle {
    id: frame
    property QtObject group
    property alias contentArea: content
    color: "#1f2329"
    border.color: "#000000"

    Loader {
        id: titleBarLoader
        anchors { left: parent.left; right: parent.right; top: parent.top }
        source: frame.group ? frame.group.titleBarDocument : ""
        onLoaded: item.group = frame.group
    }
    Loader {
        id: tabBarLoader
        anchors { left: parent.left; right: parent.right; top: titleBarLoader.bottom }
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
