import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"

// The allocation table of one frame: port, name, type, channel or reserve,
// warning.
Item {
    id: root
    property var ports: null
    property bool isCloud: false
    property var connectionTypeOptions: null
    property int frameIndex: 0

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
        ScrollBar.vertical: ScrollBar { policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }
        delegate: Rectangle {
            id: row
            required property var modelData
            readonly property var p: modelData
            objectName: "portRow" + p.portIndex
            width: ListView.view.width; height: 26
            color: "transparent"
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
                    }
                }
                Item {
                    width: 130; height: 22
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
                            objectName: "channelDropdown"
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
