import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"

// The intercom stopped answering in time; offers to retry.
Item {
    id: root
    property alias dialog: dialog
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }

    function closeStep() {
        appActions.showTimeoutDialog(false)
        userActions.intercomDisconnect()
    }
    function retry() {
        const address = activeIntercom.connectionString
        console.log("Retry button pressed, IP = " + address)
        userActions.intercomConnect(address)
        appActions.showTimeoutDialog(false)
    }

    ZorvanDialog {
        id: dialog
        objectName: "timeoutDialog"
        title: qsTr("THE CONNECTION WAS NOT SUCCESSFUL")
        dialogWidth: 380
        dialogHeight: 130
        visible: vsModel.isTimeoutWindowVisible
        function onClose() { root.closeStep() }
        onReturnEnterPressed: root.closeStep()
        onEscapePressed: root.closeStep()
        innerContent: Column {
            anchors.fill: parent
            anchors.margins: 14
            spacing: 8
            Text { text: qsTr("Connection time out. Unable to connect to:"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
            BackToAddress { address: activeIntercom.connectionString; onClicked: { appActions.showIntercomConnectWindow(true); root.closeStep() } }
            Row {
                spacing: 8
                ToolbarButton { objectName: "retryButton"; contentText: qsTr("Retry"); onClicked: root.retry() }
                NetworkSearchButton { onClicked: { appActions.showAvailableIntercomWindow(true); root.closeStep() } }
            }
        }
        toolbar: ToolbarButton { objectName: "closeButton"; important: true; anchors.right: parent.right; anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter; contentText: qsTr("Close"); onClicked: root.closeStep() }
    }
}
