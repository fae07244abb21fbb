import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../scripts/utility.js" as Utility
import "../scripts/helpfilePaths.js" as Help

// The menu inside the main window (menu button of the header). Enabling
// follows the active intercom's status (4: connected), not the application's.
MenuPopup {
    id: root
    objectName: "windowsHamburgerMenu"
    property int kpEditorCount: 0
    property var mainWindow: null
    signal openIntercomManager()
    signal openKeypanelEditor()
    signal openPartyLineEditor()
    signal openIfbEditor()
    signal openIfbSpecialListEditor()
    signal openSpecialListEditor()
    signal openNamesEditor()
    signal openAssignmentGroupEditor()
    signal openPropertyEditor()
    signal openDebugWindow()
    signal openIntercomConfig()

    RApplicationModelProxy { id: appModel; entityAlias: "appModel" }
    RIntercomDeviceProxy { id: activeIntercom; entityAlias: "activeIntercom" }
    RFileModeModelProxy { id: fileMode; entityAlias: "fileModeModel" }

    readonly property bool conn: activeIntercom.intercomStatus === 4
    readonly property bool cfg: Utility.isIntercomConfigurationEnabled(activeIntercom.intercomType)
    readonly property bool appConnected: appModel.intercomConnectionStatus === 2
    readonly property bool tarn: activeIntercom.intercomType === 13
    readonly property bool keypanelsHidden: mainWindow !== null && mainWindow.kpsHidden

    function call(name) {
        mainWindow[name]()
    }

    // The keys the window binds to the file commands, as the platform names
    // them (none where it binds none: Save As on a plain X11 session).
    property QtObject openKeys: Shortcut { sequence: StandardKey.Open; enabled: false }
    property QtObject saveKeys: Shortcut { sequence: StandardKey.Save; enabled: false }
    property QtObject saveAsKeys: Shortcut { sequence: StandardKey.SaveAs; enabled: false }

    MenuPopup {
        title: qsTr("File")
        ContextMenuItem { text: qsTr("Open..."); shortcutText: root.openKeys.nativeText; onTriggered: root.call("openFileCommand") }
        ContextMenuItem { text: qsTr("Save"); shortcutText: root.saveKeys.nativeText; enabled: fileMode.isInFileMode || root.appConnected; onTriggered: root.call("saveFile") }
        ContextMenuItem { text: qsTr("Save As..."); shortcutText: root.saveAsKeys.nativeText; enabled: fileMode.isInFileMode; onTriggered: root.call("saveFileAs") }
        ContextMenuItem { text: qsTr("Merge..."); shortcutText: qsTr("Ctrl+M"); enabled: root.appConnected || fileMode.isInFileMode; onTriggered: root.call("mergeFile") }
        ContextMenuItem {
            objectName: "exitItem"
            text: qsTr("Exit")
            onTriggered: root.call("exitApplication")
        }
    }
    ContextMenuItem {
        objectName: "settingsItem"
        text: qsTr("Settings")
        onTriggered: appActions.showAppSettingsWindow(true)
    }
    MenuPopup {
        title: qsTr("Intercom Configuration")
        enabled: root.conn && !fileMode.isInFileMode
        ContextMenuItem {
            text: qsTr("Edit Intercom Name")
            enabled: root.conn
            onTriggered: {
                appActions.clearIntercomNameChanges()
                appActions.requestIntercomName()
                appActions.showChangeIntercomNameWindow(true)
            }
        }
        ContextMenuItem { text: qsTr("Size and Options"); enabled: root.cfg; onTriggered: root.openIntercomConfig() }
        ContextMenuItem {
            text: qsTr("Frame Mapping"); enabled: root.cfg
            onTriggered: { appActions.requestFrameMapping(); appActions.showFrameSetupWindow(true) }
        }
        ContextMenuItem {
            text: qsTr("Port Allocation"); enabled: root.cfg
            onTriggered: { appActions.requestPortAllocationTable(); appActions.showPortAllocationWindow(true) }
        }
    }
    MenuPopup {
        title: qsTr("View")
        ContextMenuItem { text: qsTr("Intercom Manager"); shortcutText: "F12"; onTriggered: root.openIntercomManager() }
        ContextMenuItem {
            text: root.kpEditorCount > 0 ? qsTr("Additional Keypanel Editor") : qsTr("Keypanel Editor")
            enabled: !root.keypanelsHidden
            onTriggered: root.openKeypanelEditor()
        }
        ContextMenuItem { text: qsTr("Party Line Editor"); shortcutText: "F3"; onTriggered: root.openPartyLineEditor() }
        ContextMenuItem { text: qsTr("IFB Editor"); shortcutText: "F4"; onTriggered: root.openIfbEditor() }
        ContextMenuItem { text: qsTr("IFB Special List Editor"); shortcutText: "F5"; visible: !root.tarn; height: visible ? implicitHeight : 0; onTriggered: root.openIfbSpecialListEditor() }
        ContextMenuItem { text: qsTr("Special List Editor"); shortcutText: "F6"; onTriggered: root.openSpecialListEditor() }
        ContextMenuItem { text: qsTr("AGRP Editor"); shortcutText: qsTr("Ctrl+F9"); visible: !root.tarn; height: visible ? implicitHeight : 0; onTriggered: root.openAssignmentGroupEditor() }
        ContextMenuItem { text: qsTr("Names Editor"); onTriggered: root.openNamesEditor() }
        ContextMenuItem { text: qsTr("Properties"); shortcutText: "F11"; onTriggered: root.openPropertyEditor() }
        ContextMenuItem { text: qsTr("Debug Window"); onTriggered: root.openDebugWindow() }
    }
    MenuPopup {
        title: qsTr("Status")
        enabled: root.conn
        ContextMenuItem {
            text: qsTr("Device Firmware")
            visible: root.conn
            height: visible ? implicitHeight : 0
            onTriggered: { appActions.requestKeypanelFirmware(); appActions.showDeviceFirmwareWindow(true) }
        }
    }
    MenuPopup {
        title: qsTr("Help")
        ContextMenuItem { text: qsTr("Open Help"); onTriggered: Help.openHelpFile() }
        ContextMenuItem { text: qsTr("About ORVEL QUILL"); onTriggered: appActions.showAppAboutWindow(true) }
    }
}
