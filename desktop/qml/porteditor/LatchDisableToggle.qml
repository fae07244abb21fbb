import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"
import "qrc:/qml/scripts/utility.js" as Utility

// The latch-disable switch of a key side in the key grid and the inspector.
FocusScope {
    id: root
    enum Type { Listen, Talk }
    property int type: LatchDisableToggle.Type.Listen
    property bool status: false
    property bool changed: false
    property bool selected: false
    property string toolTipHeadline: status ? qsTr("Latching is disabled") : qsTr("Latching is enabled")
    property string toolTipText: ""
    readonly property bool hovered: area.containsMouse
    signal clicked()

    width: 44
    height: 24
    Rectangle {
        id: face
        anchors.fill: parent
        radius: 3
        color: root.hovered ? Style.hoverColor : (root.status ? Style.enabledColor : Style.darkControlColor)
        border.width: root.selected ? 1 : 0
        border.color: Style.selectionBorderColor
        Text {
            anchors.centerIn: parent
            text: qsTr("LATCH")
            color: root.status ? Utility.readableTextColor(face.color, Colors.white) : Style.textColor.lessImportant
            font.family: Fonts.fontFamily
            font.pixelSize: 10
            font.bold: true
            font.strikeout: root.status
        }
    }
    // Made only while the switch is changed: a grid has two for every key.
    Loader {
        anchors { right: parent.right; top: parent.top; margins: -3 }
        active: root.changed
        sourceComponent: ChangeIndicator { size: ChangeIndicator.Size.Small }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: { root.forceActiveFocus(Qt.MouseFocusReason); root.clicked() }
    }
    HoverToolTip {
        shown: root.hovered
        headline: root.toolTipHeadline
        contentText: root.toolTipText
    }
}
