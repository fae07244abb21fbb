import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"
import "../scripts/buttonKeys.js" as ButtonKeys

// Opens or closes the workspaces menu; disabled while the menu is open. The
// menu is made the first time it opens and kept.
Rectangle {
    id: root
    objectName: "workspacesButton"
    property var mainWindow: null
    readonly property var menu: menuLoader.item
    implicitWidth: 44
    implicitHeight: 26
    radius: 3
    enabled: !(menuLoader.item && menuLoader.item.visible)
    color: area.pressed ? Style.enabledColor : (area.containsMouse ? Style.hoverColor : "transparent")
    activeFocusOnTab: true
    Keys.onPressed: function (event) {
        if (ButtonKeys.presses(event)) {
            root.openMenu()
            root.menu.focusFirstEntry()
            root.openedByKey = true
            event.accepted = true
        }
    }
    FocusMark { shown: root.activeFocus }
    RApplicationSettingsProxy { id: applicationSettings; entityAlias: "applicationSettings" }
    // What the next start will show: the layout chosen under "Startup".
    readonly property string startupText: {
        const layout = applicationSettings.startupLayout
        if (layout === "autoSavedLayout")
            return qsTr("Starts with the last used layout (updated automatically)")
        if (layout === "")
            return qsTr("Starts with the default layout")
        return qsTr("Starts with the workspace %1").arg(layout)
    }
    Row {
        anchors.centerIn: parent
        spacing: 3
        Text { text: "\u25A6"; textFormat: Text.PlainText; font.pixelSize: 16; color: Style.textColor.normal }
        Text { text: "\u25BE"; textFormat: Text.PlainText; font.pixelSize: 11; color: Style.textColor.normal; anchors.verticalCenter: parent.verticalCenter }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.menu && root.menu.visible ? root.menu.close() : root.openMenu()
    }
    HoverToolTip {
        shown: area.containsMouse
        headline: qsTr("Select or save a Workspace")
        contentText: root.startupText + "\n" + qsTr("Saved layouts show up in the Workspaces list")
    }
    function openMenu() {
        if (menuLoader.status === Loader.Null)
            menuLoader.setSource("qrc:/qml/main/WorkspacesMenuPopup.qml", {
                "mainWindow": Qt.binding(function () { return root.mainWindow }),
                "y": Qt.binding(function () { return root.height })
            })
        menuLoader.item.x = Qt.binding(function () { return root.width - menuLoader.item.width })
        menuLoader.item.open()
    }
    // Opened by a key, the menu gives the keyboard back to the button as it
    // closes (disabled while the menu is open, the button let it go), unless
    // an entry took it elsewhere.
    property bool openedByKey: false
    Loader { id: menuLoader }
    Connections {
        target: menuLoader.item
        function onClosed() {
            if (!root.openedByKey)
                return
            root.openedByKey = false
            const window = root.Window.window
            const now = window ? window.activeFocusItem : null
            if (now === null || now === window.contentItem)
                Qt.callLater(function () { root.forceActiveFocus(Qt.PopupFocusReason) })
        }
    }
}
