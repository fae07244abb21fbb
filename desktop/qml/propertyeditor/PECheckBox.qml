import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

CheckBox {
    id: root
    property bool changed: false
    property bool focused: false

    // The box shows the model's flag: a click asks for the change, and the
    // model's answer (not the click) checks or clears it.
    nextCheckState: function() { return checkState }

    implicitWidth: 69
    implicitHeight: 28
    padding: 0
    font: Fonts.control

    indicator: Rectangle {
        id: box
        width: 18
        height: 18
        x: 0
        y: (root.height - height) / 2
        radius: 2
        color: !root.enabled ? Style.unselectedControlColor
             : root.hovered ? Style.hoverColor
             : root.checked ? Style.enabledColor : Style.propertyEditor.checkboxOff
        PEImage {
            visible: root.checked
            source: "WhiteCheckIcon.png"
            backdrop: box.color
            width: parent.width * 2 / 3
            height: parent.height * 2 / 3
            anchors.centerIn: parent
        }
        ChangeIndicator {
            visible: root.changed
            size: ChangeIndicator.Size.Small
            x: parent.width - width / 2
            y: -height / 2
        }
    }
    contentItem: Text {
        leftPadding: root.text !== "" ? box.width + 6 : 0
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        wrapMode: Text.WordWrap
        verticalAlignment: Text.AlignVCenter
        color: root.enabled ? Style.textColor.lessImportant : Style.textColor.disabled
        opacity: root.enabled ? 1.0 : 0.3
    }
    background: Rectangle {
        color: "transparent"
        border.width: root.focused ? 1 : 0
        border.color: Style.hoverColor
    }
}
