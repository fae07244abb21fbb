import QtQuick
import QtQml
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../configuration"
import "../scripts/helpfilePaths.js" as Help

// The port allocation of one frame at a time; Apply only while the bridge
// reports no blocking warning.
ZorvanDialog {
    id: root
    // Apply reconfigures the intercom's ports: never the Return default.
    objectName: "portAllocationDialog"
    title: qsTr("PORT ALLOCATION")
    dialogWidth: 700
    dialogHeight: 420

    RApplicationStateProxy { id: appState; entityAlias: "appState" }
    RIntercomFrameSetupViewModelProxy { id: setup; entityAlias: "intercomFrameSetupVm" }

    property int selectedFrame: 0
    property var frame: null
    property var warnedFrames: []

    function closeDialog() {
        close()
        appActions.showPortAllocationWindow(false)
    }
    onEscapePressed: closeDialog()
    onHelpFilePressed: Help.openPortAllocationHelpFile()
    Component.onCompleted: open()

    // Tracks the frames: the selected one and those with warnings.
    Instantiator {
        id: frameRows
        model: appState.intercomFrameModels
        delegate: QtObject {
            required property var modelData
            readonly property bool selected: modelData.frameIndex === root.selectedFrame
            readonly property bool warned: modelData.hasWarning
            onSelectedChanged: if (selected) root.frame = modelData
            onWarnedChanged: root.collectWarnings()
            Component.onCompleted: { if (selected) root.frame = modelData; root.collectWarnings() }
        }
        onObjectRemoved: root.collectWarnings()
    }
    function collectWarnings() {
        const list = []
        for (let i = 0; i < frameRows.count; ++i) {
            const row = frameRows.objectAt(i)
            if (row && row.warned)
                list.push(row.modelData.frameIndex)
        }
        warnedFrames = list
    }

    innerContent: Item {
        anchors { fill: parent; margins: 12 }
        Column {
            id: top
            spacing: 6
            Text { text: qsTr("SELECT FRAME"); font: Fonts.defaultBold; color: Style.textColor.normal }
            Row {
                spacing: 12
                FrameSelectorDropdown {
                    objectName: "frameSelector"
                    frames: appState.intercomFrameModels
                    selectedFrame: root.selectedFrame
                    selectedIsCloud: root.frame ? root.frame.isCloud : false
                    selectedHasWarning: root.frame ? root.frame.hasWarning : false
                    onSwitchFrame: function (frameIndex) { root.selectedFrame = frameIndex }
                }
                Row {
                    objectName: "warningChips"
                    visible: root.warnedFrames.length > 0
                    spacing: 6
                    Text { text: "\u26a0 " + qsTr("WARNINGS"); font: Fonts.defaultBold; color: "#3d8fe0" }
                    Repeater {
                        model: root.warnedFrames
                        ActionButton { width: 70; height: 22; text: qsTr("Frame ") + (modelData + 1); onClicked: root.selectedFrame = modelData }
                    }
                }
            }
        }
        PortAllocationListView {
            anchors { top: top.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; topMargin: 8 }
            ports: root.frame ? root.frame.portAllocationTablePorts : null
            isCloud: root.frame ? root.frame.isCloud : false
            connectionTypeOptions: root.frame ? root.frame.connectionTypeOptions : null
            frameIndex: root.selectedFrame
        }
    }
    toolbar: Item {
        anchors.fill: parent
        // Apply greyed out says why: the frames whose warnings hold it back.
        Text {
            objectName: "applyBlockedText"
            anchors { left: parent.left; leftMargin: 12; right: buttons.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
            visible: !setup.isValidPortAllocation && text !== ""
            text: setup.portAllocationBlockedText
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Fonts.control
            color: Style.textColor.normal
        }
        Row {
            id: buttons
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            spacing: 8
            // Declared in the order they stand, which Tab follows.
            layoutDirection: root.isMacPlatform ? Qt.RightToLeft : Qt.LeftToRight
            ToolbarButton { id: applyButton; objectName: "applyButton"; width: 80; height: 26; contentText: qsTr("Apply"); important: true
                enabled: setup.isValidPortAllocation
                onClicked: { portAllocationActions.applyPortAllocationChanges(); root.closeDialog() } }
            ToolbarButton { objectName: "cancelButton"; width: 80; height: 26; contentText: qsTr("Cancel")
                onClicked: { portAllocationActions.clearPortAllocationChanges(); root.closeDialog() } }
        }
    }
}
