import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"

// Shown while the client connects to an intercom or opens a file.
Item {
    id: root
    property alias dialog: dialog
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }
    RFileModeModelProxy { id: fileModeModel; entityAlias: "fileModeModel" }

    function closeStep() {
        appActions.showIntercomConnectingWindow(false)
        userActions.intercomDisconnect()
    }

    ZorvanDialog {
        id: dialog
        objectName: "connectingDialog"
        title: fileModeModel.isInFileMode ? qsTr("Opening file...") : qsTr("Connecting...")
        dialogWidth: 320
        dialogHeight: 100
        hideToolbar: true
        visible: vsModel.isIntercomConnectingWindowVisible
        function onClose() { root.closeStep() }
        innerContent: Column {
            anchors.centerIn: parent
            spacing: 8
            Text { visible: !fileModeModel.isInFileMode; text: qsTr("Connecting to:"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
            Text { objectName: "address"; visible: !fileModeModel.isInFileMode; text: activeIntercom.connectionString; textFormat: Text.PlainText; font: Fonts.mediumBold; color: Style.textColor.highlighted }
            ZorvanIndeterminateProgressBar { }
            Text { visible: fileModeModel.isInFileMode; text: qsTr("Loading ..."); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
        }
    }
}
