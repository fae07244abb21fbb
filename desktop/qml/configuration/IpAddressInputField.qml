import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"
import "../scripts/utility.js" as Utility

// A frame's new IP address: sent on Return when it is a valid address other
// than the active intercom's own.
Popup {
    id: root
    property int frameIndex: 0
    property bool redundant: false
    property string address: ""
    property string activeConnectionString: ""
    readonly property bool duplicate: field.text === activeConnectionString
    readonly property bool valid: field.text !== "" && !duplicate && Utility.isIPAddress(field.text)
    padding: 2
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // The menus' own colours: the default popup is light, and our texts are pale.
    background: Rectangle { color: Style.menuBackgroundColor; border.color: Style.menuDividerColor; radius: 4 }
    onOpened: { field.text = address; field.forceActiveFocus() }
    function accept() {
        if (!valid)
            return
        intercomFrameSetupActions.changeConnectionString(field.text, frameIndex, redundant)
        close()
    }
    contentItem: Row {
        spacing: 4
        InputField {
            id: field
            objectName: "ipAddressField"
            width: 140; height: 24
            invalid: !root.valid
            Keys.onReturnPressed: root.accept()
            Keys.onEnterPressed: root.accept()
            // Escape drops the field's focus: the edit ends, the address unchanged.
            onActiveFocusChanged: {
                if (activeFocus)
                    return
                text = root.address
                if (root.opened)
                    root.close()
            }
            ZorvanToolTip { visible: root.opened && field.text !== "" && root.duplicate; contentText: qsTr("This IP Address already exists in the Frame Mapping Table.") }
        }
        Text {
            height: 24; verticalAlignment: Text.AlignVCenter; text: "\u2715"; font: Fonts.control; color: Style.textColor.description
            MouseArea { anchors.fill: parent; onClicked: if (field.activeFocus) field.text = "" }
        }
    }
}
