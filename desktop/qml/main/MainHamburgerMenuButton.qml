import QtQuick
import App.Colors 1.0
import App.Style 1.0
import "../controls"
import "../scripts/buttonKeys.js" as ButtonKeys

// Three bars; a click opens the window's menu below the button. Disabled
// while the menu is open. The menu is made the first time it opens and kept:
// its entries took a good part of the window's start. Opened by a key (on
// the button, or the window's menu key), it shows its first entry lit for
// the arrows, and closing gives the keyboard back to where it was.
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
    activeFocusOnTab: true
    Keys.onPressed: function (event) {
        if (ButtonKeys.presses(event)) {
            root.openMenuByKey()
            event.accepted = true
        }
    }
    FocusMark { shown: root.activeFocus }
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
    // Where the keyboard was before a key opened the menu, to go back to.
    property var keyboardBefore: null
    function openMenuByKey() {
        const window = root.Window.window
        keyboardBefore = window ? window.activeFocusItem : null
        openMenu()
        menuLoader.item.currentIndex = 0
    }
    function toggleMenuByKey() {
        if (menuLoader.item && menuLoader.item.visible)
            menuLoader.item.dismiss()
        else
            openMenuByKey()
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
            item.closed.connect(function () {
                const before = root.keyboardBefore
                root.keyboardBefore = null
                // An entry that opened a window or moved the keyboard keeps it there.
                const window = root.Window.window
                const now = window ? window.activeFocusItem : null
                if (before && (now === null || now === window.contentItem))
                    before.forceActiveFocus(Qt.PopupFocusReason)
            })
        }
    }
}
