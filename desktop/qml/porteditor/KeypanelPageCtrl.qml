import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import SetupPageAdapter 1.0
import "../controls"
import "qrc:/qml/scripts/utility.js" as Utility

// One keypanel in the setup page manager: its type, key range, page choice
// and a preview of its page that can be dragged and dropped on.
Rectangle {
    id: root
    property var kpModel: null
    property var allKpModels: null
    property var setupPages: null
    property int portIndex: 0
    property int pageCount: 0
    property bool isMainPanel: !!kpModel && kpModel.keyPanelIndex === 0
    property bool mouseInDropArea: false
    property bool pageToolTipShown: false
    property bool pageSelectionHovered: false
    property bool isChanged: !!kpModel && kpModel.changedSetupPage
    property var pageMenu: null
    readonly property int keyPanelIndex: kpModel ? kpModel.keyPanelIndex : -1
    readonly property var page: kpModel ? kpModel.setupPage : null
    readonly property int pageIndex: page ? page.setupPageIndex : -1
    readonly property int panelType: kpModel && kpModel.effectiveKeyPanel ? kpModel.effectiveKeyPanel.panelType : 0
    readonly property bool hasNoPage: !isMainPanel
    readonly property bool draggable: !isMainPanel && pageIndex >= 0 && pageIndex <= 14
    signal pageRequest(int pageIndex)
    signal assignedSetupPageChanged(int keypanelIndex, int setupPageIndex)

    width: 380
    height: 180
    radius: 6
    color: Style.setupPage.activeBackground
    border.width: 1
    border.color: mouseInDropArea ? Style.enabledColor : (hover.containsMouse ? Style.hoverColor : Style.panelView.borderColor)

    QSetupPage { id: adapter }

    MouseArea {
        id: hover
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: function (mouse) {
            root.forceActiveFocus()
            if (mouse.button === Qt.RightButton && root.pageMenu) root.pageMenu.openFor(root.pageIndex, root)
        }
        onDoubleClicked: function (mouse) { if (mouse.button === Qt.LeftButton && root.pageIndex >= 0 && root.pageIndex <= 14) root.pageRequest(root.pageIndex) }
    }
    Row {
        x: 10; y: 8
        spacing: 8
        Text { text: root.kpModel && root.kpModel.effectiveKeyPanel ? root.kpModel.effectiveKeyPanel.typeAsString : ""; textFormat: Text.PlainText; font: Fonts.defaultBold; color: Style.textColor.highlighted }
        Text { textFormat: Text.PlainText; text: qsTr("KEYS") + " " + Utility.getKeyNumberRangeAsString(root.keyPanelIndex); font: Fonts.extraSmallUppercase; color: Style.textColor.description }
    }
    HamburgerButton {
        anchors { right: parent.right; top: parent.top; margins: 6 }
        onClick: if (root.pageMenu) root.pageMenu.openFor(root.pageIndex, root)
    }
    ZorvanComboBox {
        id: pageBox
        objectName: "pageComboBox"
        x: 10; y: 32
        width: 140
        popupWidth: 300
        changed: root.isChanged
        model: {
            const entries = []
            if (root.hasNoPage) entries.push(qsTr("No Page"))
            for (let i = 0; i < root.pageCount; ++i) entries.push(qsTr("Page") + " " + (i + 1))
            return entries
        }
        currentIndex: root.pageIndex + (root.hasNoPage ? 1 : 0)
        onActivated: function (index) { portEditorActions.changeSetupPageAssignment(root.keyPanelIndex, index - (root.hasNoPage ? 1 : 0), root.portIndex) }
        delegate: SetupPageComboBoxDelegate {
            required property int index
            width: 300
            hasNoPage: root.hasNoPage
            entryText: pageBox.model[index]
            isCurrent: index === pageBox.currentIndex
            mainKpSetupPageIndex: adapter.getMainKeypanelSetupPageIndex(root.allKpModels)
            currentKpIndex: root.keyPanelIndex
            currentKpType: root.panelType
            setupPages: root.setupPages
            keyPanels: root.allKpModels
            highlighted: pageBox.highlightedIndex === index
        }
        HoverHandler { id: boxHover; onHoveredChanged: root.pageSelectionHovered = hovered }
        ZorvanToolTip { visible: boxHover.hovered; contentText: qsTr("Select a setup page for this device.") }
    }
    Item {
        id: preview
        objectName: "pagePreview"
        x: 10; y: 70
        width: parent.width - 20; height: 100
        SimpleKeypanel {
            anchors.fill: parent
            keyModel: root.page ? root.page.keyPanelKeys : null
            hasChanges: !!root.page && root.page.pendingChangesCount > 0
            assignedKeypanelIndex: root.keyPanelIndex
        }
        DragHandler {
            id: previewDrag
            target: null
            enabled: root.draggable
            onActiveChanged: active ? pageDrag.begin(preview, centroid.position, preview) : pageDrag.end()
            onCentroidChanged: if (active) pageDrag.moveTo(preview, centroid.position)
        }
        PointerDrag {
            id: pageDrag
            keys: ["text/plain"]
            text: "AssignedSetupPageResource," + root.pageIndex + "," + root.keyPanelIndex
            proposedAction: Qt.MoveAction
            supportedActions: Qt.MoveAction
        }
        DropArea {
            anchors.fill: parent
            keys: ["text/plain"]
            onEntered: function (drag) {
                const parts = String(drag.source.text).split(",")
                const ok = root.panelType !== 1 && (parts[0] === "AssignedSetupPageResource" || parts[0] === "UnassignedSetupPageResource")
                           && !(parts[0] === "AssignedSetupPageResource" && parseInt(parts[2]) === root.keyPanelIndex)
                drag.accepted = ok
                root.mouseInDropArea = ok
            }
            onExited: root.mouseInDropArea = false
            onDropped: function (drop) {
                root.mouseInDropArea = false
                const parts = String(drop.source.text).split(",")
                if (root.panelType === 1 || parts.length < 2)
                    return
                if (parts[0] === "AssignedSetupPageResource" && parseInt(parts[2]) === root.keyPanelIndex)
                    return
                if (parts[0] !== "AssignedSetupPageResource" && parts[0] !== "UnassignedSetupPageResource")
                    return
                drop.accept()
                const pageIndex = parseInt(parts[1])
                console.log("Setting Keypanel #", root.keyPanelIndex, " to Setup Page Index #", pageIndex)
                portEditorActions.changeSetupPageAssignment(root.keyPanelIndex, pageIndex, root.portIndex)
                root.assignedSetupPageChanged(root.keyPanelIndex, pageIndex)
            }
        }
    }
    ZorvanToolTip {
        visible: hover.containsMouse && !root.pageSelectionHovered
        contentText: root.isMainPanel ? qsTr("Drag & drop another page here to populate the main row of keys.")
                   : (root.pageIndex === -1 ? qsTr("Drag & drop another page here to assign it to this row of keys.")
                                            : qsTr("Drag & Drop this page to another active device or to the pool of inactive pages below."))
    }
}
