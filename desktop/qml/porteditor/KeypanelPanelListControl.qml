import QtQuick
import EntityRowAdapter 1.0
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import SetupPageAdapter 1.0
import "../controls"

// The device view's keypanels side by side; those that do not fit are listed
// in an overflow popup behind a "+n EXP" button.
Item {
    id: root
    QEntityRow { id: rows }
    property var keyPanelList: null
    property int selectedIndex: -1
    property int maxWidth: 606
    property int portChangeCount: 0
    property int portIndex: 0
    property int displayMode: 0
    readonly property int itemCount: keyPanelList ? keyPanelList.count : 0
    readonly property bool showOverflowButton: itemCount * 134 > maxWidth
    // Items shown while (position + 1) x 134 px fits beside the overflow button.
    readonly property int visibleCount: showOverflowButton ? Math.max(0, Math.floor((maxWidth - 63) / 134)) : itemCount
    readonly property int overFlowChangeCount: {
        let n = 0
        for (let i = visibleCount; i < itemCount; ++i)
            if (changedAt(i))
                ++n
        return n
    }
    signal keypanelItemClicked(int itemIndex)

    width: Math.min(maxWidth, visibleCount * 134 + (showOverflowButton ? 63 : 0))
    height: 36

    function entry(i) { return keyPanelList ? rows.at(keyPanelList, i) : null }
    function pageChanged(panel) { return !!panel && (panel.changedSetupPage || (!!panel.setupPage && panel.setupPage.pendingChangesCount > 0)) }
    function changedAt(i) {
        const e = entry(i)
        if (!e)
            return false
        const type = e.lowerRow && e.lowerRow.effectiveKeyPanel ? e.lowerRow.effectiveKeyPanel.panelType : 0
        if ([293, 295, 297, 299].indexOf(type) >= 0)
            return portChangeCount > 0
        return pageChanged(e.lowerRow) || pageChanged(e.upperRow)
    }

    Row {
        spacing: 6
        Repeater {
            model: root.keyPanelList
            delegate: KeypanelPanelItem {
                required property var modelData
                required property int index
                objectName: "panelItem" + index
                visible: index < root.visibleCount
                kpModel: modelData
                deviceIndex: index
                isSelected: !!modelData && !!modelData.lowerRow && modelData.lowerRow.keyPanelIndex === root.selectedIndex
                isChanged: root.changedAt(index)
                onClicked: root.keypanelItemClicked(modelData.lowerRow ? modelData.lowerRow.keyPanelIndex : index)
            }
        }
        Rectangle {
            id: overflowButton
            objectName: "overflowButton"
            visible: root.showOverflowButton
            width: 63; height: 36; radius: 3
            color: overflowArea.containsMouse ? Style.hoverColor : Style.panelView.panelBackground
            Text { anchors.centerIn: parent; textFormat: Text.PlainText; text: "+" + (root.itemCount - root.visibleCount) + " " + qsTr("EXP"); font: Fonts.defaultBold; color: Style.textColor.highlighted }
            ChangeIndicator { visible: root.overFlowChangeCount > 0; size: ChangeIndicator.Size.Small; anchors { right: parent.right; top: parent.top; margins: 3 } }
            MouseArea { id: overflowArea; anchors.fill: parent; hoverEnabled: true; onClicked: overflow.open() }
        }
    }
    Popup {
        id: overflow
        y: root.height
        x: root.width - width
        width: 140
        padding: 4
        background: Rectangle { color: Style.menuBackgroundColor; border.color: Style.menuDividerColor }
        contentItem: Column {
            spacing: 4
            Repeater {
                model: root.keyPanelList
                delegate: KeypanelPanelItem {
                    required property var modelData
                    required property int index
                    visible: index >= root.visibleCount
                    kpModel: modelData
                    deviceIndex: index
                    isSelected: !!modelData && !!modelData.lowerRow && modelData.lowerRow.keyPanelIndex === root.selectedIndex
                    isChanged: root.changedAt(index)
                    onClicked: { root.keypanelItemClicked(modelData.lowerRow ? modelData.lowerRow.keyPanelIndex : index); overflow.close() }
                }
            }
        }
    }
}
