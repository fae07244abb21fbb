import QtQuick
import App.Colors 1.0
import App.Style 1.0

// Three bars; a click opens the window's menu below the button. Disabled
// while the menu is open. The menu is made the first time it opens and kept:
// its entries took a good part of the window's start.
Rectangle {
    id: root
    objectName: "mainHamburgerMenuButton"
    property var mainWindow: null
    property int kpEditorCount: 0
    readonly property var menu: menuLoader.item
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
    enabled: !(menuLoader.item && menuLoader.item.visible)
    color: area.pressed ? Style.enabledColor : (area.containsMouse ? Style.hoverColor : "transparent")
    Column {
        anchors.centerIn: parent
        spacing: 4
        Repeater {
            model: 3
            Rectangle { width: 16; height: 2; color: Style.textColor.normal }
        }
    }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: root.openMenu() }

    function openMenu() {
        if (menuLoader.status === Loader.Null)
            menuLoader.setSource("qrc:/qml/main/WindowsHamburgerMenu.qml", {
                "y": Qt.binding(function () { return root.height }),
                "mainWindow": Qt.binding(function () { return root.mainWindow }),
                "kpEditorCount": Qt.binding(function () { return root.kpEditorCount })
            })
        menuLoader.item.open()
    }
    Loader {
        id: menuLoader
        onLoaded: {
            item.openIntercomManager.connect(root.openIntercomManager)
            item.openKeypanelEditor.connect(root.openKeypanelEditor)
            item.openPartyLineEditor.connect(root.openPartyLineEditor)
            item.openIfbEditor.connect(root.openIfbEditor)
            item.openIfbSpecialListEditor.connect(root.openIfbSpecialListEditor)
            item.openSpecialListEditor.connect(root.openSpecialListEditor)
            item.openNamesEditor.connect(root.openNamesEditor)
            item.openAssignmentGroupEditor.connect(root.openAssignmentGroupEditor)
            item.openPropertyEditor.connect(root.openPropertyEditor)
            item.openDebugWindow.connect(root.openDebugWindow)
            item.openIntercomConfig.connect(root.openIntercomConfig)
        }
    }
}
