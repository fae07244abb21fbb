import QtQuick
import App.Style 1.0
import App.Entity 1.0
import "../controls"

// The pending changes of the list on show: their count, a reset button that
// asks first, and SEND. Disabled without changes and in file mode.
Row {
    id: root
    property int changeCount: 0
    property int widgetId: 0
    property string countToolTip: ""
    property string resetToolTip: ""
    property string sendToolTip: ""
    property bool inFileMode: fileMode.isInFileMode
    // Where the keyboard goes from SEND once it has sent (SEND is then
    // disabled and would leave the keyboard nowhere).
    property Item keyboardAfterSend: null
    readonly property bool controlEnabled: changeCount > 0 && !inFileMode

    signal sendChangesClicked()
    signal clearChangesClicked()

    spacing: 6
    enabled: controlEnabled

    RFileModeModelProxy { id: fileMode; entityAlias: "fileModeModel" }

    PendingChangeIndicator {
        anchors.verticalCenter: parent.verticalCenter
        changes: root.changeCount
        toolTipString: root.countToolTip
    }
    ToolbarButton {
        id: reset
        objectName: "resetButton"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.changeCount > 0
        contentText: qsTr("RESET")
        discardChanges: true
        onClicked: clearDialog.active = true
        ZorvanToolTip { visible: reset.containsMouse; contentText: root.resetToolTip }
    }
    UpdateAllButton {
        id: send
        objectName: "sendButton"
        anchors.verticalCenter: parent.verticalCenter
        baseText: qsTr("SEND")
        enabled: root.controlEnabled
        onClicked: {
            if (!root.controlEnabled)
                return
            const hadKeyboard = send.activeFocus
            root.sendChangesClicked()
            if (hadKeyboard && root.keyboardAfterSend)
                root.keyboardAfterSend.forceActiveFocus()
        }
        // A Tab stop of the editor's header: Return or Space sends.
        activeFocusOnTab: true
        Keys.onPressed: function (event) {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || (event.key === Qt.Key_Space && !event.isAutoRepeat)) {
                event.accepted = true
                clicked()
            }
        }
        FocusMark { shown: send.activeFocus }
        HoverHandler { id: sendHover }
        ZorvanToolTip { visible: sendHover.hovered && root.sendToolTip !== ""; contentText: root.sendToolTip }
    }
    Loader {
        id: clearDialog
        active: false
        sourceComponent: ClearPendingPortChangesDialog {
            pendingChangeCount: root.changeCount
            widgetId: root.widgetId
            Component.onCompleted: open()
            onClearChanges: root.clearChangesClicked()
            onCloseWindow: clearDialog.active = false
            onClosed: clearDialog.active = false
        }
    }
}
