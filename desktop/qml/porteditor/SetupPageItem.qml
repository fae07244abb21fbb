import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// A page in the pool of inactive pages (or in the device view's page window).
Rectangle {
    id: root
    property string pageName: ""
    property var setupPageModel: null
    property bool isDeviceView: false
    property var pageMenu: null
    readonly property int pageIndex: setupPageModel ? setupPageModel.setupPageIndex : -1
    signal pageRequest(int pageIndex)

    width: 380
    height: 125
    radius: 6
    color: Style.setupPage.inactiveBackground
    border.width: 1
    border.color: area.containsMouse && !isDeviceView ? Style.hoverColor : Style.panelView.borderColor

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        enabled: !root.isDeviceView
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: function (mouse) { if (mouse.button === Qt.RightButton && root.pageMenu) root.pageMenu.openFor(root.pageIndex, root) }
        onDoubleClicked: function (mouse) { if (mouse.button === Qt.LeftButton && root.pageIndex >= 0 && root.pageIndex <= 14) root.pageRequest(root.pageIndex) }
    }
    Rectangle {
        width: parent.width; height: 26; radius: 6
        color: Style.setupPage.inactivePageBackground
        Text { x: 10; anchors.verticalCenter: parent.verticalCenter; textFormat: Text.PlainText; text: root.pageName; font: Fonts.defaultBold; color: Style.textColor.highlighted }
        HamburgerButton {
            visible: !root.isDeviceView
            anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
            onClick: if (root.pageMenu) root.pageMenu.openFor(root.pageIndex, root)
        }
    }
    Item {
        id: preview
        x: 6; y: 30
        width: parent.width - 12; height: parent.height - 34
        SimpleKeypanel {
            anchors.fill: parent
            keyModel: root.setupPageModel ? root.setupPageModel.keyPanelKeys : null
            hasChanges: !!root.setupPageModel && root.setupPageModel.pendingChangesCount > 0
            assignedKeypanelIndex: root.setupPageModel ? root.setupPageModel.assignedKeypanelIndex : -1
        }
        DragHandler {
            id: previewDrag
            target: null
            enabled: !root.isDeviceView
            onActiveChanged: active ? pageDrag.begin(preview, centroid.position, preview) : pageDrag.end()
            onCentroidChanged: if (active) pageDrag.moveTo(preview, centroid.position)
        }
        PointerDrag {
            id: pageDrag
            keys: ["text/plain"]
            text: "UnassignedSetupPageResource," + root.pageIndex
            proposedAction: Qt.CopyAction
            supportedActions: Qt.CopyAction
        }
    }
    ZorvanToolTip { visible: area.containsMouse; contentText: qsTr("Drag & Drop this page to an active device.") }
}
