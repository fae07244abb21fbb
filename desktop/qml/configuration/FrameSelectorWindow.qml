import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

// The frames to choose from, with their warning signs. It opens on the
// current frame; Up and Down move the highlight, Return or Space chooses,
// Escape closes.
Popup {
    id: root
    property var frames: null
    property int currentFrame: 0
    signal switchFrame(int frameIndex)
    padding: 2
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // The menus' own colours: the default popup is light, and our texts are pale.
    background: Rectangle { color: Style.menuBackgroundColor; border.color: Style.menuDividerColor; radius: 4 }
    onOpened: {
        list.currentIndex = -1
        for (let row = 0; row < list.count; ++row) {
            const entry = list.itemAtIndex(row)
            if (entry && entry.modelData.frameIndex === root.currentFrame) { list.currentIndex = row; break }
        }
        // Rows past the list's height are not made yet: frames are listed in order.
        if (list.currentIndex < 0 && list.count > 0)
            list.currentIndex = Math.max(0, Math.min(root.currentFrame, list.count - 1))
        list.forceActiveFocus()
    }
    function choose(entry) {
        if (!entry)
            return
        root.switchFrame(entry.modelData.frameIndex)
        root.close()
    }
    contentItem: ListView {
        id: list
        objectName: "frameSelectorList"
        implicitWidth: 140
        implicitHeight: Math.min(count, 10) * 24
        clip: true
        model: root.frames
        keyNavigationEnabled: true
        Keys.onPressed: function (event) {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                root.choose(list.currentItem)
                event.accepted = true
            }
        }
        delegate: Rectangle {
            id: entry
            required property var modelData
            required property int index
            width: ListView.view.width; height: 24
            color: hover.containsMouse || (ListView.isCurrentItem && list.activeFocus) ? Style.hoverColor : "transparent"
            Row { anchors.verticalCenter: parent.verticalCenter; spacing: 6
                Text { text: "\u2022"; opacity: entry.modelData.frameIndex === root.currentFrame ? 1 : 0; font: Fonts.control; color: Style.textColor.normal }
                Text { textFormat: Text.PlainText; text: qsTr("Frame ") + (entry.modelData.frameIndex + 1) + (entry.modelData.isCloud ? "  CLOUD" : ""); font: Fonts.control; color: Style.textColor.normal }
                Text { visible: entry.modelData.hasWarning; text: "\u26a0"; font: Fonts.control; color: Style.textColor.error } }
            MouseArea { id: hover; anchors.fill: parent; hoverEnabled: true
                onClicked: root.choose(entry) }
        }
    }
}
