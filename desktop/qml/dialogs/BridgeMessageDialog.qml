import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"

// A failure the bridge reports in its own words, for example changes the
// intercom refused and what became of the edits.
Item {
    id: root
    property alias dialog: dialog
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }

    function closeStep() { appActions.showBridgeMessageWindow(false) }

    ZorvanDialog {
        id: dialog
        objectName: "bridgeMessageDialog"
        title: qsTr("INTERCOM ERROR")
        dialogWidth: 420
        dialogHeight: 90
        visible: vsModel.isBridgeMessageWindowVisible
        function onClose() { root.closeStep() }
        onReturnEnterPressed: root.closeStep()
        onEscapePressed: root.closeStep()
        innerContent: Row {
            anchors.fill: parent
            anchors.margins: 14
            spacing: 12
            Rectangle { width: 28; height: 28; radius: 14; color: Colors.red_error
                Text { anchors.centerIn: parent; text: "!"; textFormat: Text.PlainText; font: Fonts.largeBold; color: Colors.white } }
            Text { objectName: "messageText"; width: parent.width - 40; wrapMode: Text.WordWrap; maximumLineCount: 4
                   elide: Text.ElideRight; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal
                   text: vsModel.bridgeMessageText }
        }
        toolbar: ToolbarButton { objectName: "closeButton"; important: true; anchors.right: parent.right; anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter; contentText: qsTr("Close"); onClicked: root.closeStep() }
    }
}
