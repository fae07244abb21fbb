import QtQuick
import QtQuick.Controls
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// Radio button of the size and frame set-up dialogs: a circle that fills when
// selected, its text dimmed while disabled.
RadioButton {
    id: root
    font: Fonts.control
    indicator: Rectangle {
        x: 0; y: (root.height - height) / 2
        width: 16; height: 16; radius: 8
        color: "transparent"
        border.color: Style.textColor.normal
        Rectangle {
            anchors.centerIn: parent
            width: 8; height: 8; radius: 4
            visible: root.checked
            color: Style.textColor.normal
        }
    }
    contentItem: Text {
        leftPadding: 22
        textFormat: Text.PlainText
        text: root.text
        font: root.font
        opacity: root.enabled ? 1 : 0.4
        color: Style.textColor.normal
        verticalAlignment: Text.AlignVCenter
    }
    // Whenever it has the keyboard, however it got it.
    FocusMark { shown: root.activeFocus }
}
