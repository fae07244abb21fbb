import QtQuick
import QtQuick.Controls
import App.Fonts 1.0
import App.Style 1.0

// The key state menu's heading: its question, not an entry to choose.
MenuItem {
    enabled: false
    height: 24
    contentItem: Text { text: qsTr("Change Key state on the device now?"); font: Fonts.controlItalic; color: Style.textColor.lessImportant }
    background: Item {}
    // Never a submenu nor checkable: the style's arrow and check images are
    // not made.
    arrow: null
    indicator: null
}
