import QtQuick
import EntityRowAdapter 1.0
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// The pages a device view row may show, two per line, with a bar that frees
// the row when it may lose its page.
Popup {
    id: root
    QEntityRow { id: rows }
    property var portModel: null
    property var keyPanels: null
    property var setupPages: null
    property int setupPageCount: setupPages ? setupPages.count : 0
    property var portViewModel: null
    property int setupPageIndex: -1
    property int deviceFormFactor: 1
    property int keyPanelIndex: -1
    property int mainKpSetupPageIndex: -1
    property bool activeIsExpansion: false
    readonly property bool showRemoveBar: deviceFormFactor < 4 && setupPageIndex !== -1 && (keyPanelIndex !== 0 || activeIsExpansion)
    // A page is offered unless it is the main keypanel's page shown elsewhere.
    function listed(page) {
        if (!page || page.setupPageIndex === -1)
            return false
        return deviceFormFactor === 4 || page.setupPageIndex !== mainKpSetupPageIndex || page.setupPageIndex === setupPageIndex
    }
    readonly property int listedCount: {
        let n = 0
        for (let i = 0; i < setupPageCount; ++i)
            if (listed(rows.at(setupPages, i)))
                ++n
        return n
    }
    signal changed(int setupPageIndex, int keyPanelIndex)

    width: setupPageCount > 8 ? 808 : 798
    height: Math.min(572, 143 * Math.ceil(listedCount / 2)) + (showRemoveBar ? 56 : 0)
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    background: Rectangle { color: Style.dialogBackgroundColor; border.color: Style.dialogs.borderColor; radius: 4 }
    contentItem: Column {
        Rectangle {
            objectName: "removeBar"
            visible: root.showRemoveBar
            width: parent.width; height: 56
            color: Style.panelView.removeSetupPageBackground
            RemoveSetupPageButton { anchors.centerIn: parent; onClicked: { root.changed(-1, root.keyPanelIndex); root.close() } }
        }
        Flickable {
            width: parent.width
            height: Math.min(572, 143 * Math.ceil(root.listedCount / 2))
            contentHeight: grid.height
            clip: true
            Grid {
                id: grid
                columns: 2
                spacing: 4
                Repeater {
                    model: root.setupPages
                    delegate: Rectangle {
                        required property var modelData
                        visible: root.listed(modelData)
                        width: visible ? 388 : 0
                        height: visible ? 129 : 0
                        color: "transparent"
                        border.width: 2
                        border.color: modelData && modelData.setupPageIndex === root.setupPageIndex ? Style.enabledColor
                                      : (pageArea.containsMouse ? Style.hoverColor : "transparent")
                        SetupPageItem {
                            x: 4; y: 2
                            isDeviceView: true
                            setupPageModel: modelData
                            pageName: qsTr("Page ") + (modelData ? modelData.setupPageIndex + 1 : "")
                        }
                        MouseArea { id: pageArea; anchors.fill: parent; hoverEnabled: true
                            onClicked: { root.changed(modelData.setupPageIndex, root.keyPanelIndex); root.close() } }
                    }
                }
            }
        }
    }
}
