import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// The core or redundant frames of the set-up view model, with editable
// addresses, move arrows and, for redundant frames, the guards. Entered by
// Tab: Up and Down choose the frame, Left and Right its address or its
// guards, and Return, Space, F2 or Alt+Down open that cell's editor.
Item {
    id: root
    property var setupVm: null
    property bool redundant: false
    property bool intelligent: false
    property bool hybrid: false
    property int coreFrameCount: 0
    property alias currentIndex: list.currentIndex
    property alias list: list
    // 0: the address, 1: the guards (redundant frames in intelligent mode).
    property int column: 0
    onIntelligentChanged: if (!intelligent) column = 0
    signal selected(int position)
    implicitHeight: 220
    // Column widths: the redundant view's four share what the core view's three have.
    readonly property var columnWidths: redundant ? [85, 135, 120, 80] : [80, 140, 140]

    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }

    function reorder(from, to) {
        intercomFrameSetupActions.reorderFrames(from, to, redundant)
        list.currentIndex = to
    }
    function label(frameIndex) {
        return redundant ? String.fromCharCode(64 + frameIndex + 1) : String(frameIndex + 1)
    }

    Row {
        id: header
        Repeater {
            model: root.redundant ? [qsTr("REDUNDANT"), qsTr("IP ADDRESS (EDIT)"), qsTr("MAC ADDRESS"), qsTr("GUARD")]
                                  : [qsTr("FRAME #"), qsTr("IP ADDRESS (EDIT)"), qsTr("MAC ADDRESS")]
            Text { width: root.columnWidths[index]; textFormat: Text.PlainText; text: modelData; font: Fonts.control; color: Style.textColor.description }
        }
    }
    ListView {
        id: list
        objectName: root.redundant ? "redundantFrameList" : "coreFrameList"
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; topMargin: 4 }
        clip: true
        model: root.setupVm ? (root.redundant ? root.setupVm.redundantFrameModels : root.setupVm.intercomFrameModels) : null
        keyNavigationEnabled: true
        activeFocusOnTab: true
        onCurrentIndexChanged: root.selected(currentIndex)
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
                if (root.redundant && root.intelligent)
                    root.column = 1
                event.accepted = true
            } else if (opens) {
                row.openCell(root.column)
                event.accepted = true
            }
        }
        // Rows that come after the list was made (the mapping asked for
        // again after a reconnect) leave no row selected: the first one is,
        // so that the swap and move controls always name a frame.
        onCountChanged: {
            if (count > 0 && (currentIndex < 0 || currentIndex >= count))
                currentIndex = Math.max(0, Math.min(currentIndex, count - 1))
        }
        delegate: Rectangle {
            id: row
            required property var modelData
            required property int index
            readonly property bool cloudRow: !root.redundant && !!modelData.isCloud
            readonly property bool editable: modelData.connectionString !== activeIntercom.ipAddress
            // The selected row's band is too dark for the grey and blue texts.
            readonly property color text: ListView.isCurrentItem ? Style.textColor.hovered : Style.textColor.normal
            readonly property color note: ListView.isCurrentItem ? Style.textColor.hovered : Style.textColor.description
            width: ListView.view.width
            height: 28
            color: ListView.isCurrentItem ? Style.hoverColor : "transparent"
            readonly property bool keyboardHere: ListView.isCurrentItem && list.activeFocus
            function openCell(column) {
                if (column === 1 && root.redundant && root.intelligent)
                    guards.open()
                else if (row.editable)
                    ipField.open()
            }
            // An editor closed gives the keyboard back to the list.
            function backToList() { if (list.visible) list.forceActiveFocus() }
            Rectangle { visible: row.cloudRow; width: parent.width; height: 1; color: Style.textColor.description }
            Rectangle { visible: row.cloudRow; y: parent.height - 1; width: parent.width; height: 1; color: Style.textColor.description }
            MouseArea { anchors.fill: parent; onClicked: list.currentIndex = row.index }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                Row {
                    width: root.columnWidths[0]; spacing: 4
                    Text { textFormat: Text.PlainText; text: root.label(row.modelData.frameIndex); font: Fonts.control; color: row.text }
                    ChangeIndicator { visible: row.modelData.frameIndex_changed }
                    Text { text: row.cloudRow ? "CLOUD" : "HW"; font: Fonts.extraSmall; color: row.note }
                }
                Item {
                    width: root.columnWidths[1]; height: 24
                    FocusMark { shown: row.keyboardHere && root.column === 0 }
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        Text {
                            textFormat: Text.PlainText
                            text: row.modelData.connectionString + (row.editable ? "  \u270e" : "")
                            font: Fonts.control
                            color: addressHover.containsMouse && row.editable ? Style.textColor.hovered : row.text
                        }
                        ChangeIndicator { objectName: "addressChangeMark"; visible: row.modelData.connectionString_changed }
                    }
                    MouseArea {
                        id: addressHover
                        anchors.fill: parent; hoverEnabled: true; enabled: row.editable
                        onClicked: { list.currentIndex = row.index; ipField.open() }
                    }
                    IpAddressInputField {
                        id: ipField
                        // Over the address it edits, the next row left in view.
                        y: (parent.height - height) / 2
                        frameIndex: row.modelData.frameIndex; redundant: root.redundant
                        address: row.modelData.connectionString; activeConnectionString: activeIntercom.connectionString
                        onClosed: row.backToList()
                    }
                }
                Row {
                    width: root.columnWidths[2]; spacing: 4
                    Text { textFormat: Text.PlainText; text: row.modelData.macAddress; font: Fonts.control; color: row.text }
                    ChangeIndicator { objectName: "macChangeMark"; visible: row.modelData.macAddress_changed }
                }
                Item {
                    visible: root.redundant
                    width: root.redundant ? root.columnWidths[3] : 0; height: 24
                    FocusMark { shown: row.keyboardHere && root.column === 1 }
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        Text {
                            objectName: "guardText"
                            textFormat: Text.PlainText
                            text: root.intelligent ? Utility.makeGuardString(row.modelData.guardInt || 0) + "  \u25be" : String(row.modelData.frameIndex + 1)
                            font: Fonts.control; color: row.text
                        }
                        ChangeIndicator { objectName: "guardChangeMark"; visible: !!row.modelData.guard_changed }
                    }
                    MouseArea { anchors.fill: parent; enabled: root.intelligent; onClicked: guards.open() }
                    GuardComboBox { id: guards; y: parent.height; guardInt: row.modelData.guardInt || 0; frameIndex: row.index
                        entries: root.intelligent ? root.coreFrameCount : 1
                        onClosed: row.backToList() }
                }
            }
            Column {
                anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                visible: row.ListView.isCurrentItem && !row.cloudRow
                Text { visible: row.modelData.frameIndex !== 0; text: "\u25b4"; font: Fonts.extraSmall; color: row.text
                    MouseArea { anchors.fill: parent; onClicked: root.reorder(row.modelData.frameIndex, row.modelData.frameIndex - 1) } }
                Text { visible: row.index < list.count - 1 && !(root.hybrid && !root.redundant && row.index === list.count - 2)
                    text: "\u25be"; font: Fonts.extraSmall; color: row.text
                    MouseArea { anchors.fill: parent; onClicked: root.reorder(row.modelData.frameIndex, row.modelData.frameIndex + 1) } }
            }
        }
    }
}
