import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

// The stripes stand still for the first moments of a wait and move only once
// it lasts: each step of theirs redraws the whole window, which a software
// renderer pays for on the processors the awaited work runs on, and a wait of
// a moment (a file the bridge opens in a tenth of a second) is over before a
// moving bar would be seen.
ProgressBar {
    id: root
    indeterminate: true
    property int stillFor: 400
    property bool moving: false
    readonly property bool waiting: root.indeterminate && root.visible
    onWaitingChanged: if (!waiting) moving = false
    Timer {
        interval: root.stillFor
        running: root.waiting && !root.moving
        onTriggered: root.moving = true
    }
    background: Rectangle { implicitWidth: 268; implicitHeight: 12; radius: 26
        color: Style.progressBarStyle.backgroundColor; border.color: Style.progressBarStyle.foregroundColor }
    contentItem: Item {
        implicitWidth: 268; implicitHeight: 12
        clip: true
        Row {
            id: stripes
            spacing: 3
            anchors.verticalCenter: parent.verticalCenter
            Repeater { model: 4; Rectangle { width: 24; height: 4; color: Style.progressBarStyle.foregroundColor } }
            NumberAnimation on x {
                from: -stripes.width; to: root.width
                duration: 2500; loops: Animation.Infinite; easing.type: Easing.OutInQuart
                running: root.waiting && root.moving
            }
        }
    }
}
