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
    // While the list is closed no key changes the choice unseen: Up and Down
    // do nothing; Space, Return, Enter and Alt+Down open the list, in which
    // Up and Down move and Return or Space takes the highlighted item.
    property bool openedByKey: false
    Keys.onPressed: function (event) {
        if (popup.visible)
            return
        const navigation = [Qt.Key_Up, Qt.Key_Down, Qt.Key_Home, Qt.Key_End, Qt.Key_PageUp, Qt.Key_PageDown]
        if (navigation.indexOf(event.key) >= 0) {
            if (event.key === Qt.Key_Down && (event.modifiers & Qt.AltModifier)) {
                openedByKey = true
                popup.open()
            }
            event.accepted = true
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            openedByKey = true
            popup.open()
            event.accepted = true
        }
    }
    // The release of the key that opened the list would take its item.
    Keys.onReleased: function (event) {
        if (openedByKey && !event.isAutoRepeat) {
            openedByKey = false
            event.accepted = true
        }
    }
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
        ChangeIndicator { visible: root.changed; size: ChangeIndicator.Size.Small; x: parent.width - width / 2; y: -height / 2 }
    }
    // Whenever it has the keyboard, however it got it: a click leaves it
    // taking keys too.
    FocusMark { objectName: "focusMark"; shown: root.activeFocus }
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
            ScrollBar.vertical: ListScrollBar {}
        }
        background: Rectangle { color: Style.menuBackgroundColor; border.color: Style.menuDividerColor }
    }
}
