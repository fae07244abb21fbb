import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"

// The stored bridge address was unusable and has been replaced.
Item {
    id: root
    property alias dialog: dialog
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }
    RApplicationSettingsProxy { id: applicationSettings; entityAlias: "applicationSettings" }

    function closeStep() { appActions.showBridgeConnectionInvalidWindow(false) }

    ZorvanDialog {
        id: dialog
        // It opens by itself: Escape closes it, a Return meant for the field it
        // interrupted does nothing.
        objectName: "bridgeInvalidDialog"
        title: qsTr("BRIDGE CONNECTION INVALID")
        hideCloseButton: true
        dialogWidth: 380
        dialogHeight: 130
        visible: vsModel.isBridgeConnectionStringInvalidWindowVisible
        onEscapePressed: root.closeStep()
        innerContent: Column {
            anchors.fill: parent
            anchors.margins: 14
            spacing: 6
            Text { text: qsTr("Error connecting to bridge: Invalid connection string.\n\nChanged to default connection string."); textFormat: Text.PlainText
                font: Fonts.control; color: Style.textColor.normal }
            DialogLine { width: parent.width }
            Row { spacing: 0
                Text { text: qsTr("Invalid IP address: "); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                Text { text: vsModel.bridgeConnectionInvalidString; textFormat: Text.PlainText; font: Fonts.controlBold; color: Style.connectionUnsuccessfulText } }
            Row { spacing: 0
                Text { text: qsTr("Changed to: "); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                Text { text: applicationSettings.bridgeConnectionString; textFormat: Text.PlainText; font: Fonts.controlBold; color: Style.textColor.highlighted } }
        }
        toolbar: ToolbarButton { id: closeButton; objectName: "closeButton"; anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
            contentText: qsTr("Close"); onClicked: root.closeStep() }
    }
}
