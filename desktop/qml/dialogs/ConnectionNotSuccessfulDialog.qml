import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// Tells the user the intercom could not be reached, and why.
Item {
    id: root
    property alias dialog: dialog
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }
    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }

    function closeStep() {
        appActions.showIntercomConnectNotSuccessfulWindow(false)
        userActions.intercomDisconnect()
    }

    ZorvanDialog {
        id: dialog
        objectName: "failureDialog"
        title: qsTr("THE CONNECTION WAS NOT SUCCESSFUL")
        dialogWidth: 380
        dialogHeight: 140
        // Not under the bridge failure window (an attempt cut off by the
        // bridge connection): it shows once that one is closed or the bridge is back.
        visible: vsModel.isIntercomConnectFailureWindowVisible && !vsModel.isBridgeConnectionFailureWindowVisible
        function onClose() { root.closeStep() }
        onReturnEnterPressed: root.closeStep()
        onEscapePressed: root.closeStep()
        innerContent: Column {
            anchors.fill: parent
            anchors.margins: 14
            spacing: 8
            Text { text: qsTr("Unable to connect to:"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
            BackToAddress {
                address: activeIntercom.connectionString
                onClicked: { appActions.showIntercomConnectWindow(true); root.closeStep() }
            }
            Text { objectName: "errorText"; text: Utility.intercomConnectionErrorTypeToText(appModel.intercomConnectionError)
                textFormat: Text.PlainText; font: Fonts.control; color: Style.connectionUnsuccessfulText }
            NetworkSearchButton { objectName: "searchButton"; onClicked: { appActions.showAvailableIntercomWindow(true); root.closeStep() } }
        }
        toolbar: ToolbarButton { objectName: "closeButton"; anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
            contentText: qsTr("Close"); onClicked: root.closeStep() }
    }
}
