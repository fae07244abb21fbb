import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../configuration"
import "../scripts/helpfilePaths.js" as Help

// What the active and the standby frames are licensed for.
ZorvanDialog {
    id: root
    defaultButton: closeButton
    objectName: "frameLicenseDialog"
    title: qsTr("FRAME LICENSING OVERVIEW")
    dialogWidth: 560
    dialogHeight: 260

    RApplicationStateProxy { id: appState; entityAlias: "appState" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }
    RFrameLicenseViewModelProxy { id: licenses; entityAlias: "frameLicenseVm" }
    readonly property bool standbyShown: licenses.redundancyModeEnabled && licenses.redundancyMode !== 0

    function onClose() {
        close()
        appActions.showFrameLicenseWindow(false)
    }
    onEscapePressed: onClose()
    onHelpFilePressed: Help.openFrameLicensingHelpFile()
    Component.onCompleted: open()

    innerContent: ColumnLayout {
        anchors { fill: parent; margins: 10 }
        Row { spacing: 8
            Text { text: qsTr("Frame licensing for Intercom:"); font: Fonts.defaultFont; color: Style.textColor.normal }
            Text { textFormat: Text.PlainText; text: activeIntercom.deviceName; font: Fonts.defaultBold; color: Style.textColor.normal } }
        TabBar {
            id: tabs
            TabButton { id: activeTab; objectName: "activeTab"; text: qsTr("Active"); width: 120
                FocusMark { shown: activeTab.activeFocus } }
            TabButton { id: standbyTab; objectName: "standbyTab"; text: qsTr("Standby/Guard"); width: root.standbyShown ? 120 : 0; visible: root.standbyShown
                FocusMark { shown: standbyTab.activeFocus } }
        }
        StackLayout {
            Layout.fillWidth: true; Layout.fillHeight: true
            currentIndex: tabs.currentIndex
            FrameLicenseListView { objectName: "activeLicenses"; model: appState.intercomFrameModels }
            FrameLicenseListView { objectName: "standbyLicenses"; model: appState.redundantFrameModels; redundant: true }
        }
    }
    toolbar: ActionButton {
        id: closeButton; objectName: "closeButton"
        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        width: 80; height: 26; text: qsTr("Close")
        onClicked: root.onClose()
    }
}
