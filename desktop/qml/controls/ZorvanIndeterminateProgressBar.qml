import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

// The stripes stand still for the first moments of a wait and move only once
// it lasts: each step of theirs redraws the whole window, which a software
// renderer pays for on the processors the awaited work runs on, and a wait of
// a moment (a file the bridge opens in a tenth of a second) is over before a
// moving bar would be seen. Drawn from plain items, as the controls' own
// progress bar would be with this background and content: the window's
// header shows it, and its first frame then does without the controls
// module.
Item {
    id: root
    property bool indeterminate: true
    implicitWidth: 268
    implicitHeight: 12
    Accessible.role: Accessible.ProgressBar
    property alias background: frame
    property alias contentItem: content
    property int stillFor: 400
    property bool moving: false
    readonly property bool waiting: root.indeterminate && root.visible
    onWaitingChanged: if (!waiting) moving = false
    Timer {
        interval: root.stillFor
        running: root.waiting && !root.moving
        onTriggered: root.moving = true
    }
    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 26
        color: Style.progressBarStyle.backgroundColor; border.color: Style.progressBarStyle.foregroundColor
    }
    Item {
        id: content
        anchors.fill: parent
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
