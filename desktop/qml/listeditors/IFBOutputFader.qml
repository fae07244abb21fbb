import QtQuick
import QtQuick.Controls
import App.Style 1.0
import App.Fonts 1.0

// The output gain from -20 to +20 dB in half-dB steps.
Slider {
    id: root
    orientation: Qt.Vertical
    from: -20
    to: 20
    stepSize: 0.5
    snapMode: Slider.SnapOnRelease
    implicitWidth: 70
    implicitHeight: 220
    background: Rectangle {
        x: root.leftPadding + 30
        y: root.topPadding
        width: 6
        height: root.availableHeight
        radius: 3
        color: Style.faderControl.trackBarBackgroundColor
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: (1 - root.visualPosition) * parent.height
            radius: 3
            color: root.value >= 4 ? Style.faderControl.orangeTrackBarColor : Style.faderControl.greenTrackBarColor
        }
        Repeater {
            model: [20, 15, 10, 5, 0, -5, -10, -15, -20]
            delegate: Text {
                required property int modelData
                x: -30
                y: (1 - (modelData + 20) / 40) * parent.height - height / 2
                textFormat: Text.PlainText
                text: String(modelData)
                font: Fonts.extraSmall
                color: Style.faderControl.labelColor
            }
        }
    }
    handle: Rectangle {
        x: root.leftPadding + 33 - width / 2
        y: root.topPadding + root.visualPosition * (root.availableHeight - height)
        width: 26
        height: 12
        radius: 2
        color: Style.faderControl.handleInnerColor
        border.color: Style.faderControl.handleBorderColor
    }
}
