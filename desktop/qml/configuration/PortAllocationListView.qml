import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"

// The allocation table of one frame: port, name, type, channel or reserve,
// warning. Entered by Tab: Up and Down choose the port, Left and Right its
// type or its channel (reserve), and Return, Space or Alt+Down open the
// type's or the channel's list (Space toggles the reserve).
Item {
    id: root
    property var ports: null
    property bool isCloud: false
    property var connectionTypeOptions: null
    property int frameIndex: 0
    property alias list: list
    // 0: the type, 1: the channel or the reserve.
    property int column: 0

    RApplicationSettingsProxy { id: settings; entityAlias: "applicationSettings" }
    readonly property var alphaNames: ["alpha_4", "alpha_6", "alpha_8", "alpha_8U"]

    Row {
        id: header
        Repeater {
            model: [qsTr("PORT"), qsTr("NAME"), qsTr("TYPE"), root.isCloud ? qsTr("RESERVED") : qsTr("CHANNEL"), root.isCloud ? "" : qsTr("WARNING")]
            Text { width: index === 4 ? 240 : (index < 2 ? 70 : 130); textFormat: Text.PlainText; text: modelData; font: Fonts.control; color: Style.textColor.description }
        }
    }
    ListView {
        id: list
        objectName: "portAllocationList"
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; topMargin: 4 }
        clip: true
        model: root.ports
        activeFocusOnTab: true
        keyNavigationEnabled: true
        currentIndex: -1
        onCountChanged: if (currentIndex >= count) currentIndex = count - 1
        onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
        Keys.onPressed: function (event) {
            const row = currentItem
            if (row === null)
                return
            const opens = event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space || event.key === Qt.Key_F2
                || (event.key === Qt.Key_Down && (event.modifiers & Qt.AltModifier))
            if (event.key === Qt.Key_Left) {
                root.column = 0
                event.accepted = true
            } else if (event.key === Qt.Key_Right) {
                if (row.secondCellTakesKeys)
                    root.column = 1
                event.accepted = true
            } else if (opens) {
                if (root.column === 0 || !row.secondCellTakesKeys)
                    row.openTypes()
                else
                    row.openSecondCell()
                event.accepted = true
            }
        }
        ScrollBar.vertical: ListScrollBar {}
        delegate: Rectangle {
            id: row
            required property var modelData
            readonly property var p: modelData
            objectName: "portRow" + p.portIndex
            width: ListView.view.width; height: 26
            readonly property bool keyboardHere: ListView.isCurrentItem && list.activeFocus
            color: ListView.isCurrentItem && list.activeFocus ? Style.hoverColor : "transparent"
            readonly property bool channelChosen: !root.isCloud && channelDropdown.visible
            readonly property bool secondCellTakesKeys: root.isCloud || channelChosen
            function openTypes() { typeDropdown.open() }
            function openSecondCell() {
                if (root.isCloud) {
                    portAllocationActions.changeReserve(root.frameIndex, row.p.portIndex, !row.p.isReserve)
                } else {
                    channelDropdown.forceActiveFocus()
                    // The release of the key that opened it would take an entry.
                    channelDropdown.openedByKey = true
                    channelDropdown.popup.open()
                }
            }
            // A list closed gives the keyboard back to the table.
            function backToList() { if (list.visible) list.forceActiveFocus() }
            onChannelChosenChanged: if (!secondCellTakesKeys && ListView.isCurrentItem) root.column = 0
            Row {
                anchors.verticalCenter: parent.verticalCenter
                Text { width: 70; textFormat: Text.PlainText; text: row.p.portIndex; font: Fonts.control; color: Style.textColor.normal }
                Text {
                    width: 70; elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: row.p.portDetail ? (row.p.portDetail[root.alphaNames[Math.max(0, Math.min(3, settings.preferredAlphaLength))]] || "") : ""
                    font: Fonts.control; color: Style.textColor.normal
                }
                Item {
                    width: 130; height: 22
                    FocusMark { shown: row.keyboardHere && root.column === 0 }
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        Text { objectName: "typeText"; textFormat: Text.PlainText; text: row.p.connectionType; font: Fonts.control; color: Style.textColor.normal }
                        Text { text: "\u25be"; font: Fonts.control; color: Style.textColor.normal }
                        ChangeIndicator { visible: row.p.connectionType_changed || row.p.cloudConnectionIndex_changed }
                    }
                    // A port of unknown type takes a type here too: its
                    // warning would otherwise hold Apply back for good.
                    MouseArea { anchors.fill: parent; onClicked: typeDropdown.open() }
                    PortAllocationTypeDropdown {
                        id: typeDropdown
                        y: parent.height
                        options: root.connectionTypeOptions; isCloud: root.isCloud
                        frameIndex: root.frameIndex; portIndex: row.p.portIndex; current: row.p.connectionType
                        onClosed: row.backToList()
                    }
                }
                Item {
                    width: 130; height: 22
                    FocusMark { shown: row.keyboardHere && root.column === 1 && row.secondCellTakesKeys && !channelDropdown.activeFocus }
                    Row {
                        visible: !root.isCloud
                        spacing: 4
                        // A QUENZA port's channel is its port number: shown,
                        // not offered.
                        Text {
                            id: fixedChannel
                            objectName: "fixedChannel"
                            visible: row.p.connectionIndex === 1
                            width: 110; height: 22
                            leftPadding: 6
                            verticalAlignment: Text.AlignVCenter
                            textFormat: Text.PlainText
                            text: row.p.channel
                            font: Fonts.control; color: Style.textColor.description
                            MouseArea { id: fixedHover; anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.NoButton }
                            ZorvanToolTip { visible: fixedHover.containsMouse; contentText: qsTr("A QUENZA port's channel is its port number.") }
                        }
                        PortAllocationChannelDropdown {
                            id: channelDropdown
                            objectName: "channelDropdown"
                            // Reached through the table, not as a Tab stop of its own.
                            activeFocusOnTab: false
                            popup.onClosed: row.backToList()
                            // Nothing to choose until an unknown port has a type.
                            visible: row.p.connectionIndex !== 1 && row.p.connectionIndex !== 8
                            channels: row.p.connectionIndex === 3 ? (row.p.channel2WList ? row.p.channel2WList.channelModel2Ws : null)
                                                                  : (row.p.channelList ? row.p.channelList.channelModels : null)
                            currentChannel: row.p.allocationIndex
                            shownText: row.p.channel
                            frameIndex: root.frameIndex; portIndex: row.p.portIndex; connectionTypeIndex: row.p.connectionIndex
                        }
                        ChangeIndicator { visible: row.p.allocationIndex_changed }
                    }
                    Row {
                        visible: root.isCloud
                        spacing: 4
                        ZorvanCheckBox {
                            objectName: "reserveCheckBox"
                            activeFocusOnTab: false
                            checked: row.p.isReserve
                            onClicked: {
                                portAllocationActions.changeReserve(root.frameIndex, row.p.portIndex, checked)
                            }
                        }
                        ChangeIndicator { visible: row.p.isReserve_changed }
                    }
                }
                Row {
                    visible: !root.isCloud
                    spacing: 4
                    Text { visible: row.p.hasWarning; text: "\u26a0"; font: Fonts.control; color: Style.textColor.error }
                    Text { objectName: "warningText"; width: 220; textFormat: Text.PlainText; text: row.p.warningText; elide: Text.ElideRight; font: Fonts.control; color: Style.textColor.normal }
                }
            }
        }
    }
}
