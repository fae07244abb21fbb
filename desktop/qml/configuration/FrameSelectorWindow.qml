import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

// The frames to choose from, with their warning signs.
Popup {
    id: root
    property var frames: null
    property int currentFrame: 0
    signal switchFrame(int frameIndex)
    padding: 2
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // The menus' own colours: the default popup is light, and our texts are pale.
    background: Rectangle { color: Style.menuBackgroundColor; border.color: Style.menuDividerColor; radius: 4 }
    contentItem: ListView {
        objectName: "frameSelectorList"
        implicitWidth: 140
        implicitHeight: Math.min(count, 10) * 24
        model: root.frames
        currentIndex: root.currentFrame
        delegate: Rectangle {
            id: entry
            required property var modelData
            width: ListView.view.width; height: 24
            color: hover.containsMouse ? Style.hoverColor : "transparent"
            Row { anchors.verticalCenter: parent.verticalCenter; spacing: 6
                Text { text: "\u2022"; opacity: entry.modelData.frameIndex === root.currentFrame ? 1 : 0; font: Fonts.control; color: Style.textColor.normal }
                Text { textFormat: Text.PlainText; text: qsTr("Frame ") + (entry.modelData.frameIndex + 1) + (entry.modelData.isCloud ? "  CLOUD" : ""); font: Fonts.control; color: Style.textColor.normal }
                Text { visible: entry.modelData.hasWarning; text: "\u26a0"; font: Fonts.control; color: Style.textColor.error } }
            MouseArea { id: hover; anchors.fill: parent; hoverEnabled: true
                onClicked: { root.switchFrame(entry.modelData.frameIndex); root.close() } }
        }
    }
}
