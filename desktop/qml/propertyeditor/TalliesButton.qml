import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// A local or remote tally switch of a list resource.
Rectangle {
    id: root
    enum Type { Local, Remote }
    property bool status: false
    property bool changed: false
    property int type: TalliesButton.Type.Local
    readonly property bool hovered: area.containsMouse
    signal clicked()

    width: 26
    height: 24
    radius: 4
    color: "transparent"
    activeFocusOnTab: true
    border.width: activeFocus ? 1 : 0
    border.color: Style.hoverColor

    readonly property string imageSource: {
        var side = type === TalliesButton.Type.Remote ? "remoteTallies" : "localTallies"
        if (area.containsMouse)
            return side + "Hover.png"
        return side + (status ? "On.png" : "Off.png")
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
}
