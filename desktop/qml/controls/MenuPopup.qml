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
}
