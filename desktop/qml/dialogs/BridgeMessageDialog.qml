import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"

// What the bridge reports in its own words: a failure (changes the intercom
// refused and what became of the edits), or a notice (an apply that was
// made, with what did not last; the bridge back after a loss).
Item {
    id: root
    property alias dialog: dialog
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }
    readonly property bool notice: vsModel.isBridgeMessageNotice

    function closeStep() { appActions.showBridgeMessageWindow(false) }

    ZorvanDialog {
        id: dialog
        objectName: "bridgeMessageDialog"
        // What the bridge reports comes unasked: a stray Return leaves it readable.
        opensByItself: true
        title: vsModel.bridgeMessageTitle !== "" ? vsModel.bridgeMessageTitle
                                                 : (root.notice ? qsTr("NOTICE") : qsTr("INTERCOM ERROR"))
        dialogWidth: 420
        dialogHeight: Math.max(90, message.implicitHeight + 28)
        visible: vsModel.isBridgeMessageWindowVisible
        function onClose() { root.closeStep() }
        onReturnEnterPressed: root.closeStep()
        onEscapePressed: root.closeStep()
        innerContent: Row {
            anchors.fill: parent
            anchors.margins: 14
            spacing: 12
            Rectangle { objectName: root.notice ? "noticeMark" : "errorMark"; width: 28; height: 28; radius: 14
                color: root.notice ? Style.selectionColor : Colors.red_error
                Text { anchors.centerIn: parent; text: root.notice ? "i" : "!"; textFormat: Text.PlainText; font: Fonts.largeBold; color: Colors.white } }
            Text { id: message; objectName: "messageText"; width: parent.width - 40; wrapMode: Text.WordWrap; maximumLineCount: 6
                   elide: Text.ElideRight; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal
                   text: vsModel.bridgeMessageText }
        }
        toolbar: ToolbarButton { objectName: "closeButton"; important: true; anchors.right: parent.right; anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter; contentText: qsTr("Close"); onClicked: root.closeStep() }
    }
}
