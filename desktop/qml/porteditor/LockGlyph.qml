import QtQuick

// A padlock drawn from two shapes: the shackle stands open while not closed.
Item {
    id: root
    property bool closed: false
    property color color: "white"
    width: 12
    height: 14
    Rectangle {
        x: root.closed ? 2 : 5; y: 0
        width: 8; height: 9
        radius: 4
        color: "transparent"
        border.width: 2
        border.color: root.color
    }
    Rectangle { x: 0; y: 6; width: 12; height: 8; radius: 1; color: root.color }
}
