import QtQuick
import QtQuick.Window

// Default floating window: one group inside a thin frame.
Window {
    id: window
    property QtObject floatingWindow
    property alias contentArea: content
    title: floatingWindow ? floatingWindow.title : ""
    color: "#000000"

    Item {
        id: content
        anchors.fill: parent
        anchors.margins: 4
    }
}
