import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"

// Tells the user the intercom is connected; closes itself after a moment.
Item {
    id: root
    property alias dialog: dialog
    property alias timer: closeTimer
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }

    function closeStep() {
        closeTimer.stop()
        appActions.showIntercomConnectSuccessWindow(false)
        window.setKpFocus()
    }
    Timer { id: closeTimer; interval: Style.miniumDialogVisibility; onTriggered: root.closeStep() }

    ZorvanDialog {
        id: dialog
        objectName: "successDialog"
        title: qsTr("CONNECTION SUCCESSFUL")
        dialogWidth: 340
        dialogHeight: 150
        visible: vsModel.isIntercomConnectSuccessWindowVisible
        onOpened: closeTimer.start()
        function onClose() { root.closeStep() }
        onReturnEnterPressed: root.closeStep()
        onEscapePressed: root.closeStep()
        innerContent: Column {
            anchors.fill: parent
            anchors.margins: 14
            spacing: 6
            Text { text: qsTr("Connected to:"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
            Text { objectName: "deviceName"; text: activeIntercom.deviceName; textFormat: Text.PlainText; font: Fonts.largeBold; color: Style.connectionSuccessfulText }
            DialogLine { width: parent.width }
            ControllerAddress { intercomType: activeIntercom.intercomType; connectionString: activeIntercom.connectionString; ipPartner: activeIntercom.ipPartner }
        }
        toolbar: ToolbarButton { objectName: "closeButton"; anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
            contentText: qsTr("Close"); onClicked: root.closeStep() }
    }
}
