import QtQuick
import QtQuick.Controls
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// What each frame is licensed for. Entered by Tab, the frames are gone
// through with Up and Down.
ListView {
    id: root
    property bool redundant: false
    clip: true
    keyNavigationEnabled: true
    activeFocusOnTab: true
    currentIndex: -1
    onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
    function capability(capable, enabled) {
        return !capable ? qsTr("n/a") : (enabled ? "\u2713" : "-")
    }
    header: Row {
        Repeater {
            model: [qsTr("FRAME"), qsTr("PORTS"), qsTr("PELK PORTS"), qsTr("FRAME SWAP"), qsTr("INTELLIGENT REDUNDANCY")]
            Text { width: index === 4 ? 160 : 90; textFormat: Text.PlainText; text: modelData; font: Fonts.control; color: Style.textColor.description }
        }
    }
    delegate: Rectangle {
        id: row
        required property var modelData
        required property int index
        objectName: "licenseRow" + index
        width: ListView.view.width; height: 26
        color: ListView.isCurrentItem ? Style.hoverColor : "transparent"
        FocusMark { shown: row.ListView.isCurrentItem && root.activeFocus; anchors.margins: 0 }
        Rectangle { visible: !!row.modelData.isCloud; width: parent.width; height: 1; color: Style.textColor.description }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            Text { width: 90; textFormat: Text.PlainText; text: root.redundant ? String.fromCharCode(65 + row.modelData.frameIndex) : String(row.modelData.frameIndex + 1)
                font: Fonts.control; color: Style.textColor.normal }
            Text { width: 90; textFormat: Text.PlainText; text: row.modelData.isPortLicenseCountCapable ? String(row.modelData.portLicenseCount) : qsTr("n/a"); font: Fonts.control; color: Style.textColor.normal }
            Text { width: 90; textFormat: Text.PlainText; text: row.modelData.isPelkPortLicenseCapable ? String(row.modelData.pelkPortLicenseCount) : qsTr("n/a"); font: Fonts.control; color: Style.textColor.normal }
            Text { width: 90; textFormat: Text.PlainText; text: root.capability(row.modelData.isFrameSwapLicenseCapable, row.modelData.isFrameSwapLicenseEnabled); font: Fonts.control; color: Style.textColor.normal }
            Text { width: 160; textFormat: Text.PlainText; text: root.capability(row.modelData.isIntelligentRedundancyLicenseCapable, row.modelData.isIntelligentRedundancyLicenseEnabled)
                font: Fonts.control; color: Style.textColor.normal }
        }
        MouseArea { anchors.fill: parent; onClicked: { root.currentIndex = row.index; root.forceActiveFocus() } }
    }
}
