import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

ProgressBar {
    id: root
    indeterminate: true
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
                running: root.indeterminate && root.visible
            }
        }
    }
}
