import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

RadioButton {
    id: root
    property color hoverColor: Style.hoverColor
    property bool parentHovered: false
    readonly property color tint: (hovered || parentHovered) ? hoverColor : (checked ? Style.enabledColor : Style.defaultControlColor)
    font: Fonts.control
    indicator: Rectangle {
        x: root.leftPadding; y: (root.height - height) / 2
        width: 12; height: 12; radius: 6; color: "transparent"; border.color: root.tint
        Rectangle { anchors.centerIn: parent; width: 6; height: 6; radius: 3; color: root.tint; visible: root.checked }
    }
    // The ring shows the state; the label is drawn to be read (the ring's
    // colours read at under 4.5:1 on the dialogs).
    contentItem: Text { leftPadding: 18; text: root.text; textFormat: Text.PlainText; font: root.font
        color: (root.hovered || root.parentHovered) ? Style.textColor.hovered : Style.textColor.normal
        verticalAlignment: Text.AlignVCenter; opacity: root.enabled ? 1 : 0.3 }
    // Whenever it has the keyboard, however it got it.
    FocusMark { shown: root.activeFocus }
}
