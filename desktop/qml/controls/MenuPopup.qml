import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

Menu {
    id: root
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    topPadding: 8; bottomPadding: 8; leftPadding: 2; rightPadding: 2
    delegate: ContextMenuItem {}
    background: Rectangle { implicitWidth: 180; color: Style.menuBackgroundColor; border.color: Style.menuDividerColor; radius: 4 }

    // A menu is as wide as its widest entry, so that no text runs under its
    // shortcut (Qt's menus keep the width of their background). Measured as
    // the menu opens: entries change their texts while it is closed. Not at
    // aboutToShow: the entries are shown only after it, and a hidden entry
    // counts for none.
    function widestEntry() {
        let widest = 0
        for (let i = 0; i < count; ++i) {
            const entry = itemAt(i)
            if (entry && entry.visible)
                widest = Math.max(widest, entry.implicitWidth)
        }
        return widest
    }
    onVisibleChanged: if (visible) contentWidth = widestEntry()
}
