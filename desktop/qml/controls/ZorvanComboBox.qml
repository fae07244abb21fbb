import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

ComboBox {
    id: root
    property bool comboBoxOpen: popup.visible
    property bool changed: false
    property int popupWidth: 120
    property int popupHeight: 192
    property color textColor: Style.textColor.hovered
    property color backgroundColor: Style.defaultControlColor
    property int backgroundRadius: 4
    property string dropdownIcon: "\u25be"
    property int dropdownIconWidth: 14
    property int dropdownIconHeight: 14
    property int textLeftPadding: 6
    property int textElide: Text.ElideRight
    implicitWidth: 80
    implicitHeight: 26
    font: Fonts.defaultFont
    delegate: ZorvanComboBoxDelegate {
        width: root.popupWidth
        text: root.textRole ? (Array.isArray(root.model) ? modelData[root.textRole] : model[root.textRole]) : modelData
        highlighted: root.highlightedIndex === index
    }
    indicator: Text { x: root.width - width - 6; y: (root.height - height) / 2; width: root.dropdownIconWidth; height: root.dropdownIconHeight
        text: root.dropdownIcon; color: Colors.white; font: Fonts.control; textFormat: Text.PlainText; horizontalAlignment: Text.AlignHCenter }
    contentItem: Text { leftPadding: root.textLeftPadding; rightPadding: root.dropdownIconWidth + 6; text: root.displayText
        textFormat: Text.PlainText; font: root.font; elide: root.textElide; verticalAlignment: Text.AlignVCenter
        color: (root.hovered || root.down) ? Style.textColor.hovered : root.textColor }
    background: Rectangle {
        radius: root.backgroundRadius
        color: root.down ? Style.enabledColor : (root.hovered ? Style.hoverColor : root.backgroundColor)
        border.width: root.activeFocus ? 1 : 0; border.color: Style.hoverColor
        ChangeIndicator { visible: root.changed; size: ChangeIndicator.Size.Small; x: parent.width - width / 2; y: -height / 2 }
    }
    popup: Popup {
        y: root.height - 1
        width: root.popupWidth
        implicitHeight: Math.min(contentItem.implicitHeight, root.popupHeight)
        padding: 0
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: root.popup.visible ? root.delegateModel : null
            currentIndex: root.highlightedIndex
            ScrollBar.vertical: ScrollBar { policy: parent.contentHeight > parent.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }
        }
        background: Rectangle { color: Style.menuBackgroundColor; border.color: Style.menuDividerColor }
    }
}
