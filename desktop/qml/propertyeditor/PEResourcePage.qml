import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// An earlier page of a resource without tallies and port settings; kept for
// the panel's disabled branch, not shown.
Rectangle {
    id: root
    property var resourceModel: null
    property var imViewModel: null
    color: Style.propertyEditor.background
    Column {
        anchors.fill: parent
        PEResourceHeader {
            width: root.width
            resourceModel: root.resourceModel
            imViewModel: root.imViewModel
        }
        PEOptionContainer {
            width: root.width
            resourceModel: root.resourceModel
            remoteView: false
            tallyStates: null
            outsideTabTarget: root
        }
    }
}
