import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// The connected intercom, and the way out of it.
Item {
    id: root
    readonly property bool isConnected: appModel.intercomConnectionStatus === 2
    readonly property bool hasPartner: activeIntercom.intercomType === 3
    readonly property bool acceptFirst: Qt.platform.os !== "osx" && Qt.platform.os !== "macos"
    property alias dialog: dialog
    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }

    function address(text) {
        if (Utility.isIPAddress(text))
            return text.split(".").join(" . ")
        return text === "" ? "- - -" : text
    }
    function partner(text) {
        if (text === "" || text === "0.0.0.0")
            return qsTr("not available")
        return text.split(".").join(" . ")
    }
    function closeStep() { appActions.showIntercomInformationWindow(false) }
    function disconnect() {
        if (appModel.pendingChangesCount > 0) {
            closeStep()
            appActions.showPendingChangesWarningWindow(true)
            userActions.intercomDisconnecting()
        } else {
            userActions.intercomDisconnect()
            closeStep()
        }
    }

    ZorvanDialog {
        id: dialog
        defaultButton: cancelButton
        objectName: "intercomInfoDialog"
        title: qsTr("INTERCOM INFO")
        dialogWidth: 340
        dialogHeight: root.hasPartner ? 150 : 100
        visible: vsModel.isIntercomInformationWindowVisible
        function onClose() { root.closeStep() }
        onEscapePressed: root.closeStep()
        innerContent: Column {
            anchors.fill: parent
            anchors.margins: 14
            spacing: 6
            Row { spacing: 6
                Text { text: qsTr("Connected to:"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                Text { objectName: "deviceName"; text: activeIntercom.deviceName === "" ? qsTr("Unavailable") : activeIntercom.deviceName
                    textFormat: Text.PlainText; font: Fonts.controlBold; color: Style.textColor.highlighted } }
            DialogLine { width: parent.width }
            Text { text: root.hasPartner ? qsTr("Main (Active Master Controller)") : qsTr("Controller"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.lessImportant }
            Text { objectName: "address"; text: root.address(activeIntercom.connectionString); textFormat: Text.PlainText; font: Fonts.mediumBold; color: Style.textColor.highlighted }
            Text { visible: root.hasPartner; text: qsTr("Partner (Standby Controller)"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.lessImportant }
            Text { objectName: "partner"; visible: root.hasPartner; text: root.partner(activeIntercom.ipPartner); textFormat: Text.PlainText; font: Fonts.mediumBold; color: Style.textColor.highlighted }
        }
        toolbar: Row {
            anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            layoutDirection: root.acceptFirst ? Qt.LeftToRight : Qt.RightToLeft
            ToolbarButton { objectName: "disconnectButton"; contentText: qsTr("Disconnect"); important: true; enabled: root.isConnected
                type: root.isConnected ? ToolbarButton.Type.Danger : ToolbarButton.Type.Default; onClicked: root.disconnect() }
            ToolbarButton { id: cancelButton; objectName: "cancelButton"; contentText: qsTr("Cancel"); onClicked: root.closeStep() }
        }
    }
}
