import QtQuick
import QtQuick.Controls
import App.Style 1.0
import App.Fonts 1.0

// The dim level as 21 fader positions: 20 (top) is -1 dB, 0 (bottom) mute.
Slider {
    id: root
    orientation: Qt.Vertical
    from: 0
    to: 20
    stepSize: 1
    snapMode: Slider.SnapOnRelease
    implicitWidth: 70
    implicitHeight: 220
    readonly property var scale: [{ p: 20, t: "-1" }, { p: 18, t: "-3" }, { p: 15, t: "-6" }, { p: 11, t: "-10" },
                                  { p: 7, t: "-21" }, { p: 3, t: "-48" }, { p: 0, t: qsTr("Mute") }]
    function trackColor(position) {
        if (position <= 0) return Style.faderControl.redTrackBarColor
        if (position < 11) return Style.faderControl.orangeTrackBarColor
        if (position < 15) return Style.faderControl.yellowTrackBarColor
        return Style.faderControl.greenTrackBarColor
    }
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
            color: root.trackColor(Math.round(root.value))
        }
        Repeater {
            model: root.scale
            delegate: Text {
                required property var modelData
                x: -30
                y: (1 - modelData.p / 20) * parent.height - height / 2
                textFormat: Text.PlainText
                text: modelData.t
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
