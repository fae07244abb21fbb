import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// The lost intercom is back.
Item {
    id: root
    property alias dialog: dialog
    readonly property string createdTime: Utility.getCurrentLocaleTimeString()
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }

    function closeStep() { appActions.showIntercomReconnectedWindow(false) }

    ZorvanDialog {
        id: dialog
        // It opens by itself: Escape closes it, a Return meant for the field it
        // interrupted does nothing.
        objectName: "reconnectedDialog"
        title: qsTr("RECONNECTION SUCCESSFUL")
        dialogWidth: 340
        dialogHeight: 120
        visible: vsModel.isIntercomReconnectedWindowVisible
        function onClose() { root.closeStep() }
        onEscapePressed: root.closeStep()
        innerContent: Column {
            anchors.fill: parent
            anchors.margins: 14
            spacing: 6
            Row { spacing: 6
                Text { text: qsTr("Reconnected to Intercom:"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                Text { text: activeIntercom.deviceName; textFormat: Text.PlainText; font: Fonts.controlBold; color: Style.textColor.highlighted } }
            Row { spacing: 6
                Text { text: qsTr("Time:"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                Text { text: root.createdTime; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.highlighted } }
            DialogLine { width: parent.width }
            Row { spacing: 0
                Text { text: qsTr("IP: "); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                Text { text: activeIntercom.connectionString; textFormat: Text.PlainText; font: Fonts.controlBold; color: Style.connectionSuccessfulText } }
        }
        toolbar: ToolbarButton { id: closeButton; objectName: "closeButton"; anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
            contentText: qsTr("Close"); onClicked: root.closeStep() }
    }
}
