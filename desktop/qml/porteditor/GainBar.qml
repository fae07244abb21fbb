import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// A key's cross-point gain as a bar: index 0 (+6 dB) fills it, 26 (-80 dB)
// nearly empties it and 27 is mute.
Item {
    id: root
    property int gainValue: -1
    property bool available: gainValue !== -1
    property bool muted: gainValue === 27
    property bool changed: false
    readonly property var decibels: [6, 5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -12, -15, -18, -21, -24, -30, -36, -48, -64, -80]
    readonly property int clampedIndex: Math.max(0, Math.min(27, gainValue))
    readonly property string valueText: !available ? qsTr("N/A") : (muted ? qsTr("Mute") : String(decibels[clampedIndex]) + " dB")
    readonly property color barColor: {
        if (!available || muted)
            return "transparent"
        const db = decibels[clampedIndex]
        if (db === 0) return Style.gainColor.basic
        if (db > 0) return Style.gainColor.red
        if (db >= -6) return Style.gainColor.yellow
        return Style.gainColor.green
    }

    width: 76
    height: 10

    Rectangle {
        anchors.fill: parent
        radius: 2
        color: Style.darkControlColor
        border.width: 1
        border.color: area.containsMouse ? Style.hoverColor : Style.defaultControlColor
    }
    Rectangle {
        id: bar
        objectName: "gainBarFill"
        visible: root.available && !root.muted
        x: 2; y: 2
        height: parent.height - 4
        width: (parent.width - 4) * (27 - root.clampedIndex) / 27
        radius: root.clampedIndex >= 2 && root.clampedIndex <= 25 ? 0 : 2
        color: root.barColor
    }
    // 0 dB
    Rectangle { visible: root.available && !root.muted; x: 59; y: 1; width: 1; height: parent.height - 2; color: Style.textColor.normal }
    Text {
        visible: !root.available || root.muted
        anchors.centerIn: parent
        // Words, not pictographs: a desktop's fonts may have no speaker sign.
        text: root.muted ? qsTr("MUTE") : qsTr("N/A")
        font: Fonts.extraSmall
        color: Style.textColor.disabled
    }
    // Made only while the gain is changed: a grid has one for every key.
    Loader {
        anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: -4 }
        active: root.changed
        sourceComponent: ChangeIndicator { size: ChangeIndicator.Size.Small }
    }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.NoButton }
    HoverToolTip {
        shown: area.containsMouse
        contentText: root.available ? root.valueText : qsTr("Not available. No gain setting possible.")
    }
}
