import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import App.Entity 1.0
import "../controls"

// Opens or closes the workspaces menu; disabled while the menu is open.
Rectangle {
    id: root
    objectName: "workspacesButton"
    property var mainWindow: null
    readonly property alias menu: menu
    implicitWidth: 44
    implicitHeight: 26
    radius: 3
    enabled: !menu.visible
    color: area.pressed ? Style.enabledColor : (area.containsMouse ? Style.hoverColor : "transparent")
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
        onClicked: menu.visible ? menu.close() : menu.open()
    }
    ZorvanToolTip {
        visible: area.containsMouse
        headline: qsTr("Select or save a Workspace")
        contentText: root.startupText + "\n" + qsTr("Saved layouts show up in the Workspaces list")
    }
    WorkspacesMenuPopup {
        id: menu
        mainWindow: root.mainWindow
        x: root.width - width
        y: root.height
    }
}
