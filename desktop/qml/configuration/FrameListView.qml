import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// The live frames, read only: number, kind, address, size and port range.
// Entered by Tab, the rows are gone through with Up and Down.
Item {
    id: root
    property var frames: null
    property bool changed: false
    property alias currentIndex: list.currentIndex
    property alias list: list
    // Where Backtab from the list goes, when not the item before it.
    property Item backtabTo: null
    implicitHeight: 140

    function kindText(frame) {
        switch (frame.intercomType) {
        case 3: return qsTr("?")
        case 10: return qsTr("HW")
        case 13: return qsTr("TARN")
        case 14: return qsTr("CLOUD")
        case 15: return frame.isCloud ? qsTr("CLOUD") : qsTr("HW")
        default: return ""
        }
    }

    Row {
        id: header
        spacing: 0
        Repeater {
            model: [qsTr("Frame #"), qsTr("IP/DNS"), qsTr("Size"), qsTr("Ports")]
            Text { width: index === 1 ? 150 : 70; textFormat: Text.PlainText; text: modelData; font: Fonts.control; color: Style.textColor.description }
        }
    }
    ListView {
        id: list
        objectName: "frameList"
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; topMargin: 4 }
        clip: true
        model: root.frames
        currentIndex: -1
        keyNavigationEnabled: true
        activeFocusOnTab: true
        onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
        Keys.onBacktabPressed: function (event) {
            if (root.backtabTo) root.backtabTo.forceActiveFocus(Qt.BacktabFocusReason)
            else event.accepted = false
        }
        delegate: Rectangle {
            id: row
            required property var modelData
            required property int index
            readonly property bool noAddress: modelData.connectionString === ""
            width: ListView.view.width
            height: 26
            color: ListView.isCurrentItem ? Style.hoverColor : "transparent"
            border.color: noAddress ? Colors.red_error : "transparent"
            FocusMark { shown: row.ListView.isCurrentItem && list.activeFocus; anchors.margins: 0 }
            Rectangle { visible: row.modelData.isCloud; width: parent.width; height: 1; color: Style.textColor.description; opacity: 0.5 }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                Text { width: 40; textFormat: Text.PlainText; text: row.modelData.frameIndex + 1; font: Fonts.control; color: Style.textColor.normal }
                Text { width: 30; textFormat: Text.PlainText; text: root.kindText(row.modelData); font: Fonts.control; color: Style.textColor.description }
                Text {
                    width: 150
                    textFormat: Text.PlainText
                    text: row.noAddress ? qsTr("No IP/DNS") : row.modelData.connectionString
                    font: Fonts.control
                    color: row.noAddress ? Style.textColor.error : Style.textColor.normal
                    elide: Text.ElideRight
                }
                Text { width: 70; textFormat: Text.PlainText; text: row.modelData.frameSize; font: Fonts.control; color: Style.textColor.normal }
                Text { width: 90; textFormat: Text.PlainText; text: row.modelData.startingPortIndex + " - " + row.modelData.endingPortIndex; font: Fonts.control; color: Style.textColor.normal }
            }
            MouseArea { anchors.fill: parent; onClicked: { list.currentIndex = row.index; list.forceActiveFocus() } }
        }
    }
}
