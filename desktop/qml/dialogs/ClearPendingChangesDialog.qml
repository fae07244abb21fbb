import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"

// Asks before every pending change of the session is dropped.
Item {
    id: root
    property alias dialog: dialog
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }
    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }

    function closeStep() { appActions.showClearPendingChangesWindow(false) }
    function clear() {
        appActions.clearChanges()
        closeStep()
    }

    ZorvanDialog {
        id: dialog
        objectName: "clearPendingChangesDialog"
        title: qsTr("Clear all pending changes")
        dialogWidth: 300
        dialogHeight: 90
        visible: vsModel.isClearPendingChangesWindowVisible
        function onClose() { root.closeStep() }
        onReturnEnterPressed: root.clear()
        onEscapePressed: root.closeStep()
        innerContent: Column {
            anchors.centerIn: parent
            spacing: 8
            Text { objectName: "headline"; textFormat: Text.StyledText; font: Fonts.defaultItalicBold; color: Style.textColor.description
                text: qsTr("Clear all") + " <font color=\"" + Style.pendingChangesColor + "\">" + Number(appModel.pendingChangesCount) + "</font> " + qsTr("pending changes?") }
            Text { text: qsTr("This action will reset the session to\nthe current state of the intercom."); textFormat: Text.PlainText
                font: Fonts.defaultFont; color: Style.textColor.normal }
        }
        toolbar: Row {
            anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            ToolbarButton { objectName: "clearButton"; type: ToolbarButton.Type.Danger; important: true; contentText: qsTr("Clear"); onClicked: root.clear() }
            ToolbarButton { objectName: "cancelButton"; contentText: qsTr("Cancel"); onClicked: root.closeStep() }
        }
    }
}
