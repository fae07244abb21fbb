import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// The keypanels of a port with the page each carries, and the pool of
// inactive pages; pages move by drop-down or drag and drop.
Rectangle {
    id: root
    property var portModel: null
    readonly property int portIndex: portModel ? portModel.portIndex : 0
    signal closeButtonClicked()
    signal setupPageRequest(int pageIndex, int portIndex)

    implicitHeight: content.implicitHeight
    height: implicitHeight
    color: Style.windowBackgroundColor

    Column {
        id: content
        width: parent.width
        spacing: 10
        SetupPageToolbar {
            width: parent.width
            port: root.portModel
            onToolbarCloseButtonClicked: root.closeButtonClicked()
        }
        Text { x: 12; text: qsTr("Reported devices with active pages"); font: Fonts.title; color: Style.textColor.lessImportant }
        Flow {
            x: 12
            width: parent.width - 24
            spacing: 10
            Repeater {
                model: root.portModel ? root.portModel.keyPanels : null
                delegate: KeypanelPageCtrl {
                    required property var modelData
                    objectName: "keypanelPageCtrl"
                    // A keypanel without a device and without a page is left out.
                    visible: !(modelData && modelData.effectiveKeyPanel && modelData.effectiveKeyPanel.panelType === 1
                               && (!modelData.setupPage || modelData.setupPage.setupPageIndex === -1))
                    kpModel: modelData
                    allKpModels: root.portModel ? root.portModel.keyPanels : null
                    setupPages: root.portModel ? root.portModel.setupPages : null
                    portIndex: root.portIndex
                    pageCount: root.portModel ? root.portModel.pageCount : 0
                    pageMenu: pageMenuPopup
                    onPageRequest: function (pageIndex) { root.setupPageRequest(pageIndex, root.portIndex) }
                }
            }
        }
        Text { x: 12; text: qsTr("Inactive pages"); font: Fonts.title; color: Style.textColor.lessImportant }
        Rectangle {
            id: pool
            objectName: "inactivePool"
            x: 12
            width: parent.width - 24
            height: Math.max(316, poolFlow.implicitHeight + 20)
            radius: 6
            color: Style.setupPage.inactiveBackground
            border.width: poolDrop.containsDrag ? 1 : 0
            border.color: Style.enabledColor
            Flow {
                id: poolFlow
                x: 10; y: 10
                width: parent.width - 20
                spacing: 10
                Repeater {
                    model: root.portModel ? root.portModel.setupPages : null
                    delegate: SetupPageItem {
                        required property var modelData
                        objectName: "setupPageItem"
                        visible: !!modelData && modelData.assignedKeypanelIndex === -1
                        width: visible ? 380 : 0
                        height: visible ? 125 : 0
                        setupPageModel: modelData
                        pageName: qsTr("Page") + " " + (modelData ? modelData.setupPageIndex + 1 : "")
                        pageMenu: pageMenuPopup
                        onPageRequest: function (pageIndex) { root.setupPageRequest(pageIndex, root.portIndex) }
                    }
                }
            }
            DropArea {
                id: poolDrop
                anchors.fill: parent
                keys: ["text/plain"]
                onEntered: function (drag) { drag.accepted = String(drag.source.text).split(",")[0] === "AssignedSetupPageResource" }
                onDropped: function (drop) {
                    const parts = String(drop.source.text).split(",")
                    if (parts[0] !== "AssignedSetupPageResource" || parts.length < 3)
                        return
                    drop.accept()
                    portEditorActions.changeSetupPageAssignment(parseInt(parts[2]), -1, root.portIndex)
                }
            }
        }
        Item { width: 1; height: 10 }
    }

    // The page menu, opened by a keypanel or a pool page for its page.
    MenuPopup {
        id: pageMenuPopup
        objectName: "pageMenu"
        width: 140
        property int pageIndex: -1
        readonly property bool isMacPlatform: !!window.isMac
        function openFor(index, item) { pageIndex = index; popup(item) }
        ContextMenuItem { text: qsTr("Open"); enabled: pageMenuPopup.pageIndex >= 0 && pageMenuPopup.pageIndex <= 14; onTriggered: root.setupPageRequest(pageMenuPopup.pageIndex, root.portIndex) }
        ContextMenuItem { text: qsTr("Copy"); enabled: false; shortcutText: pageMenuPopup.isMacPlatform ? "\u2318C" : qsTr("Ctrl+C") }
        ContextMenuItem { text: qsTr("Paste"); enabled: false; shortcutText: pageMenuPopup.isMacPlatform ? "\u2318V" : qsTr("Ctrl+V") }
    }
}
