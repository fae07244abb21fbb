import QtQuick
import QtQuick.Controls
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// Asks before intercom-wide settings are applied (the intercom may reboot).
ZorvanDialog {
    id: root
    defaultButton: confirmApplyButton
    cancelButton: cancelApplyButton
    objectName: "applyConfirmation"
    title: qsTr("APPLY SETTINGS")
    dialogWidth: 360
    dialogHeight: 60
    signal confirmed()
    innerContent: Text {
        anchors { fill: parent; margins: 12 }
        wrapMode: Text.Wrap
        text: qsTr("Applying these settings may restart the intercom. Continue?")
        font: Fonts.defaultFont; color: Style.textColor.normal
    }
    toolbar: Row {
        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        spacing: 8
        layoutDirection: root.isMacPlatform ? Qt.LeftToRight : Qt.RightToLeft
        ActionButton { id: cancelApplyButton; objectName: "cancelApplyButton"; width: 80; height: 26; text: qsTr("Cancel"); onClicked: root.close() }
        ActionButton { id: confirmApplyButton; objectName: "confirmApplyButton"; width: 80; height: 26; text: qsTr("Apply"); onClicked: { root.close(); root.confirmed() } }
    }
}
