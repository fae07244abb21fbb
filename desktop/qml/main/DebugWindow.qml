import QtQuick
import App.Colors 1.0
import App.Style 1.0
import "../controls"

// The debug dock's content: an empty panel and three buttons acting on the dock.
Rectangle {
    id: root
    objectName: "debugWindow"
    color: Colors.background
    // The dock this panel lies in (its loader's parent chain).
    function dock() {
        let item = parent
        while (item && item.uniqueName === undefined)
            item = item.parent
        return item
    }
    Row {
        anchors { left: parent.left; top: parent.top; margins: 8 }
        spacing: 8
        ActionButton { text: qsTr("Click Float"); width: 110; height: 26; onClicked: { const d = root.dock(); if (d) d.isFloating = true } }
        ActionButton {
            text: qsTr("Toggle Maximized"); width: 130; height: 26
            onClicked: { const d = root.dock(); if (d) { d.isFloating = true; d.toggleMaximized() } }
        }
        ActionButton { text: qsTr("Click Close"); width: 110; height: 26; onClicked: { const d = root.dock(); if (d) d.close() } }
    }
}
