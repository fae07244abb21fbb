import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import App.Component 1.0
import "../controls"
import "../scripts/helpfilePaths.js" as Help

// The workspaces menu: start-up choice, the auto-saved layout, the saved
// workspaces (most recently opened first), the factory presets, save and update.
Popup {
    id: root
    objectName: "workspacesMenuPopup"
    property var mainWindow: null
    readonly property string autoSaved: "autoSavedLayout"
    readonly property bool isWindows: !(Qt.platform.os === "osx" || Qt.platform.os === "macos")
    readonly property string loadedLayout: workspaceSettings.loadedLayout
    readonly property bool userWorkspaceLoaded: loadedLayout !== "" && loadedLayout !== autoSaved
                                                && loadedLayout.indexOf("factoryPreset") < 0

    RApplicationSettingsProxy { id: applicationSettings; entityAlias: "applicationSettings" }
    RWorkspaceSettingsProxy { id: workspaceSettings; entityAlias: "workspaceSettings" }

    WorkspaceListSortProxyModel {
        id: sorted
        sourceModel: workspaceSettings.workspaceFiles
        Component.onCompleted: sortList()
    }

    function dispatch(object, method) {
        object[method].apply(object, Array.prototype.slice.call(arguments, 2))
    }
    function clearKeypanels() {
        mainWindow.deleteAllKpEditors()
    }
    function load(name) {
        clearKeypanels()
        dispatch(workspaceActions, "setWorkspaceChanged", false)
        dispatch(workspaceActions, "loadLayout", name)
    }
    // A saved workspace chosen from the list. Runs in the menu's own scope:
    // the load rebuilds the list, and the entry that asked is gone by then.
    function loadListed(name) {
        load(name)
        sorted.invalidateList()
        sorted.sortList()
        // The restore's floating-window geometry changes marked it; unmark.
        Qt.callLater(function () { root.dispatch(workspaceActions, "setWorkspaceChanged", false) })
        close()
    }
    // Opened by a key: the keyboard on its first entry.
    function focusFirstEntry() { autoSavedEntry.forceActiveFocus(Qt.TabFocusReason) }
    function toggleStartup(name) {
        dispatch(appActions, "startupLayoutChanged", applicationSettings.startupLayout === name ? "" : name)
    }

    width: 266
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle { color: Style.menuBackgroundColor; border.color: Style.menuDividerColor; radius: 4 }

    contentItem: FocusScope {
        implicitHeight: column.implicitHeight
        focus: true
        Keys.onPressed: function (event) {
            const help = event.key === Qt.Key_F1
                || (event.key === Qt.Key_H && (event.modifiers & Qt.ControlModifier) && (event.modifiers & Qt.ShiftModifier))
            if (help) { Help.openWorkspacesHelpFile(); event.accepted = true }
        }
        Column {
            id: column
            width: root.width
            Item {
                width: parent.width; height: 22
                Text { x: 8; anchors.verticalCenter: parent.verticalCenter; text: qsTr("Startup"); textFormat: Text.PlainText; font: Fonts.extraSmallBold; color: Style.textColor.lessImportant }
            }
            WorkspacesMenuListViewDelegate {
                id: autoSavedEntry
                objectName: "autoSavedEntry"
                fileName: qsTr("Last used (auto save)")
                loaded: root.loadedLayout === root.autoSaved
                isStartup: applicationSettings.startupLayout === root.autoSaved
                onSelected: { root.load(root.autoSaved); root.close() }
                onStartupToggled: root.toggleStartup(root.autoSaved)
                deletable: false
            }
            Rectangle { width: parent.width; height: 1; color: Style.menuDividerColor }
            ListView {
                id: list
                objectName: "workspaceList"
                width: parent.width
                height: Math.min(contentHeight, 28 * 8)
                clip: true
                model: sorted
                delegate: WorkspacesMenuListViewDelegate {
                    required property var modelData
                    width: list.width
                    fileName: modelData ? modelData.fileName : ""
                    changed: modelData ? modelData.workspace_changed : false
                    loaded: modelData ? root.loadedLayout === modelData.fileName : false
                    isStartup: modelData ? applicationSettings.startupLayout === modelData.fileName : false
                    onSelected: root.loadListed(fileName)
                    onStartupToggled: root.toggleStartup(fileName)
                    onDeleteRequested: root.dispatch(workspaceActions, "deleteLayout", fileName)
                }
            }
            Rectangle { width: parent.width; height: 1; color: Style.menuDividerColor }
            Item {
                width: parent.width; height: 20
                Text { x: 8; anchors.verticalCenter: parent.verticalCenter; text: qsTr("Factory Presets"); textFormat: Text.PlainText; font: Fonts.extraSmallBold; color: Style.textColor.lessImportant }
            }
            Row {
                x: 8
                spacing: 6
                height: 52
                Repeater {
                    model: 4
                    WorkspacesPresetIcon {
                        required property int index
                        number: index + 1
                        objectName: "factoryPresetTile" + number
                        onClicked: {
                            root.load("factory presets" + (root.isWindows ? "\\" : "/") + "factoryPreset" + number)
                            root.close()
                        }
                    }
                }
            }
            Rectangle { width: parent.width; height: 1; color: Style.menuDividerColor }
            WorkspacesMenuDelegate {
                objectName: "saveAsEntry"
                text: qsTr("Save layout as ...")
                icon: "\u2193"
                onClicked: { root.dispatch(appActions, "showWorkspacesSavePopup", true); root.close() }
            }
            WorkspacesMenuDelegate {
                objectName: "updateEntry"
                enabled: root.userWorkspaceLoaded
                text: root.userWorkspaceLoaded ? qsTr("Update %1").arg(root.loadedLayout) : qsTr("Update workspace")
                onClicked: {
                    root.dispatch(workspaceActions, "setWorkspaceChanged", false)
                    root.dispatch(workspaceActions, "saveLayout", root.loadedLayout)
                    root.close()
                }
            }
        }
    }
}
