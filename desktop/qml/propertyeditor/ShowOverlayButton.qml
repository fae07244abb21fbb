import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// The chevron beside a box that opens an overlay.
Rectangle {
    id: root
    property color baseColor: Style.defaultControlColor
    property bool hovered: area.containsMouse
    property Item control: null
    signal clicked()
    activeFocusOnTab: true
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    Keys.onSpacePressed: root.clicked()

    width: 26
    height: 22
    radius: 2
    color: hovered ? Style.hoverColor : baseColor

    PEImage {
        anchors.centerIn: parent
        width: 10
        height: 7
        source: root.hovered ? "whiteChevronDownSmaller.png" : "greyChevronDown.png"
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        // Focus first: what the click opens may take the focus itself.
        onClicked: {
            if (root.control)
                root.control.forceActiveFocus()
            root.clicked()
        }
    }
    FocusMark { shown: root.activeFocus }
}
