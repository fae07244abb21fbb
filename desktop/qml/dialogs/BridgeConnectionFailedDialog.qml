import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// The bridge cannot be reached; the client cannot work without it. After a
// loss it also says what went with the connection; it says that the client
// keeps trying, and once the bridge is back it says so beside what went,
// which stays until the user closes the window.
Item {
    id: root
    property alias dialog: dialog
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }
    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }
    RApplicationSettingsProxy { id: applicationSettings; entityAlias: "applicationSettings" }
    readonly property bool restored: appModel.bridgeConnectionStatus === 1

    function closeStep() { appActions.showBridgeConnectionFailureWindow(false) }
    function closeApplication() {
        window.close()
    }

    ZorvanDialog {
        id: dialog
        // It opens by itself: Escape closes it, a Return meant for the field it
        // interrupted does nothing.
        objectName: "bridgeFailedDialog"
        title: root.restored ? qsTr("BRIDGE CONNECTION RESTORED") : qsTr("BRIDGE CONNECTION FAILED")
        hideCloseButton: true
        dialogWidth: 440
        dialogHeight: content.implicitHeight + 28
        visible: vsModel.isBridgeConnectionFailureWindowVisible
        onEscapePressed: root.closeStep()
        innerContent: Column {
            id: content
            anchors.fill: parent
            anchors.margins: 14
            spacing: 6
            Text { visible: !root.restored; text: qsTr("Error connecting to bridge.\nPlease ensure that bridge is available."); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
            Text { objectName: "returnText"; visible: root.restored; width: parent.width; wrapMode: Text.Wrap
                text: qsTr("The bridge is back. The session the loss ended is not restored: connect to the intercom again.")
                textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
            Text {
                objectName: "lossText"
                visible: text !== ""
                width: parent.width
                wrapMode: Text.Wrap
                text: vsModel.bridgeLossText
                textFormat: Text.PlainText
                font: Fonts.control
                color: Style.connectionUnsuccessfulText
            }
            DialogLine { width: parent.width }
            Row { spacing: 0
                Text { text: qsTr("Bridge Connection String: "); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                Text { text: applicationSettings.bridgeConnectionString; textFormat: Text.PlainText; font: Fonts.controlBold; color: Style.textColor.highlighted } }
            Row { spacing: 0
                Text { text: qsTr("Bridge Connection Status: "); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                Text { objectName: "bridgeStatus"; text: Utility.bridgeStatusToString(appModel.bridgeConnectionStatus); textFormat: Text.PlainText
                    font: Fonts.controlBold; color: root.restored ? Style.textColor.highlighted : Style.connectionUnsuccessfulText } }
            Text { objectName: "retryText"; visible: !root.restored; width: parent.width; wrapMode: Text.Wrap
                text: qsTr("The client tries to connect to the bridge again every 10 seconds and says so when it is back.")
                textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
        }
        // Close leaves the client waiting for the bridge; Escape does the same.
        toolbar: Row {
            anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            ToolbarButton { id: closeButton; objectName: "closeButton"; contentText: qsTr("Close"); activeFocusOnTab: true
                onClicked: root.closeStep(); Keys.onReturnPressed: clicked(); Keys.onEnterPressed: clicked() }
            ToolbarButton { objectName: "closeApplicationButton"; type: ToolbarButton.Type.Danger; contentText: qsTr("Close Application")
                activeFocusOnTab: true; onClicked: root.closeApplication(); Keys.onReturnPressed: clicked(); Keys.onEnterPressed: clicked() }
        }
    }
}
