import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

CheckBox {
    id: root
    property int boxWidth: 12
    property int boxHeight: 12
    property color hoverColor: Style.hoverColor
    property bool parentHovered: false
    property bool selected: false
    readonly property color borderColor: (hovered || parentHovered) ? hoverColor : (selected ? Colors.white : (checked ? Style.enabledColor : Style.defaultControlColor))
    font: Fonts.control
    indicator: Rectangle {
        x: root.leftPadding; y: (root.height - height) / 2
        width: root.boxWidth; height: root.boxHeight; radius: 2
        color: root.hovered ? root.hoverColor : "transparent"
        border.color: root.borderColor
        Text { anchors.centerIn: parent; visible: root.checked; text: "\u2713"; font: Fonts.extraSmallBold; textFormat: Text.PlainText
            color: (root.hovered || root.parentHovered || root.selected) ? Colors.white : Colors.green }
    }
    contentItem: Text {
        leftPadding: root.boxWidth + 6; text: root.text; textFormat: Text.PlainText; font: root.font; verticalAlignment: Text.AlignVCenter
        // The box shows the state; the label is drawn to be read (the box's
        // colours read at under 4.5:1 on the dialogs).
        color: (root.hovered || root.parentHovered) ? Style.textColor.hovered : Style.textColor.normal
        opacity: root.enabled ? 1 : 0.3
    }
    // Whenever it has the keyboard, however it got it: Space toggles it then.
    FocusMark { shown: root.activeFocus }
}
