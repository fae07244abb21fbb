import QtQuick
import App.Colors 1.0
import App.Style 1.0

// Three bars; a click opens the window's menu below the button. Disabled
// while the menu is open.
Rectangle {
    id: root
    objectName: "mainHamburgerMenuButton"
    property var mainWindow: null
    property int kpEditorCount: 0
    readonly property alias menu: menu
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

    implicitWidth: 30
    implicitHeight: 28
    radius: 3
    enabled: !menu.visible
    color: area.pressed ? Style.enabledColor : (area.containsMouse ? Style.hoverColor : "transparent")
    Column {
        anchors.centerIn: parent
        spacing: 4
        Repeater {
            model: 3
            Rectangle { width: 16; height: 2; color: Style.textColor.normal }
        }
    }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: menu.open() }

    WindowsHamburgerMenu {
        id: menu
        y: root.height
        mainWindow: root.mainWindow
        kpEditorCount: root.kpEditorCount
        onOpenIntercomManager: root.openIntercomManager()
        onOpenKeypanelEditor: root.openKeypanelEditor()
        onOpenPartyLineEditor: root.openPartyLineEditor()
        onOpenIfbEditor: root.openIfbEditor()
        onOpenIfbSpecialListEditor: root.openIfbSpecialListEditor()
        onOpenSpecialListEditor: root.openSpecialListEditor()
        onOpenNamesEditor: root.openNamesEditor()
        onOpenAssignmentGroupEditor: root.openAssignmentGroupEditor()
        onOpenPropertyEditor: root.openPropertyEditor()
        onOpenDebugWindow: root.openDebugWindow()
        onOpenIntercomConfig: root.openIntercomConfig()
    }
}
