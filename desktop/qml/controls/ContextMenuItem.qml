import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

MenuItem {
    id: root
    property color textColor: Style.textColor.normal
    property alias contentTextItem: label
    property string shortcutText: ""
    property string image: ""
    property bool showToggleSwitch: false
    // Made only for an entry that shows it: most entries of the menus are plain.
    readonly property Item toggleSwitch: toggle.item
    property bool toggleSwitchState: false
    property bool parentHovered: false
    property bool selected: false
    signal toggled()
    // Lit under the pointer and where the arrow keys put the menu's current
    // entry alike, so that a keyboard user sees where the keys act.
    readonly property bool lit: (hovered || highlighted) && enabled

    implicitHeight: visible ? 24 : 0
    height: visible ? 24 : 0
    font: Fonts.control
    contentItem: Item {
        implicitWidth: label.implicitWidth + shortcut.implicitWidth + 60
        Loader {
            id: toggle
            active: root.showToggleSwitch
            x: 12 - root.leftPadding; anchors.verticalCenter: parent.verticalCenter
            sourceComponent: ToggleSwitchSmall { toggleState: root.toggleSwitchState; parentHovered: root.hovered; onClicked: root.toggled() }
        }
        Loader {
            active: root.image !== ""
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: Image { source: root.image; width: 16; height: 16 }
        }
        Text { id: check; visible: root.checked; text: "\u2713"; color: Colors.green; font: root.font; textFormat: Text.PlainText; anchors.verticalCenter: parent.verticalCenter }
        Text {
            id: label
            x: (root.showToggleSwitch || root.checkable ? 34 : 6) - root.leftPadding
            anchors.verticalCenter: parent.verticalCenter
            text: root.text; textFormat: Text.PlainText; font: root.font
            color: root.lit ? Style.textColor.hovered : (!root.enabled ? Style.textColor.disabled
                   : (root.showToggleSwitch && root.toggleSwitchState ? Style.enabledColor : root.textColor))
        }
        Text { id: shortcut; anchors.right: parent.right; anchors.rightMargin: 18; anchors.verticalCenter: parent.verticalCenter
            text: root.shortcutText; textFormat: Text.PlainText; font: root.font; color: label.color }
    }
    arrow: Text { visible: root.subMenu !== null; x: root.width - width - 6; y: (root.height - height) / 2; text: "\u203a"
        color: Style.textColor.normal; font: root.font; textFormat: Text.PlainText }
    indicator: Item {}
    background: Rectangle {
        implicitWidth: 180
        color: root.lit ? Style.selectionColor : Style.menuBackgroundColor
        // A disabled entry the keys rest on is framed only.
        border.width: root.highlighted && !root.enabled ? 1 : 0; border.color: Style.selectionColor
    }
}
