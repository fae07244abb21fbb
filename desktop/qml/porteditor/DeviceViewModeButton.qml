import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// Switches between the keypanel view and the device view.
Rectangle {
    id: root
    property bool isDeviceViewSupported: false
    property bool isDeviceViewModeActive: false
    readonly property bool hovered: area.containsMouse
    signal clicked()
    activeFocusOnTab: true
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    Keys.onSpacePressed: root.clicked()

    width: 34
    height: 26
    radius: 3
    state: !isDeviceViewSupported ? (hovered ? "UnavailableHovered" : "Unavailable")
                                  : (isDeviceViewModeActive ? (hovered ? "ActiveHovered" : "Active") : (hovered ? "InactiveHovered" : "Inactive"))
    states: [
        State { name: "Unavailable"; PropertyChanges { target: glyph; color: Style.textColor.disabled } },
        State { name: "UnavailableHovered"; PropertyChanges { target: glyph; color: Style.textColor.lessImportant } },
        State { name: "Inactive"; PropertyChanges { target: glyph; color: Style.textColor.normal } },
        State { name: "InactiveHovered"; PropertyChanges { target: root; color: Style.hoverColor } PropertyChanges { target: glyph; color: Colors.white } },
        State { name: "Active"; PropertyChanges { target: root; color: Style.enabledColor } PropertyChanges { target: glyph; color: Colors.white } },
        State { name: "ActiveHovered"; PropertyChanges { target: root; color: Style.hoverColor } PropertyChanges { target: glyph; color: Colors.white } }
    ]
    color: "transparent"
    border.width: 1
    border.color: Style.defaultControlColor
    Text { id: glyph; anchors.centerIn: parent; text: "\u25a6"; font.pixelSize: 16 }
    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; onClicked: root.clicked() }
    ZorvanToolTip { visible: root.hovered; contentText: root.isDeviceViewSupported ? qsTr("Device view") : qsTr("Device view not available") }
    FocusMark { shown: root.activeFocus }
}
