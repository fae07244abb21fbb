import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// The cloud frame's port count, typed: 0 to the ports left up to the last port.
Popup {
    id: root
    property int maximum: 0
    property int frameIndex: 0
    property alias text: field.text
    padding: 4
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // The menus' own colours: the default popup is light, and our texts are pale.
    background: Rectangle { color: Style.menuBackgroundColor; border.color: Style.menuDividerColor; radius: 4 }
    onOpened: field.forceActiveFocus()
    contentItem: Row {
        spacing: 6
        InputField {
            id: field
            objectName: "cloudPortsField"
            width: 70; height: 24
            validator: IntValidator { bottom: 0; top: root.maximum }
            invalid: !acceptableInput
            color: invalid ? Colors.warning_dark : Style.textColor.normal
            Keys.onReturnPressed: root.accept()
            Keys.onEnterPressed: root.accept()
            onActiveFocusChanged: if (!activeFocus) root.close()
        }
        Text { height: 24; verticalAlignment: Text.AlignVCenter; textFormat: Text.PlainText; text: "/ " + root.maximum; font: Fonts.control; color: Style.textColor.normal }
        Text {
            height: 24; verticalAlignment: Text.AlignVCenter; text: "\u2715"; font: Fonts.control; color: Style.textColor.description
            MouseArea { anchors.fill: parent; onClicked: if (field.activeFocus) field.text = "" }
        }
    }
    function accept() {
        if (!field.acceptableInput)
            return
        intercomConfigurationActions.changePortIndex(parseInt(field.text), frameIndex)
        close()
    }
}
