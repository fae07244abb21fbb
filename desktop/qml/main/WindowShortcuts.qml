import QtQuick

// The main window's keyboard shortcuts. The window makes them once its first
// frame is shown, with the start layout's docks: compiled before that frame
// they were a good part of the window's own document, and no key reaches the
// window before it is drawn. Made in the window's content item, so that a
// window shortcut belongs to the main window.
Item {
    id: shortcuts
    required property Window parentWindow

    Shortcut { sequence: "Ctrl+Shift+F"; onActivated: shortcuts.parentWindow.focusIntercomManagerSearch() }
    Shortcut { sequence: "F2"; onActivated: shortcuts.parentWindow.focusNextKeypanel() }
    Shortcut { sequence: "Shift+F2"; onActivated: shortcuts.parentWindow.focusNamesEditor(0) }
    Shortcut { sequence: "Shift+F3"; onActivated: shortcuts.parentWindow.focusNamesEditor(1) }
    Shortcut { sequence: "Shift+F4"; onActivated: shortcuts.parentWindow.focusNamesEditor(2) }
    Shortcut { sequence: "Shift+F5"; onActivated: shortcuts.parentWindow.focusNamesEditor(3) }
    Shortcut { sequence: "Alt+Shift+F5"; onActivated: shortcuts.parentWindow.focusNamesEditor(14) }
    Shortcut { sequence: "Shift+F6"; onActivated: shortcuts.parentWindow.focusNamesEditor(4) }
    Shortcut { sequence: "Shift+F7"; onActivated: shortcuts.parentWindow.focusNamesEditor(5) }
    Shortcut { sequence: "Ctrl+Shift+F8"; onActivated: shortcuts.parentWindow.focusNamesEditor(9) }
    Shortcut { sequence: "Ctrl+Shift+F9"; onActivated: shortcuts.parentWindow.focusNamesEditor(13) }
    Shortcut { sequence: "F3"; onActivated: shortcuts.parentWindow.setPLFocus() }
    Shortcut { sequence: "F4"; onActivated: shortcuts.parentWindow.setIFBFocus() }
    Shortcut {
        objectName: "ifbSpecialListShortcut"
        sequence: "F5"
        enabled: !shortcuts.parentWindow.isTarn
        onActivated: shortcuts.parentWindow.setIFBSLFocus()
    }
    Shortcut { sequence: "F6"; onActivated: shortcuts.parentWindow.setSLFocus() }
    Shortcut {
        objectName: "assignmentGroupShortcut"
        sequence: "Ctrl+F9"
        enabled: !shortcuts.parentWindow.isTarn
        onActivated: shortcuts.parentWindow.setAGRPFocus()
    }
    Shortcut { sequence: "F10"; onActivated: shortcuts.parentWindow.sendAllChanges() }
    Shortcut { sequence: "F11"; onActivated: shortcuts.parentWindow.setPeFocus() }
    Shortcut { sequence: "F12"; onActivated: shortcuts.parentWindow.setImFocus() }
    Shortcut {
        objectName: "openShortcut"
        sequences: [StandardKey.Open]
        context: Qt.ApplicationShortcut
        onActivated: shortcuts.parentWindow.openFileCommand()
    }
    Shortcut {
        objectName: "saveShortcut"
        sequences: [StandardKey.Save]
        context: Qt.ApplicationShortcut
        enabled: shortcuts.parentWindow.inFileMode || shortcuts.parentWindow.connected
        onActivated: shortcuts.parentWindow.saveFile()
    }
    Shortcut {
        objectName: "saveAsShortcut"
        sequences: [StandardKey.SaveAs]
        context: Qt.ApplicationShortcut
        enabled: shortcuts.parentWindow.inFileMode
        onActivated: shortcuts.parentWindow.saveFileAs()
    }
    Shortcut {
        objectName: "mergeShortcut"
        sequence: "Ctrl+M"
        context: Qt.ApplicationShortcut
        enabled: shortcuts.parentWindow.connected || shortcuts.parentWindow.inFileMode
        onActivated: shortcuts.parentWindow.mergeFile()
    }
}
