import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// The default latch-disable state of a resource or a key side.
Rectangle {
    id: root
    enum Type { Talk, Listen }
    property bool status: false
    property bool changed: false
    property int type: LatchDisabledButton.Type.Talk
    property bool selected: false
    readonly property bool hovered: area.containsMouse
    signal clicked()

    width: 26
    height: 24
    radius: 4
    color: "transparent"
    activeFocusOnTab: true
    border.width: root.selected ? 1 : 0
    border.color: Style.selectionBorderColor

    readonly property string imageSource: {
        if (!status)
            return area.containsMouse ? "latchDisabledDefaultHover.png" : "latchDisabledDefault.png"
        var side = type === LatchDisabledButton.Type.Listen ? "listen" : "talk"
        return side + "LatchDisabledOn" + (area.containsMouse ? "Hover" : "") + ".png"
    }

    PEImage {
        anchors.centerIn: parent
        width: 20
        height: 18
        source: root.imageSource
    }
    ChangeIndicator {
        visible: root.changed
        size: ChangeIndicator.Size.Small
        x: parent.width - width / 2
        y: -height / 2
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            root.forceActiveFocus()
            root.clicked()
        }
    }
    FocusMark { shown: root.activeFocus }
}
