import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"

// The intercom's structure or capabilities changed under the session.
Item {
    id: root
    property alias dialog: dialog
    readonly property bool structure: activeIntercom.hasConfigStructureChanged
    RVisualStateModelProxy { id: vsModel; entityAlias: "vsModel" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }

    function closeStep() { appActions.showConfigurationChangedWindow(false) }
    function reconnect() {
        const address = activeIntercom.connectionString
        userActions.intercomDisconnect()
        userActions.intercomConnect(address)
        closeStep()
    }
    function closeSession() {
        userActions.intercomDisconnect()
        closeStep()
    }

    // It opens by itself, and both of its choices end the session as it
    // is: no key acts here, the buttons are not on the Tab chain.
    ZorvanDialog {
        id: dialog
        objectName: "configurationChangedDialog"
        title: root.structure ? qsTr("Intercom Configuration Changed") : qsTr("Intercom Capabilities Changed")
        hideCloseButton: true
        dialogWidth: 400
        dialogHeight: 120
        visible: vsModel.isConfigurationChangedWindowVisible
        innerContent: Column {
            anchors.fill: parent
            anchors.margins: 14
            spacing: 8
            Text { textFormat: Text.PlainText; font: Fonts.controlBold; color: Style.textColor.highlighted
                text: root.structure ? qsTr("The intercom configuration structure has changed.") : qsTr("The intercom's capabilities have changed.") }
            DialogLine { width: parent.width }
            Text { width: parent.width; wrapMode: Text.WordWrap; textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.normal
                text: root.structure ? qsTr("Would you like to reconnect to the intercom with the new configuration structure or close the session?")
                                     : qsTr("Would you like to reconnect to the intercom with the new capabilities or close the session?") }
        }
        toolbar: Row {
            anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            ToolbarButton { objectName: "reconnectButton"; contentText: qsTr("Reconnect"); important: true; useBorder: true; activeFocusOnTab: false
                onClicked: root.reconnect() }
            ToolbarButton { objectName: "closeSessionButton"; contentText: qsTr("Close session"); type: ToolbarButton.Type.Danger; important: true
                activeFocusOnTab: false; onClicked: root.closeSession() }
        }
    }
}
