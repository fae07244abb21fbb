import QtQuick

// The copy symbol, two sheets one over the other, drawn as shapes: no font
// on a Debian desktop has a glyph for it.
Item {
    id: root
    property color color: "white"
    implicitWidth: 12
    implicitHeight: 12
    Rectangle {
        x: 0; y: 0; width: parent.width * 0.7; height: parent.height * 0.7
        color: "transparent"; border.width: 1; border.color: root.color; radius: 1
    }
    Rectangle {
        x: parent.width * 0.3; y: parent.height * 0.3; width: parent.width * 0.7; height: parent.height * 0.7
        color: "transparent"; border.width: 1; border.color: root.color; radius: 1
    }
}
