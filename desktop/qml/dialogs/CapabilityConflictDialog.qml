import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"

// The intercom speaks a version this client cannot work with.
Item {
    id: root
    property alias dialog: dialog
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }

    function closeStep() {
        appActions.showIntercomCapabilityConflictWindow(false)
        userActions.intercomDisconnect()
    }

    ZorvanDialog {
        id: dialog
        objectName: "conflictDialog"
        title: qsTr("INCOMPATIBLE INTERCOM")
        dialogWidth: 380
        dialogHeight: 90
        visible: vsModel.isIntercomCapabilityConflictWindowVisible
        function onClose() { root.closeStep() }
        onReturnEnterPressed: root.closeStep()
        onEscapePressed: root.closeStep()
        innerContent: Row {
            anchors.fill: parent
            anchors.margins: 14
            spacing: 12
            Rectangle { width: 28; height: 28; radius: 14; color: Colors.red_error
                Text { anchors.centerIn: parent; text: "!"; textFormat: Text.PlainText; font: Fonts.largeBold; color: Colors.white } }
            Text { width: parent.width - 40; wrapMode: Text.WordWrap; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal
                text: qsTr("This intercom is not compatible with this version of ORVEL QUILL. Please check the log file for additional details.") }
        }
        toolbar: ToolbarButton { anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
            contentText: qsTr("OK"); onClicked: root.closeStep() }
    }
}
