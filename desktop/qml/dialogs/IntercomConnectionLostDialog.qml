import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// The intercom went away; the client tries to reconnect until the user gives up.
Item {
    id: root
    property alias dialog: dialog
    readonly property string createdTime: Utility.getCurrentLocaleTimeString()
    readonly property bool hasPendingChanges: appModel.pendingChangesCount > 0
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }
    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }

    function closeStep() {
        appActions.showIntercomConnctionLostWindow(false)
        userActions.intercomDisconnect()
    }

    // It opens by itself, over whatever the user was typing, and its one
    // button may discard every pending change: no key acts here, the
    // button is not on the Tab chain, only a click takes it.
    ZorvanDialog {
        id: dialog
        objectName: "connectionLostDialog"
        title: qsTr("CONNECTION TO INTERCOM LOST")
        hideCloseButton: true
        dialogWidth: 380
        dialogHeight: root.hasPendingChanges ? 200 : 176
        visible: vsModel.isIntercomConnectionLostWindowVisible
        innerContent: Column {
            anchors.fill: parent
            anchors.margins: 14
            spacing: 6
            Row { spacing: 6
                Text { text: qsTr("Connection lost to:"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                Text { text: activeIntercom.deviceName; textFormat: Text.PlainText; font: Fonts.controlBold; color: Style.textColor.highlighted } }
            Row { spacing: 6
                Text { text: qsTr("Time:"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                Text { text: root.createdTime; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.highlighted } }
            DialogLine { width: parent.width }
            Row { spacing: 6
                Text { text: qsTr("Automatic reconnection to:"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                Text { text: activeIntercom.connectionString; textFormat: Text.PlainText; font: Fonts.controlBold; color: Style.textColor.highlighted } }
            ZorvanIndeterminateProgressBar { width: parent.width }
            Text {
                objectName: "discardWarning"
                visible: root.hasPendingChanges
                width: parent.width
                wrapMode: Text.WordWrap
                textFormat: Text.StyledText
                font: Fonts.control
                color: Style.textColor.normal
                text: qsTr("Cancelling the reconnection process will discard all") + " <font color=\"" + Style.pendingChangesColor + "\">"
                      + Number(appModel.pendingChangesCount) + "</font> " + qsTr("pending changes.")
            }
        }
        toolbar: ToolbarButton {
            id: closeConnectionButton; objectName: "closeConnectionButton"
            activeFocusOnTab: false
            anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
            type: root.hasPendingChanges ? ToolbarButton.Type.Danger : ToolbarButton.Type.Default
            contentText: root.hasPendingChanges ? qsTr("Discard changes & Close connection") : qsTr("Close connection")
            onClicked: root.closeStep()
        }
    }
}
