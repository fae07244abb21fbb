import QtQuick
import QtQuick.Controls
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../configuration"
import "../scripts/helpfilePaths.js" as Help

// The frame mapping of the connected intercom: core frames left, redundant
// frames right; edits are pending changes on the bridge, Apply only after a
// passing test, any other way out clears them.
ZorvanDialog {
    id: root
    // Apply restarts the intercom: never the Return default.
    objectName: "frameSetupDialog"
    title: qsTr("FRAME SETUP / MAPPING")
    dialogWidth: setup.redundancyMode > 0 ? 900 : 480
    dialogHeight: 340

    RIntercomFrameSetupViewModelProxy { id: setup; entityAlias: "intercomFrameSetupVm" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }

    property int corePosition: 0
    property int redundantPosition: 0
    readonly property bool hybrid: activeIntercom.intercomType === 15
    readonly property bool redundancyOn: setup.redundancyMode > 0

    function dispatch(object, method) {
        object[method].apply(object, Array.prototype.slice.call(arguments, 2))
    }
    function onClose() {
        dispatch(intercomFrameSetupActions, "clearFrameMappingChanges")
        close()
        dispatch(appActions, "showFrameSetupWindow", false)
    }
    function moveCore(to) {
        dispatch(intercomFrameSetupActions, "reorderFrames", corePosition, to, false)
        coreView.currentIndex = to
    }
    function moveRedundant(to) {
        dispatch(intercomFrameSetupActions, "reorderFrames", redundantPosition, to, true)
        redundantView.currentIndex = to
    }
    onEscapePressed: onClose()
    onHelpFilePressed: Help.openFrameMappingHelpFile()
    onOpened: testButton.forceActiveFocus()
    Component.onCompleted: open()

    FrameSetupTestDialog { id: testDialog }
    FrameSetupErrorDialog { id: errorDialog; warnings: setup.redundantFrameWarnings }
    ApplySettingsDialog {
        id: confirmation
        followsFlag: false
        onApplySettings: {
            confirmation.close()
            root.close()
            root.dispatch(appActions, "showFrameSetupWindow", false)
            root.dispatch(intercomFrameSetupActions, "applyFrameMappingChanges")
        }
    }

    innerContent: Item {
        anchors.fill: parent
        Row {
            id: header
            x: 12; y: 8
            spacing: 8
            Text { text: qsTr("Frame configuration for Intercom:"); font: Fonts.defaultFont; color: Style.textColor.normal }
            Text { textFormat: Text.PlainText; text: activeIntercom.deviceName; font: Fonts.defaultBold; color: Style.textColor.normal }
            Text { visible: setup.redundancyModeEnabled; text: qsTr("Redundancy"); font: Fonts.defaultFont; color: Style.textColor.normal }
            ZorvanComboBox {
                objectName: "redundancyChoice"
                visible: setup.redundancyModeEnabled
                width: 110; height: 22
                model: [qsTr("Off"), qsTr("1-to-1"), qsTr("Intelligent")]
                currentIndex: setup.redundancyMode
                changed: setup.redundancyMode_changed
                onActivated: function (i) { root.dispatch(intercomFrameSetupActions, "changeRedundancyMode", i) }
            }
        }
        Column {
            id: coreSide
            anchors { left: parent.left; top: header.bottom; margins: 12 }
            width: 440
            spacing: 6
            FrameSetupFrameListView {
                id: coreView
                width: 440; height: 180
                setupVm: setup
                hybrid: root.hybrid
                onSelected: function (position) { root.corePosition = position }
            }
            Row {
                spacing: 8
                Text { text: qsTr("Move Frame"); font: Fonts.control; color: Style.textColor.normal }
                ActionButton {
                    objectName: "coreUpButton"
                    width: 50; height: 22; text: qsTr("Up")
                    enabled: root.corePosition > 0 && !(root.hybrid && root.corePosition === root.coreFrameTotal - 1)
                    onClicked: root.moveCore(root.corePosition - 1)
                }
                ActionButton {
                    objectName: "coreDownButton"
                    width: 50; height: 22; text: qsTr("Down")
                    enabled: root.corePosition < root.coreFrameTotal - 1 && !(root.hybrid && root.corePosition === root.coreFrameTotal - 2)
                    onClicked: root.moveCore(root.corePosition + 1)
                }
                ActionButton {
                    objectName: "licensesButton"
                    width: 70; height: 22; text: qsTr("Licenses")
                    onClicked: {
                        root.dispatch(intercomConfigurationActions, "requestFrameLicenses")
                        root.dispatch(appActions, "showFrameLicenseWindow", true)
                    }
                }
                SwapFrame {
                    objectName: "coreSwap"
                    visible: root.redundancyOn
                    enabled: root.corePosition >= 0 && !(root.hybrid && root.corePosition === root.coreFrameTotal - 1)
                    selectedPosition: root.corePosition
                    selectedLabel: String(root.corePosition + 1)
                    entries: root.hybrid ? root.coreFrameTotal - 1 : root.coreFrameTotal
                }
            }
            DialogCheckBox {
                objectName: "natCheckBox"
                visible: setup.isBehindNatEnabled
                text: qsTr("HALVO frames are behind a NAT router")
                checked: setup.isBehindNat
                changed: setup.isBehindNat_changed
                onToggled: root.dispatch(intercomFrameSetupActions, "changeIsBehindNat", checked)
            }
        }
        Column {
            anchors { left: coreSide.right; top: header.bottom; margins: 12 }
            visible: root.redundancyOn
            width: 420
            spacing: 6
            Row {
                spacing: 8
                Text { text: qsTr("Failover:"); font: Fonts.control; color: Style.textColor.normal }
                IntercomConfigurationRadioButton { objectName: "manualFailover"; text: qsTr("Manual"); checked: setup.failOverMode !== 1
                    onClicked: root.dispatch(intercomFrameSetupActions, "changeFailOverMode", 0) }
                IntercomConfigurationRadioButton { objectName: "autoFailover"; text: qsTr("Auto"); checked: setup.failOverMode === 1
                    onClicked: root.dispatch(intercomFrameSetupActions, "changeFailOverMode", 1) }
                ChangeIndicator { visible: setup.failOverMode_changed }
            }
            FrameSetupFrameListView {
                id: redundantView
                width: 420; height: 150
                setupVm: setup
                redundant: true
                intelligent: setup.redundancyMode === 2
                coreFrameCount: root.coreFrameTotal
                onSelected: function (position) { root.redundantPosition = position }
            }
            Row {
                spacing: 8
                Text { text: qsTr("Move Frame"); font: Fonts.control; color: Style.textColor.normal }
                ActionButton { objectName: "redundantUpButton"; width: 50; height: 22; text: qsTr("Up"); enabled: root.redundantPosition > 0
                    onClicked: root.moveRedundant(root.redundantPosition - 1) }
                ActionButton { objectName: "redundantDownButton"; width: 50; height: 22; text: qsTr("Down")
                    enabled: root.redundantPosition < root.redundantFrameTotal - 1
                    onClicked: root.moveRedundant(root.redundantPosition + 1) }
                ActionButton {
                    objectName: "showWarningsButton"
                    visible: root.warningCount > 0
                    width: 120; height: 22; text: "\u26a0 " + qsTr("Show Warnings")
                    onClicked: errorDialog.open()
                }
                SwapFrame {
                    objectName: "redundantSwap"
                    redundantSide: true
                    selectedPosition: root.redundantPosition
                    selectedLabel: String.fromCharCode(65 + root.redundantPosition)
                    entries: root.redundantFrameTotal
                }
            }
        }
    }
    readonly property int coreFrameTotal: setup.intercomFrameModels ? setup.intercomFrameModels.count : 0
    readonly property int redundantFrameTotal: setup.redundantFrameModels ? setup.redundantFrameModels.count : 0
    readonly property int warningCount: setup.redundantFrameWarnings ? setup.redundantFrameWarnings.count : 0

    toolbar: Row {
        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        spacing: 8
        ToolbarButton { id: testButton; objectName: "testButton"; width: 80; height: 26; contentText: qsTr("Test"); onClicked: testDialog.open()
            Keys.onReturnPressed: testDialog.open() }
        ToolbarButton { id: applyButton; objectName: "applyButton"; width: 80; height: 26; contentText: qsTr("Apply"); important: true
            enabled: setup.isValidConfiguration; onClicked: confirmation.open() }
        ToolbarButton { objectName: "closeButton"; width: 80; height: 26; contentText: qsTr("Close"); onClicked: root.onClose() }
    }
}
