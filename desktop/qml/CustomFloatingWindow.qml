import QtQuick
import QtQuick.Window
import App.Colors 1.0

// A floating dock window: its group fills it inside a 4-pixel frame.
Window {
    id: window
    property QtObject floatingWindow
    property alias contentArea: content
    title: floatingWindow ? floatingWindow.title.split(";")[0] : ""
    color: "#000000"

    function markChanged() {
        workspaceActions.setWorkspaceChanged(true)
    }

    Component.onCompleted: markChanged()
    onWidthChanged: markChanged()
    onHeightChanged: markChanged()

    Item {
        id: content
        anchors.fill: parent
        anchors.margins: 4
    }
}
