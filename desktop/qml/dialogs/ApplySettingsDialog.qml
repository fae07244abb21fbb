import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"

// The last warning before intercom-wide settings are applied and the intercom
// reboots. Follows its flag when the header hosts it; embedders set
// followsFlag to false and call open().
Item {
    id: root
    property bool followsFlag: true
    property alias dialog: dialog
    signal applySettings()
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }

    function open() { dialog.open() }
    function close() {
        dialog.close()
        if (followsFlag)
            appActions.showFrameSetupApplyWindow(false)
    }

    ZorvanDialog {
        id: dialog
        objectName: "applySettingsDialog"
        title: qsTr("Warning")
        dialogWidth: 436
        dialogHeight: 92
        visible: root.followsFlag && vsModel.isFrameSetupApplyWindowVisible
        onOpened: cancelButton.forceActiveFocus()
        function onClose() { root.close() }
        onEscapePressed: root.close()
        innerContent: Row {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 12
            Text { text: "\u26A0"; textFormat: Text.PlainText; font: Fonts.extraLarge; color: Style.textColor.error }
            Column {
                width: parent.width - 40
                spacing: 6
                Text { width: parent.width; wrapMode: Text.WordWrap; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal
                    text: qsTr("Changing these settings will reconfigure the online Intercom setup and reboot! This will interrupt the Intercom function.") }
                Text { objectName: "preservedText"; width: parent.width; wrapMode: Text.WordWrap; textFormat: Text.StyledText; font: Fonts.control; color: Style.textColor.normal
                    text: activeIntercom.intercomType !== 3 ? qsTr("The current configuration will be preserved.")
                          : qsTr("The current configuration ") + "<font color=\"" + Style.textColor.error + "\">" + qsTr("will not be preserved") + "</font>" }
            }
        }
        toolbar: Row {
            anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            ToolbarButton { id: applyButton; objectName: "applyButton"; contentText: qsTr("Change Intercom Settings")
                KeyNavigation.tab: cancelButton; Keys.onReturnPressed: clicked(); onClicked: root.applySettings() }
            ToolbarButton { id: cancelButton; objectName: "cancelButton"; contentText: qsTr("Cancel")
                KeyNavigation.tab: applyButton; Keys.onReturnPressed: clicked(); onClicked: root.close() }
        }
    }
}
