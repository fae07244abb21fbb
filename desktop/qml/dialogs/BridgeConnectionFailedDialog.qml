import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// The bridge cannot be reached; the client cannot work without it.
Item {
    id: root
    property alias dialog: dialog
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }
    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }
    RApplicationSettingsProxy { id: applicationSettings; entityAlias: "applicationSettings" }

    function closeStep() { appActions.showBridgeConnectionFailureWindow(false) }
    function closeApplication() {
        window.close()
    }

    ZorvanDialog {
        id: dialog
        objectName: "bridgeFailedDialog"
        title: qsTr("BRIDGE CONNECTION FAILED")
        hideCloseButton: true
        dialogWidth: 380
        dialogHeight: 120
        visible: vsModel.isBridgeConnectionFailureWindowVisible
        onEscapePressed: root.closeStep()
        innerContent: Column {
            anchors.fill: parent
            anchors.margins: 14
            spacing: 6
            Text { text: qsTr("Error connecting to bridge.\nPlease ensure that bridge is available."); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
            DialogLine { width: parent.width }
            Row { spacing: 0
                Text { text: qsTr("Bridge Connection String: "); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                Text { text: applicationSettings.bridgeConnectionString; textFormat: Text.PlainText; font: Fonts.controlBold; color: Style.textColor.highlighted } }
            Row { spacing: 0
                Text { text: qsTr("Bridge Connection Status: "); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                Text { objectName: "bridgeStatus"; text: Utility.bridgeStatusToString(appModel.bridgeConnectionStatus); textFormat: Text.PlainText
                    font: Fonts.controlBold; color: Style.connectionUnsuccessfulText } }
        }
        toolbar: ToolbarButton { objectName: "closeApplicationButton"; anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
            type: ToolbarButton.Type.Danger; contentText: qsTr("Close Application"); onClicked: root.closeApplication() }
    }
}
