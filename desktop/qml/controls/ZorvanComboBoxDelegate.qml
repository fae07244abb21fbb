import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

ItemDelegate {
    id: root
    property int textLeftMargin: 4
    property int textHorizontalAlignment: Text.AlignLeft
    height: 24
    font: Fonts.control
    contentItem: Text { leftPadding: root.textLeftMargin; text: root.text; textFormat: Text.PlainText; font: root.font
        horizontalAlignment: root.textHorizontalAlignment; verticalAlignment: Text.AlignVCenter; elide: Text.ElideRight
        color: (root.hovered || root.highlighted || root.pressed) ? Style.textColor.hovered : Style.textColor.normal }
    background: Rectangle {
        color: root.hovered ? Style.hoverColor : (root.highlighted ? Style.listSelectionColor : (root.pressed ? Style.enabledColor : Style.menuBackgroundColor))
    }
}
