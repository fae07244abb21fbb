import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// The selected frame: number, kind, warning sign; opens the frame list by a
// click, or from the keyboard by Space, Return or Alt+Down.
Rectangle {
    id: root
    property var frames: null
    property int selectedFrame: 0
    property bool selectedIsCloud: false
    property bool selectedHasWarning: false
    signal switchFrame(int frameIndex)
    width: 140; height: 26; radius: 4
    activeFocusOnTab: true
    Accessible.role: Accessible.ComboBox
    Accessible.name: qsTr("Frame ") + (root.selectedFrame + 1)
    // Dark, so that the kind and the warning sign read on it.
    color: Style.listHeaderColor
    border.color: Style.dialogs.borderColor
    Row {
        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 6
        Text { objectName: "selectedFrameText"; textFormat: Text.PlainText; text: qsTr("Frame ") + (root.selectedFrame + 1); font: Fonts.control; color: Style.textColor.normal }
        Text { text: root.selectedIsCloud ? "CLOUD" : "HW"; font: Fonts.extraSmall; color: Style.textColor.description }
        Text { visible: root.selectedHasWarning && !root.selectedIsCloud; text: "\u26a0"; font: Fonts.control; color: Style.textColor.error }
        Text { text: "\u25be"; font: Fonts.control; color: Style.textColor.normal }
    }
    MouseArea { anchors.fill: parent; onClicked: { root.forceActiveFocus(); selector.open() } }
    Keys.onPressed: function (event) {
        const opens = event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter
            || (event.key === Qt.Key_Down && (event.modifiers & Qt.AltModifier))
        if (!opens)
            return
        selector.open()
        event.accepted = true
    }
    FocusMark { shown: root.activeFocus }
    FrameSelectorWindow {
        id: selector
        y: root.height
        frames: root.frames
        currentFrame: root.selectedFrame
        onSwitchFrame: function (frameIndex) { root.switchFrame(frameIndex) }
        // The keyboard comes back to the selector however the list closes.
        onClosed: root.forceActiveFocus()
    }
}
