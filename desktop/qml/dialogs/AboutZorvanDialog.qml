import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"

// The client's and the bridge's versions.
Item {
    id: root
    property alias dialog: dialog
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }
    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }

    function closeStep() { appActions.showAppAboutWindow(false) }

    ZorvanDialog {
        id: dialog
        objectName: "aboutDialog"
        title: qsTr("ABOUT ORVEL QUILL INTERCOM MANAGEMENT SUITE")
        dialogWidth: 420
        dialogHeight: 120
        visible: vsModel.isAppAboutWindowVisible
        function onClose() { root.closeStep() }
        onEscapePressed: root.closeStep()
        innerContent: Column {
            anchors.fill: parent
            anchors.margins: 14
            spacing: 8
            Text { text: "ORVEL QUILL"; textFormat: Text.PlainText; font: Fonts.extraLarge; color: Style.brandColor }
            Row { spacing: 6
                Text { text: qsTr("ORVEL QUILL Version:"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                Text { text: appModel.zorvanVersionString; textFormat: Text.PlainText; font: Fonts.controlBold; color: Style.textColor.highlighted } }
            Row { spacing: 6
                Text { text: qsTr("Bridge Version:"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal }
                Text { text: appModel.bridgeVersionString; textFormat: Text.PlainText; font: Fonts.controlBold; color: Style.textColor.highlighted } }
        }
        toolbar: ToolbarButton { id: closeButton; objectName: "closeButton"; anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
            contentText: qsTr("Close"); onClicked: root.closeStep() }
    }
}
